/*
 * Checks the Driver, which runs a scene on a backend from a script of taps, keys, waits and
 * screenshots, along with what it relies on: the script parser, the command-line options and
 * Screen. Driver tests parse a short script, run it to its end and compare a journal that
 * components wrote with the expected frame numbers. Other fixtures swap in a backend that raises
 * app events, or a local web server that holds an answer back, to see how a run delivers events
 * and when it ends. Clock, Input and Screen are static, so fixtures and tests set up what they
 * depend on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LoopbackServer.h"

#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Driver.h"
#include "engine/DriverOptions.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MouseHandler.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Task.h"
#include "engine/WebRequest.h"

namespace {

using Engine::Script;
using Engine::ScriptCommand;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(ScriptTest, ReadsOneCommandALineAndSkipsCommentsAndBlankLines) {
    const Script script = Script::Parse("# a comment\n"
                                        "tap 10 20.5\n"
                                        "\n"
                                        "drag 1 2 3 4   # default frames\n"
                                        "drag 1 2 3 4 7\n"
                                        "key f1\n"
                                        "wait 5\n"
                                        "wait 0.5s\n"
                                        "wait 0.01s\n"
                                        "shot out.png\n"
                                        "quit",
                                        "s");
    using Kind = ScriptCommand::Kind;
    ASSERT_EQ(script.Commands.size(), 9u);
    const auto& c = script.Commands;
    EXPECT_EQ(c[0].Type, Kind::Tap);
    EXPECT_EQ(c[0].Line, 2);
    EXPECT_EQ(c[0].From, (Engine::Vector2{10, 20.5f}));
    EXPECT_EQ(c[1].Frames, Script::DefaultDragFrames);
    EXPECT_EQ(c[1].To, (Engine::Vector2{3, 4}));
    EXPECT_EQ(c[2].Frames, 7);
    EXPECT_EQ(c[3].Key, Engine::KeyCode::F1);
    EXPECT_EQ(c[4].Frames, 5);
    EXPECT_EQ(c[5].Frames, 30);
    EXPECT_EQ(c[6].Frames, 1);
    EXPECT_EQ(c[7].Path, "out.png");
    EXPECT_EQ(c[8].Type, Kind::Quit);
    EXPECT_EQ(c[8].Line, 11);
}

// Messages have the form name:line: reason, with "s" being the name passed to Parse. The smallest
// count depends on the command: a drag needs at least 1 frame, while a wait may take 0.
TEST(ScriptTest, BadLineStopsTheParseWithAMessageNamingIt) {
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"jump 1 2", "s:1: unknown command 'jump'"},
        {"wait 1\ntap 10", "s:2: tap takes X Y"},
        {"tap 1 2 3", "s:1: tap takes X Y"},
        {"tap ten 2", "s:1: 'ten' is not a number"},
        {"tap 1 2x", "s:1: '2x' is not a number"},
        {"tap 1 nan", "s:1: 'nan' is not a number"},
        {"drag 1 2 3 4 0", "s:1: '0' is not a whole number of at least 1"},
        {"wait -1", "s:1: '-1' is not a whole number of at least 0"},
        {"wait 1.5", "s:1: '1.5' is not a whole number of at least 0"},
        {"wait xs", "s:1: 'xs' is not a number of seconds"},
        {"key enter", "s:1: unknown key 'enter'"},
        {"quit now", "s:1: quit takes nothing"},
        {"shot", "s:1: shot takes a file name"},
    };
    for (const auto& c : cases) {
        try {
            Script::Parse(c.Text, "s");
            // Reached only if Parse did not throw; without it a bad line that was accepted would
            // pass unnoticed.
            ADD_FAILURE() << c.Text << " was accepted";
        } catch (const Engine::ScriptError& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
    EXPECT_THROW(Script::Load("/nonexistent/script.txt"), Engine::ScriptError);
}

TEST(DriverOptionsTest, ReadsTheOptionsAndRefusesWhatItDoesNotKnow) {
    using Engine::DriverOptions;
    const DriverOptions defaults = DriverOptions::Parse({});
    EXPECT_FALSE(defaults.Headless);
    EXPECT_TRUE(defaults.Interactive());
    EXPECT_LT(defaults.Width, defaults.Height);

    const DriverOptions options = DriverOptions::Parse({"--headless", "--size", "720x1280", "--data-dir", "/tmp/x",
                                                        "--script", "s.txt", "--frames", "9", "--screenshot", "f.png"});
    EXPECT_TRUE(options.Headless);
    EXPECT_EQ(options.Width, 720);
    EXPECT_EQ(options.Height, 1280);
    EXPECT_EQ(options.ScriptPath, "s.txt");
    EXPECT_EQ(options.Frames, 9);
    EXPECT_EQ(options.ScreenshotPath, "f.png");
    // A frame limit alone is enough to make a run non-interactive.
    EXPECT_FALSE(DriverOptions::Parse({"--frames", "3"}).Interactive());

    // Each of these is refused with an exception: an unknown option, an option without its value,
    // a size that lacks a part or has one below 1, and a frame count that is zero or not a number.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--bogus"},
                                                                                     {"--size"},
                                                                                     {"--size", "720"},
                                                                                     {"--size", "0x5"},
                                                                                     {"--size", "7x-5"},
                                                                                     {"--frames", "0"},
                                                                                     {"--frames", "many"},
                                                                                     {"--script"}}) {
        EXPECT_THROW(DriverOptions::Parse(bad), std::invalid_argument) << bad[0];
    }
}

TEST(ScreenTest, OrientationFollowsTheShapeAndTheSafeAreaIsTheWholeScreenUnlessSet) {
    using Engine::Screen;
    using Engine::ScreenOrientation;
    Screen::SetSize(720, 1280, 320);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SafeArea(), (Engine::Rect{0, 0, 720, 1280}));
    // A square screen counts as portrait, so landscape needs a width greater than the height, as
    // with 1281 x 1280 below. A dpi of 0 leaves the earlier 320 in place.
    Screen::SetSize(1280, 1280, 0);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::Dpi(), 320);
    Screen::SetSize(1281, 1280, 96);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetSafeArea({0, 80, 1281, 1100});
    EXPECT_EQ(Screen::SafeArea(), (Engine::Rect{0, 80, 1281, 1100}));
    // After clearing, the safe area follows the current screen size again.
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::SafeArea(), (Engine::Rect{0, 0, 1281, 1280}));
}

// Notes the pointer on its collider and the back key, and leaves on "q".
class Probe : public Engine::Component, public Engine::MouseHandler {
public:
    explicit Probe(std::vector<std::string>& journal) : journal(journal) {}
    void OnMouseDown() override { Note("down"); }
    void OnMouseUp() override { Note("up"); }

protected:
    void Update() override {
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
            Note("back");
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Q))
            Engine::Application::Quit();
    }

private:
    void Note(const std::string& what) {
        // The frame number lets a test check when something arrived as well as that it arrived.
        journal.push_back(fmt::format("{} at frame {}", what, Engine::Clock::FrameCount()));
    }
    // Belongs to the fixture; the component only appends to it.
    std::vector<std::string>& journal;
};

// A 100 x 200 headless window; the camera shows 20 units in height, so a unit is 10 pixels. A probe's box
// covers the window pixels from (40, 0) to (60, 20) at the top.
struct DriverTest : testing::Test {
    DriverTest() {
        // Input and the pointer router are static, so a button still held or a collider still
        // pressed from an earlier test would change what this one sees.
        Engine::Input::Reset();
        Engine::PointerRouter::Reset();
        Engine::GameObject& eye = Engine::GameObject::Create("Main Camera");
        eye.LocalPosition = {0, 0, -10};
        auto& camera = eye.AddComponent<Engine::Camera>();
        camera.IsMain = true;
        // Half the visible height: 10 units each way over 200 pixels makes 10 pixels a unit.
        camera.OrthographicSize = 10;
        Engine::GameObject& probe = Engine::GameObject::Create("probe");
        // The 2 x 2 box centred on (0, 9) spans x from -1 to 1 and y from 8 to 10. With the
        // window's centre at pixel (50, 100) and rows counted downwards, that is columns 40 to 60
        // and rows 0 to 20.
        probe.LocalPosition = {0, 9, 0};
        probe.AddComponent<Engine::BoxCollider>().Size = {2, 2, 1};
        // The journal is declared last, but the constructor's body runs after the members are
        // built, so the probe can take a reference to it.
        probe.AddComponent<Probe>(journal);
    }

    void Run(std::string_view text, std::optional<int> frames = std::nullopt) {
        driver.RunScript(Script::Parse(text, "test"), frames, false);
    }

    Engine::Scene scene;
    Engine::HeadlessBackend backend{100, 200};
    Engine::Driver driver{backend, scene};
    std::vector<std::string> journal;
};

// A tap takes two frames, one to press and one to release. The second tap, in frames 3 and 4,
// lands near the bottom and misses the box, which leaves frames 5 and 6 for the third.
TEST_F(DriverTest, TapInWindowPixelsPressesAndReleasesOnTheNextFrame) {
    Run("tap 50 10\ntap 50 190\ntap 50 10\nquit");
    EXPECT_THAT(journal, ElementsAre("down at frame 1", "up at frame 2", "down at frame 5", "up at frame 6"));
}

// The press takes frame 1, the four drag frames are 2 to 5, and the release comes in frame 6. The
// probe hears the release although the pointer has left its box by then. Scripts count y from the
// top and MousePosition from the bottom, so 150 in a window 200 high reads as 50.
TEST_F(DriverTest, DragReleasesWhereItEndsAfterItsFrames) {
    Run("drag 50 10 50 150 4\nquit");
    EXPECT_THAT(journal, ElementsAre("down at frame 1", "up at frame 6"));
    EXPECT_EQ(Engine::Input::MousePosition(), (Engine::Vector2{50, 50}));
}

// The wait uses up frames 1 and 2, and the key counts as pressed in the very next frame.
TEST_F(DriverTest, EscapeIsTheBackKey) {
    Run("wait 2\nkey escape\nquit");
    EXPECT_THAT(journal, ElementsAre("back at frame 3"));
}

// Half a second is 30 frames, and the second added after the last line is 60 more: 90 frames, or
// 90 / 60 = 1.5 s of game time.
TEST_F(DriverTest, EveryFrameIsASixtiethOfASecondOfGameTimeAndTheRunEndsASecondAfterTheLastLine) {
    Run("wait 0.5s");
    EXPECT_EQ(driver.FrameCount(), 90);
    EXPECT_EQ(Engine::Clock::FrameCount(), 90);
    EXPECT_NEAR(Engine::Clock::Time(), 1.5, 1e-9);
}

// The driver's count goes on from one run to the next, and the limit is held against that total:
// the first run stops at 10, and the second adds 15 to reach 25.
TEST_F(DriverTest, FrameLimitEndsTheRunOrLengthensIt) {
    Run("wait 100", 10);
    EXPECT_EQ(driver.FrameCount(), 10);
    Run("", 25);
    EXPECT_EQ(driver.FrameCount(), 25);
}

// The first run stops after its 3 frames. The second adds a single frame, in which the probe sees
// Q and quits the application, so the total is 4 and the 100 frames of waiting are not run.
TEST_F(DriverTest, QuitCommandOrTheGameQuittingEndsTheRun) {
    Run("wait 3\nquit\nwait 100");
    EXPECT_EQ(driver.FrameCount(), 3);
    Run("key q\nwait 100");
    EXPECT_EQ(driver.FrameCount(), 4);
}

TEST_F(DriverTest, ShotWritesTheFrameOnScreen) {
    // Plain red fills the frame, since nothing in the scene is drawn over it, so one pixel at the
    // centre is enough to recognise the shot.
    scene.Find("Main Camera")->GetComponent<Engine::Camera>()->BackgroundColor = {1, 0, 0, 1};
    const auto path = std::filesystem::path(Engine::Application::PersistentDataPath()) / "shot.png";
    Run("shot " + path.string() + "\nquit");
    EXPECT_EQ(driver.FrameCount(), 1);
    const auto shot = Engine::Image::Load(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 100);
    EXPECT_EQ(shot->Height(), 200);
    EXPECT_EQ(shot->GetPixel(50, 100), (Engine::Color32{255, 0, 0, 255}));
    try {
        Run("wait 1\nshot /nonexistent/folder/shot.png");
        ADD_FAILURE() << "a shot that cannot be written was taken for done";
    } catch (const Engine::ScriptError& error) {
        // The script itself parses; the error comes from running it and must still say which line
        // failed.
        EXPECT_THAT(error.what(), HasSubstr("line 2"));
    }
}

} // namespace

namespace {

// A headless frame whose events are the app's pauses and focus changes the test queues.
class LifecycleBackend : public Engine::Backend {
public:
    // Calls to make at the next PollEvents, in this order.
    std::vector<std::function<void()>> Pending;

    Engine::Graphics& Frame() override { return frame.Frame(); }
    void PollEvents() override {
        // Taking the queue out before running it means each event is raised once, and an event
        // that queues another does not change the list being walked.
        for (const auto& raise : std::exchange(Pending, {}))
            raise();
    }
    void Present() override { frame.Present(); }

private:
    // Supplies the frame to draw into, so this backend has to add only the events.
    Engine::HeadlessBackend frame{10, 10};
};

class LifecycleProbe : public Engine::Component {
public:
    explicit LifecycleProbe(std::vector<std::string>& journal) : journal(journal) {}

protected:
    void OnApplicationPause(bool paused) override { journal.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool hasFocus) override { journal.push_back(hasFocus ? "focus" : "unfocus"); }

private:
    std::vector<std::string>& journal;
};

TEST(DriverLifecycleTest, TheBackendsPauseAndFocusReachTheComponents) {
    Engine::Scene scene;
    LifecycleBackend backend;
    std::vector<std::string> journal;
    Engine::GameObject::Create("probe").AddComponent<LifecycleProbe>(journal);
    Engine::Driver driver(backend, scene);
    // Queued before the run, so the driver's own polling has to pick them up. The journal must
    // keep the order in which they were raised.
    backend.Pending = {[&] { backend.OnApplicationFocus(false); }, [&] { backend.OnApplicationPause(true); }};
    driver.RunScript(Script::Parse("wait 1\nquit", "test"), std::nullopt, false);
    EXPECT_THAT(journal, ElementsAre("unfocus", "pause"));
}

} // namespace

namespace {

// Fetches "/first", then (from its continuation) "/second", keeping each answer's text.
Engine::Task<void> FetchBoth(const LoopbackServer& server, std::vector<std::string>& answers) {
    // The second request does not exist until the first has been answered, so a run that checked
    // just once for open requests would miss it. The server and the answers are held by reference
    // and must outlive this coroutine.
    for (const char* path : {"/first", "/second"}) {
        Engine::WebRequest request(server.Url(path));
        co_await request.Send();
        answers.push_back(request.Text());
    }
}

// A one-frame run that starts FetchBoth; the server holds "/first" until the test lets it go.
struct DriverWebRequestTest : testing::Test {
    DriverWebRequestTest() {
        server.Answer("/first", "one");
        server.Answer("/second", "two");
        // Keeps the answer back, so the request is still open when the run's single frame is over.
        server.Hold("/first");
    }
    // The coroutine still refers to the server and the answers, so it is brought to its end here,
    // before the members are destroyed. This matters most when the run gave up waiting and left
    // the request open.
    ~DriverWebRequestTest() override {
        server.Release("/first");
        EXPECT_TRUE(LoopbackServer::PumpUntil([this] { return fetched && fetched->IsCompleted(); }));
    }

    void Run() {
        // Started before the run, so that a request is on its way when the script quits.
        fetched = FetchBoth(server, answers);
        driver.RunScript(Script::Parse("wait 1\nquit", "test"), std::nullopt, false);
    }

    LoopbackServer server;
    Engine::Scene scene;
    Engine::HeadlessBackend backend{10, 10};
    Engine::Driver driver{backend, scene};
    std::vector<std::string> answers;
    // Empty until Run starts the fetch.
    std::optional<Engine::Task<void>> fetched;
};

TEST_F(DriverWebRequestTest, RunEndsOnlyOnceAnswersAndTheRequestsTheyStartAreDone) {
    // Let go once the request is there: whenever the answer comes, the frames are over by then or soon after.
    std::thread releaser([this] {
        // Waits on a thread of its own because the test's thread is busy inside Run, which does
        // not return before the answers are in.
        server.WaitForHit("/first");
        server.Release("/first");
    });
    Run();
    // A thread that is still joinable when destroyed ends the whole program, so it is joined
    // before any check can fail.
    releaser.join();
    EXPECT_EQ(driver.FrameCount(), 1) << "the wait runs no frames";
    EXPECT_THAT(answers, ElementsAre("one", "two"));
    // Zero shows that the driver also waited for "/second", which was sent only while it was
    // already waiting for "/first".
    EXPECT_EQ(Engine::WebRequest::InFlight(), 0u);
}

TEST_F(DriverWebRequestTest, ServerThatNeverAnswersEndsTheRunAfterTheLimit) {
    Engine::LogCapture log;
    // Set before Run, and short because the server holds the answer for the whole run, so the full
    // limit is waited out.
    driver.WebRequestWaitLimit = std::chrono::milliseconds(50);
    Run();
    EXPECT_EQ(driver.FrameCount(), 1);
    EXPECT_TRUE(answers.empty());
    // The one open request is "/first". As it got no answer, "/second" was not sent and no text
    // was stored.
    EXPECT_EQ(Engine::WebRequest::InFlight(), 1u);
    EXPECT_TRUE(log.Contains("web requests unanswered: 1")) << "the run says why it ended without them";
}

} // namespace
