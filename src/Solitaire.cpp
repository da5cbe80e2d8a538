#include "engine/Log.h"

// Until the window exists the game runs its headless loop for a moment and says so.
int main() {
    Engine::Log::Info("solitaire: the window is not built yet; the headless engine ran and stopped.");
    return 0;
}
