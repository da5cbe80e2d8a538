/*
 * Starts the program, runs it and turns its ending into an exit code. The options and the script
 * are read first, then the backend is opened, the plugins are registered and the scene is built
 * for the driver to run. Saves are finished once the driver returns. Code 2 stands for a failed
 * initialization, bad options or a script error, code 1 for a missing display or a failed
 * screenshot.
 */
#include <memory>

#include "app/ShellScene.h"
#include "app/SolitaireApplication.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Application.h"
#include "engine/Driver.h"
#include "engine/DriverOptions.h"
#include "engine/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SdlWindowBackend.h"
#include "host/DesktopAndroid.h"
#include "host/DesktopPlugins.h"

namespace {

std::unique_ptr<Engine::Backend> OpenBackend(const Engine::DriverOptions& options) {
    if (options.Headless)
        return std::make_unique<Engine::HeadlessBackend>(options.Width, options.Height);
    return Engine::SdlWindowBackend::Open(options.Width, options.Height);
}

} // namespace

// The game's executable: the window, or with --headless a frame in memory; a script drives either.
int main(int argc, char** argv) {
    if (!Engine::Application::Init(argc, argv))
        return 2;
    const auto& commandLine = Engine::Application::CommandLineArgs();
    Engine::DriverOptions options;
    Engine::Script script;
    try {
        // Parsing starts after the first entry, which is taken to be the program's name.
        options = Engine::DriverOptions::Parse({commandLine.begin() + 1, commandLine.end()});
        if (!options.ScriptPath.empty())
            script = Engine::Script::Load(options.ScriptPath);
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        return 2;
    }

    std::unique_ptr<Engine::Backend> backend;
    try {
        backend = OpenBackend(options);
    } catch (const std::exception& error) {
        // Does not return: backend stays null, so an exception and a null result both end in the
        // message and exit code below.
        Engine::Log::Error(error.what());
    }
    if (!backend) {
        Engine::Log::Error("No display to open the window on: run it under X, as in \"xvfb-run tools/play\", or "
                           "headless with --headless");
        return 1;
    }

    Host::RegisterDesktopPlugins();
    Host::RegisterDesktopAndroid();
    Engine::Scene scene;
    BuildShellScene();
    // Declared after the backend and the scene it is given, so it is destroyed before them.
    Engine::Driver driver(*backend, scene);
    try {
        if (options.Interactive())
            driver.RunInteractive();
        else
            driver.RunScript(script, options.Frames, !options.Headless);
    } catch (const Engine::ScriptError& error) {
        // Leaves ahead of the saves and the screenshot below.
        Engine::Log::Error(error.what());
        return 2;
    }
    SolitaireApplication::FinishSaves();
    Engine::PlayerPrefs::Save();
    // Comes after the saves, so a failed screenshot changes only the exit code.
    if (!options.ScreenshotPath.empty() && !driver.Screenshot(options.ScreenshotPath))
        return 1;
    return 0;
}
