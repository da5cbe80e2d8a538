/*
 * Checks how sprites are chosen, downloaded and released, and how the previews are fetched ahead
 * of time. The downloads go to a loopback server, whose hit counts show whether a request was made
 * at all. Tasks finish on the main thread, so a test has to pump it while it waits, and the
 * minutes between retries pass by advancing the engine's clock. The prefetch begins only when a
 * test runs the scene's starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "LoopbackServer.h"
#include "PngBytes.h"
#include "app/common/CustomizationManager.h"
#include "app/common/SolitaireResourceManager.h"
#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "platform/network/FileDownloader.h"

namespace {

using Engine::Sprite;
using OptionalSprite = std::optional<Sprite>;

Sprite SpriteOfSize(int width, int height) {
    return Sprite::FromTexture(Engine::Texture::FromImage(Engine::Image(width, height)));
}

class SolitaireResourceManagerTest : public testing::Test {
protected:
    // The error sprite and the preview default get textures of their own, so a test can tell by
    // the texture which of them came back. The scene's starts are not run here, which leaves the
    // prefetch idle for the tests that do not need it.
    void SetUp() override {
        manager = &Engine::GameObject::Create("Resources").AddComponent<SolitaireResourceManager>();
        manager->errorSprite = SpriteOfSize(1, 1);
        manager->previewDefaultSprite = SpriteOfSize(2, 2);
    }

    // Turns the asynchronous load into a plain call by pumping until the task is done. If that
    // takes too long the expectation fails.
    static OptionalSprite Load(OptionalSprite embedded, std::string url, OptionalSprite fallback) {
        const auto task =
            SolitaireResourceManager::TryLoadSprite(std::move(embedded), std::move(url), std::move(fallback));
        EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    // Sprites are compared by the texture they share, so equal pointers mean the very same picture
    // and not just one of equal size.
    static std::shared_ptr<Engine::Texture> TextureOf(const OptionalSprite& sprite) {
        return sprite ? sprite->Texture : nullptr;
    }

    Engine::Scene scene;
    SolitaireResourceManager* manager = nullptr;
    LoopbackServer server;
};

TEST_F(SolitaireResourceManagerTest, TheEmbeddedSpriteWinsOverTheAddress) {
    const Sprite embedded = SpriteOfSize(3, 3);
    server.Answer("/back.png", PngBytes(5, 5));
    const auto task = SolitaireResourceManager::TryLoadSprite(embedded, server.Url("/back.png"), std::nullopt);
    // Checked without pumping: an embedded sprite must be ready at once, and the hit count below
    // shows that the address was never asked for.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(TextureOf(task.Result()), embedded.Texture);
    EXPECT_EQ(server.Hits("/back.png"), 0);
}

TEST_F(SolitaireResourceManagerTest, AnAddressGivesTheDownloadedSpriteOrTheFallback) {
    server.Answer("/back.png", PngBytes(5, 4));
    const OptionalSprite downloaded = Load(std::nullopt, server.Url("/back.png"), manager->previewDefaultSprite);
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(downloaded->Texture->Width(), 5);

    // The server has no answer for this path, so the download fails and the caller's fallback is
    // used; without a fallback the error sprite takes its place.
    EXPECT_EQ(TextureOf(Load(std::nullopt, server.Url("/gone.png"), manager->previewDefaultSprite)),
              manager->previewDefaultSprite->Texture);
    EXPECT_EQ(TextureOf(Load(std::nullopt, server.Url("/gone.png"), std::nullopt)), manager->errorSprite->Texture);
}

TEST_F(SolitaireResourceManagerTest, NeitherSpriteNorAddressGivesTheErrorSprite) {
    // The fallback covers failed downloads only. With no address to try, the error sprite is
    // returned although a fallback was given.
    EXPECT_EQ(TextureOf(Load(std::nullopt, "", manager->previewDefaultSprite)), manager->errorSprite->Texture);
}

TEST_F(SolitaireResourceManagerTest, DestroyingASpriteLetsGoOfItAndForgetsTheDownloadedTexture) {
    server.Answer("/table.png", PngBytes(2, 2));
    const std::string url = server.Url("/table.png");
    OptionalSprite sprite = Load(std::nullopt, url, std::nullopt);
    // A weak pointer does not keep the texture alive, so it expires once both the sprite and the
    // downloader's cache have let go.
    const std::weak_ptr<Engine::Texture> texture = TextureOf(sprite);
    SolitaireResourceManager::TryDestroySprite(sprite, url);
    EXPECT_FALSE(sprite);
    EXPECT_TRUE(texture.expired());
    // False means that the texture had already left the cache. The downloaded file itself stays,
    // so the next load needs no request.
    EXPECT_FALSE(Velmora::FileDownloader::Instance().RemoveFromCache(url));
    EXPECT_TRUE(Velmora::FileDownloader::Instance().FileAlreadyDownloaded(url));
}

TEST_F(SolitaireResourceManagerTest, ThePrefetchRetriesEachMinuteUntilEveryPreviewIsCachedThenReportsOnce) {
    // The bodies are no real pictures; the prefetch only has to store the files, not decode them.
    server.Answer("/back-preview.png", "p");
    server.Answer("/back.png", "b");
    auto& catalogue = Engine::GameObject::Create("Catalogue").AddComponent<CustomizationManager>();
    CardBack back;
    back.name = "Back";
    back.previewUrl = server.Url("/back-preview.png");
    back.url = server.Url("/back.png");
    // The second card back has no addresses and must not hold up the completion.
    catalogue.CardBacks = {back, CardBack{}};
    TableBackground table;
    table.name = "Table";
    // This path has no answer yet, so the first round fails for the table and the prefetch has to
    // try again.
    table.previewUrl = server.Url("/table-preview.png");
    catalogue.TableBackgrounds = {table};
    int completed = 0;
    manager->DownloadComplete = [&completed] { ++completed; };

    scene.RunStarts();
    EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return server.Hits("/back.png") == 1; }));
    EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return server.Hits("/table-preview.png") == 1; }));
    // The three downloads run at once, so the back's preview may still be on its way.
    EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return server.Hits("/back-preview.png") == 1; }));
    EXPECT_EQ(completed, 0);

    server.Answer("/table-preview.png", "t");
    // One second short of a minute nothing may be requested again; the next second brings the
    // retry.
    Engine::Clock::Advance(std::chrono::seconds(59));
    Engine::MainThread::Pump();
    EXPECT_EQ(server.Hits("/table-preview.png"), 1);
    Engine::Clock::Advance(std::chrono::seconds(1));
    EXPECT_TRUE(LoopbackServer::PumpUntil(
        [&] { return Velmora::FileDownloader::Instance().FileAlreadyDownloaded(table.previewUrl); }));
    EXPECT_EQ(server.Hits("/table-preview.png"), 2);
    // The loop sees the previews cached at its next look, a minute later.
    EXPECT_EQ(completed, 0);
    Engine::Clock::Advance(std::chrono::seconds(60));
    EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return completed == 1; }));
    // A preview that is already stored is not requested again by the retry.
    EXPECT_EQ(server.Hits("/back-preview.png"), 1);

    // Two further minutes show that the loop has ended and does not report a second time.
    Engine::Clock::Advance(std::chrono::seconds(120));
    Engine::MainThread::Pump();
    EXPECT_EQ(completed, 1);
}

TEST_F(SolitaireResourceManagerTest, ThePrefetchStopsWithItsComponent) {
    auto& catalogue = Engine::GameObject::Create("Catalogue").AddComponent<CustomizationManager>();
    TableBackground table;
    table.previewUrl = server.Url("/never.png");
    catalogue.TableBackgrounds = {table};
    scene.RunStarts();
    EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return server.Hits("/never.png") == 1; }));
    manager->Object().Destroy();
    // Destroy only marks the object; the flush carries it out, before the clock reaches the time
    // of the next retry.
    scene.FlushDestroyed();
    Engine::Clock::Advance(std::chrono::seconds(60));
    Engine::MainThread::Pump();
    // The second pump gives work queued by the first one a chance to run, so a retry still alive
    // would reach the server.
    Engine::MainThread::Pump();
    EXPECT_EQ(server.Hits("/never.png"), 1);
}

} // namespace
