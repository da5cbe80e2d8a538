#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/Loop.h"
#include "engine/Script.h"

namespace Engine {

class Backend;
class Scene;

// Runs a scene's frames on a backend: each frame reads the backend's events (and the script's input), hands the
// pointer out, runs the loop, then draws and shows the frame. Application::Quit ends a run.
class Driver {
public:
    Driver(Backend& backend, Scene& scene);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The commands one after another, every frame exactly Loop::HeadlessFrameSeconds of game time on the manual
    // clock, whatever the wall clock does. The frames end at "quit", after frameLimit frames, or (without a limit)
    // one second after the last command. Paced runs wait for the wall clock between frames so they can be
    // watched. Then the run goes on pumping the main thread, without frames, until no web request is in flight
    // (see WebRequestWaitLimit), so a run against a server ends in the same state each time. Throws ScriptError
    // when a shot cannot be written.
    void RunScript(const Script& script, std::optional<int> frameLimit, bool paced);
    // Frames in real time until the game quits.
    void RunInteractive();

    // The frame on screen as a PNG; false (with a warning) when it cannot be written.
    bool Screenshot(const std::filesystem::path& path);
    int FrameCount() const { return frames; }

    // Wall time a script run waits past its last frame for web requests in flight; a server that never answers
    // ends the run after it with the requests unfinished.
    std::chrono::milliseconds WebRequestWaitLimit = std::chrono::seconds(10);

private:
    // One frame, unless the run is over; feed puts this frame's scripted input into Input.
    void Frame(const std::function<void()>& feed = {});
    void PlayCommands(const Script& script);
    void FinishWebRequests() const;
    bool Done() const;
    void Run(const ScriptCommand& command);

    Backend& backend;
    Scene& scene;
    Loop loop;
    std::function<void()> scriptedInput;
    int frames = 0;
    bool firstFrameShown = false;
    std::optional<int> frameLimit;
    bool quitting = false;
    bool paced = false;
    std::chrono::steady_clock::time_point nextFrame;
};

} // namespace Engine
