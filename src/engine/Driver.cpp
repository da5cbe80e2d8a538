/*
 * Plays a script or a live session by driving the loop frame by frame. The constructor hooks the
 * loop: input is gathered and dispatched at the start of a frame, and the scene is drawn and
 * presented at its end. Script commands become one or more calls to Frame, which leaves that
 * frame's input in scriptedInput for the input hook to pick up. Quitting and the frame limit are
 * both checked through Done, so later calls to Frame do nothing once either is reached.
 */
#include "engine/Driver.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <thread>
#include <utility>

#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PointerRouter.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/WebRequest.h"

namespace Engine {
namespace {

constexpr int FramesAfterLastCommand = 60;

// tm_gmtoff counts seconds east of UTC, so 19800 gives 330 minutes.
int LocalUtcOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

Vector2 ScreenPoint(Vector2 windowPixels) { return Screen::FromWindowPixels(windowPixels.X, windowPixels.Y); }

} // namespace

Driver::Driver(Backend& backend, Scene& scene) : backend(backend), scene(scene), loop(scene) {
    // Scripted input goes in after BeginFrame and the backend's events but before the pointer is
    // dispatched, so it takes effect in this same frame. The exchange empties scriptedInput before
    // the call, so a feed runs once.
    loop.OnInput = [this] {
        Input::BeginFrame();
        this->backend.PollEvents();
        if (scriptedInput)
            std::exchange(scriptedInput, nullptr)();
        PointerRouter::Dispatch(this->scene);
    };
    loop.OnFrameEnd = [this] {
        SceneRenderer::Render(this->scene, this->backend.Frame());
        this->backend.Present();
        // Start-up is measured to this line (bench/session.py).
        if (!std::exchange(firstFrameShown, true))
            Log::Info("First frame shown");
    };
    backend.OnApplicationPause = [this](bool paused) { loop.ApplicationPause(paused); };
    backend.OnApplicationFocus = [this](bool hasFocus) { loop.ApplicationFocus(hasFocus); };
    Application::SetQuitHandler([this] { quitting = true; });
}

// The backend is only referenced and the handlers capture this, so they must be replaced before
// the driver goes. Empty lambdas keep them callable, where an empty std::function would throw when
// called.
Driver::~Driver() {
    backend.OnApplicationPause = [](bool) {};
    backend.OnApplicationFocus = [](bool) {};
    Application::SetQuitHandler(nullptr);
}

void Driver::RunScript(const Script& script, std::optional<int> limit, bool pace) {
    frameLimit = limit;
    paced = pace;
    nextFrame = std::chrono::steady_clock::now();
    // A manual clock that is already set keeps its time and zone; otherwise the run starts from
    // the present moment in the local zone.
    if (!Clock::IsManual())
        Clock::UseManual(Clock::UtcNow(), LocalUtcOffsetMinutes());
    PlayCommands(script);
    FinishWebRequests();
}

void Driver::PlayCommands(const Script& script) {
    for (const ScriptCommand& command : script.Commands) {
        if (Done() || command.Type == ScriptCommand::Kind::Quit)
            return;
        Run(command);
    }
    // With a limit of 100 and 40 frames already run, 60 more follow. A quit command returns before
    // this point, so it gets no trailing frames.
    const int remaining = frameLimit ? *frameLimit - frames : FramesAfterLastCommand;
    for (int i = 0; i < remaining; ++i)
        Frame();
}

void Driver::FinishWebRequests() const {
    using SteadyClock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds PollInterval{100};
    // The deadline uses the steady clock because the engine's clock is manual during a script and
    // would not advance while waiting.
    const SteadyClock::time_point giveUp = SteadyClock::now() + WebRequestWaitLimit;
    while (WebRequest::InFlight() > 0) {
        // Rounding up keeps a remainder of 0.4 ms as a 1 ms wait instead of ending the run early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUp - SteadyClock::now());
        if (left.count() <= 0) {
            Log::Warning(fmt::format("The run ends after waiting {} ms, with web requests unanswered: {}",
                                     WebRequestWaitLimit.count(), WebRequest::InFlight()));
            return;
        }
        // Waiting in slices of at most 100 ms lets the main thread be pumped regularly, and the
        // minimum keeps the last slice from overrunning the deadline.
        WebRequest::WaitForActivity(std::min(left, PollInterval));
        MainThread::Pump();
    }
}

void Driver::Run(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    const Vector2 from = ScreenPoint(command.From);
    const Vector2 to = ScreenPoint(command.To);
    switch (command.Type) {
    // Press and release go into separate frames, so the game sees the button held for one frame.
    case Kind::Tap:
        Frame([from] { Input::PressMouse(from); });
        Frame([from] { Input::ReleaseMouse(from); });
        break;
    case Kind::Drag:
        Frame([from] { Input::PressMouse(from); });
        for (int i = 1; i <= command.Frames; ++i) {
            // t runs from 1/Frames to 1, so the last move lands on the end point: four frames from
            // X 0 to 100 give 25, 50, 75 and 100. Press and release add two frames more.
            const float t = static_cast<float>(i) / command.Frames;
            const Vector2 point{from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t};
            Frame([point] { Input::MoveMouse(point); });
        }
        Frame([to] { Input::ReleaseMouse(to); });
        break;
    case Kind::Key:
        Frame([key = command.Key] {
            Input::PressKey(key);
            Input::ReleaseKey(key);
        });
        break;
    case Kind::Wait:
        for (int i = 0; i < command.Frames; ++i)
            Frame();
        break;
    case Kind::Shot:
        // Before the first frame nothing has been drawn, so one is run to give the shot a picture.
        if (frames == 0)
            Frame();
        if (!Screenshot(command.Path))
            throw ScriptError(fmt::format("line {}: the shot could not be written to {}", command.Line, command.Path));
        break;
    case Kind::Quit: break;
    }
}

// This bypasses Frame, so the frame limit, the frame count and scripted input play no part.
void Driver::RunInteractive() {
    loop.RunRealtime([this] { return !quitting; });
}

bool Driver::Screenshot(const std::filesystem::path& path) { return backend.Frame().ReadPixels().SavePng(path); }

void Driver::Frame(const std::function<void()>& feed) {
    if (Done())
        return;
    scriptedInput = feed;
    loop.RunFrames(1);
    ++frames;
    if (paced) {
        // Advancing a fixed deadline, instead of sleeping a set time, keeps delays from adding up:
        // after a slow frame the next sleeps are shorter until the run has caught up.
        nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(Loop::HeadlessFrameSeconds));
        std::this_thread::sleep_until(nextFrame);
    }
}

bool Driver::Done() const { return quitting || (frameLimit && frames >= *frameLimit); }

} // namespace Engine
