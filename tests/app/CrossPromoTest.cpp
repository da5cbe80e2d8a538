/*
 * Runs the game against a scripted HTTP server and a manual clock and checks when it asks for a
 * cross promotion, what it reports and when it holds back. The start and a return from the
 * background are the moments at which it may ask. A test queues the answer first, then runs frames
 * or calls Resume, and afterwards reads the requests sent, the analytics events and the top of the
 * navigation stack. The impression date kept in PlayerPrefs starts the cool-down, so a test that
 * needs another attempt lets it pass or deletes the key.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppRun.h"
#include "ByPathHttpClient.h"
#include "app/CrossPromo.h"
#include "app/CrossPromoPopup.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessLauncher.h"
#include "engine/Scene.h"

namespace {

using testing::ElementsAre;
using Answer = ByPathHttpClient::Answer;

const std::string Path = "/api/v4/api/cross_promo.json";
const Answer Shown{200, R"({"show_cross_promo":true,"redirect_url":"https://games.example/other"})"};

// One event with its payload as "name" or "name value".
std::vector<std::string> Reported(const std::vector<Velmora::Event>& events) {
    std::vector<std::string> reported;
    for (const Velmora::Event& event : events) {
        // Other events of the running game are dropped, so the tests can compare the whole list
        // exactly.
        if (!event.Name.starts_with("CrossPromo_"))
            continue;
        std::string text = event.Name;
        if (event.PayloadString)
            for (const auto& [key, value] : *event.PayloadString)
                text += " " + key + "=" + value;
        reported.push_back(text);
    }
    return reported;
}

// The game started at 10:00 local time against a scripted server, with the remote switch and a cool-down.
class CrossPromoTest : public testing::Test {
protected:
    explicit CrossPromoTest(bool enabled = true) {
        // The clock is set before the application starts, since the first invitation is dated from
        // it. Holding start in an optional lets it be built after this line.
        Engine::Clock::UseManual(Engine::Clock::UtcTime{std::chrono::seconds{1767261600}}); // 2026-01-01T10:00Z
        start.emplace([this, enabled] {
            client = ByPathHttpClient::InstallServer();
            Lib::Json settings = {{"cross_promo_cooldown", 60}};
            // Switched off means here that the key is left out, not that it is set to false.
            if (enabled)
                settings["cross_promo_enabled"] = true;
            Velmora::SDK::RemoteConfig().NewValuesFetched(settings);
        });
    }

    // Frames of the game; each moves the clock by 1/60 s.
    void Frames(int count = 10) { start->Run(fmt::format("wait {}\n", count)); }
    void Resume(std::chrono::seconds after) {
        // The clock jumps while the game is still in front; the pair of pause calls then makes the
        // return, which is what triggers an attempt. The 90 frames afterwards add another 1.5 s.
        Engine::Clock::Advance(after);
        Engine::Scene::Active().SendApplicationPause(true);
        Engine::Scene::Active().SendApplicationPause(false);
        // Long enough for a new handshake that the return may ask for.
        Frames(90);
    }
    CrossPromoPopup* Popup() const {
        const auto& stack = start->App().Navigation->Stack();
        return stack.empty() ? nullptr : dynamic_cast<CrossPromoPopup*>(stack.back().Get());
    }
    std::vector<std::string> Events() { return Reported(start->Analytics().Events()); }
    void ClearEvents() { start->Analytics().Clear(); }

    // Declared before start, so the application is destroyed first, while the server it talks to
    // is still held here.
    std::shared_ptr<ByPathHttpClient> client;
    std::optional<AppRun> start;
};

TEST_F(CrossPromoTest, AShownInvitationIsCountedDatedAndOpensThePageOnAccept) {
    std::vector<std::string> opened;
    Engine::ProcessLauncher::SetRunner([&](const std::vector<std::string>& arguments) {
        opened.push_back(arguments.at(1));
        return true;
    });
    client->Enqueue(Path, Shown);
    Frames();

    ASSERT_EQ(client->SentTo(Path).size(), 1u);
    EXPECT_EQ(client->SentTo(Path)[0].Body, (Lib::Json{{"token", "server-token"}}));
    EXPECT_THAT(Events(),
                ElementsAre("CrossPromo_Request", "CrossPromo_Response value=True", "CrossPromo_Impression count=1"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("LastCrossPromoImpression"), "01/01/2026 10:00:00");
    EXPECT_EQ(Analytics::CrossPromo::ImpressionsCount(), 1);
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->Intent()->Url, "https://games.example/other");

    Popup()->OnAcceptClick();
    Frames();
    EXPECT_EQ(opened, std::vector<std::string>{"https://games.example/other"});
    EXPECT_EQ(Events().back(), "CrossPromo_Click count=1");
    EXPECT_FALSE(Popup());
}

TEST_F(CrossPromoTest, TheCoolDownCountsFromTheInvitationShown) {
    client->Enqueue(Path, Shown);
    Frames();
    ASSERT_TRUE(Popup());
    Popup()->OnDiscardClick();
    Frames();
    ClearEvents();

    // 30 minutes are inside the 60 of the cool-down, so this return reports it and sends nothing.
    // The second return is past it: 30 + 31 = 61.
    Resume(std::chrono::minutes{30});
    EXPECT_THAT(Events(), ElementsAre("CrossPromo_OnCooldown"));
    EXPECT_EQ(client->SentTo(Path).size(), 1u);

    client->Enqueue(Path, Shown);
    Resume(std::chrono::minutes{31});
    EXPECT_EQ(client->SentTo(Path).size(), 2u) << "61 minutes after the invitation";
    EXPECT_EQ(Analytics::CrossPromo::ImpressionsCount(), 2);
}

TEST_F(CrossPromoTest, AReturnWhileTheRequestOrTheInvitationIsUnderWayOnlyReportsIt) {
    // Holding the path keeps the first request unanswered during the return, so the return finds
    // an attempt still running and sends no second request.
    client->Hold(Path);
    client->Enqueue(Path, Shown);
    Frames();
    Resume(std::chrono::seconds{5});
    EXPECT_THAT(Events(), ElementsAre("CrossPromo_Request", "CrossPromo_InAction"));

    client->Release(Path);
    Frames();
    ASSERT_TRUE(Popup());
    ClearEvents();
    Engine::PlayerPrefs::DeleteKey("LastCrossPromoImpression"); // no cool-down in the way
    Resume(std::chrono::seconds{5});
    EXPECT_THAT(Events(), ElementsAre("CrossPromo_InAction"));
    EXPECT_EQ(client->SentTo(Path).size(), 1u);

    Popup()->OnDiscardClick();
    Frames();
    Engine::PlayerPrefs::DeleteKey("LastCrossPromoImpression");
    Resume(std::chrono::seconds{5});
    EXPECT_EQ(client->SentTo(Path).size(), 2u) << "closing the invitation frees the next attempt";
}

TEST_F(CrossPromoTest, AnAnswerWithoutAnInvitationReportsWhyAndTheNextReturnAsksAgain) {
    struct Case {
        const char* Name;
        Answer Given;
        const char* Reported;
    };
    // A status of 0 is reported as the number, the other failures by name. In the unreadable
    // answer the address is present but the flag is a string, and the report is the same as for a
    // missing address.
    const Case cases[] = {
        {"not found", {404, R"({"code":1,"message":"x"})"}, "CrossPromo_Error value=NotFound"},
        {"server error", {500, ""}, "CrossPromo_Error value=InternalServerError"},
        {"no answer", {0, ""}, "CrossPromo_Error value=0"},
        {"no address", {200, R"({"show_cross_promo":true})"}, "CrossPromo_Error value=Redirect Url is null or empty"},
        {"empty address",
         {200, R"({"show_cross_promo":true,"redirect_url":""})"},
         "CrossPromo_Error value=Redirect Url is null or empty"},
        {"unreadable answer",
         {200, R"({"show_cross_promo":"yes","redirect_url":"https://games.example/other"})"},
         "CrossPromo_Error value=Redirect Url is null or empty"},
        {"not to be shown",
         {200, R"({"Show_Cross_Promo":false,"Redirect_Url":"https://games.example/other"})"},
         "CrossPromo_Response value=False"},
    };
    // The start makes its own attempt; it passes here, and ClearEvents in the loop drops its
    // events before the first case.
    Frames();
    for (const Case& c : cases) {
        ClearEvents();
        client->Enqueue(Path, c.Given);
        Resume(std::chrono::seconds{1});
        EXPECT_THAT(Events(), ElementsAre("CrossPromo_Request", c.Reported)) << c.Name;
        EXPECT_FALSE(Popup()) << c.Name;
        // No date is stored without an impression. If one were, the next case, a few seconds
        // later, would meet the cool-down and send no request.
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey("LastCrossPromoImpression")) << c.Name;
    }
    const size_t asked = client->SentTo(Path).size();
    Resume(std::chrono::seconds{1});
    EXPECT_EQ(client->SentTo(Path).size(), asked + 1) << "nothing keeps the next return from asking";
}

TEST_F(CrossPromoTest, GoingToTheBackgroundAsksNothing) {
    Frames();
    const size_t asked = client->SentTo(Path).size();
    Engine::Scene::Active().SendApplicationPause(true);
    Frames();
    EXPECT_EQ(client->SentTo(Path).size(), asked);
}

class CrossPromoSwitchedOffTest : public CrossPromoTest {
protected:
    CrossPromoSwitchedOffTest() : CrossPromoTest(false) {}
};

TEST_F(CrossPromoSwitchedOffTest, NothingIsAskedNorReported) {
    // An answer is waiting, so a request sent by mistake would bring up the popup too; the two
    // hours also exceed the cool-down.
    client->Enqueue(Path, Shown);
    Frames();
    Resume(std::chrono::hours{2});
    EXPECT_TRUE(client->SentTo(Path).empty());
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Popup());
}

} // namespace
