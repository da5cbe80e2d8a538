#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"

// The game's executable. The window does not exist yet, so it runs the headless engine loop for one second of
// frames and says so.
int main(int argc, char** argv) {
    if (!Engine::Application::Init(argc, argv))
        return 2;
    Engine::Scene scene;
    Engine::Loop loop(scene);
    loop.RunFor(1.0);
    Engine::PlayerPrefs::Save();
    Engine::Log::Info("solitaire: no window yet; the headless engine loop ran for one second with its data in " +
                      Engine::Application::PersistentDataPath());
    return 0;
}
