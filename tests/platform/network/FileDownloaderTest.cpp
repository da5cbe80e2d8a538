/*
 * Drives the download cache against a loopback server and looks at three things: the path handed
 * back, the bytes on disk and the number of requests the server saw. Downloads finish only while
 * the main thread is pumped, so tests go through Await, and a test that reads a result without it
 * shows that the call was done at once. Hit counts tell a cached answer from a fresh download, and
 * captured log lines show when a download began.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "PngBytes.h"
#include "ScopedEnv.h"
#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "lib/Gzip.h"
#include "platform/base/Logger.h"
#include "platform/network/FileDownloader.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Path = std::optional<std::string>;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // caller goes on. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> CacheFolderNames() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code overload a cache folder that does not exist yet gives an empty list
    // instead of an exception.
    for (const auto& entry : fs::directory_iterator(FileDownloader::DownloadPath(), error))
        names.push_back(entry.path().filename().string());
    return names;
}

class FileDownloaderTest : public testing::Test {
protected:
    // Several tests count log lines such as "is cached", so the level is raised for the test and
    // set back to Error afterwards.
    void SetUp() override { Logger::SetLogLevel(LogLevel::Info); }
    void TearDown() override { Logger::SetLogLevel(LogLevel::Error); }

    // Pumps until the task is done. Running into the time limit is recorded as a failure, yet the
    // result is still read.
    template <class T>
    static T Await(const Engine::Task<T>& task) {
        EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    // Declared before the downloader and so destroyed after it: the server is there for as long as
    // the downloader is.
    LoopbackServer server;
    FileDownloader downloader;
};

TEST_F(FileDownloaderTest, TheCacheNameIsTheUpperCaseSha256OfTheUrl) {
    // The well-known SHA-256 test value for "abc", 64 hex digits. The name comes from the text of
    // the URL alone, which need not be a valid address.
    EXPECT_EQ(FileDownloader::ComputeSHA256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(downloader.LocalFilenameForUrl("abc"),
              FileDownloader::DownloadPath() / FileDownloader::ComputeSHA256("abc"));
}

TEST_F(FileDownloaderTest, TwoCallsForTheSameMissingUrlStartOneRequestAndGetTheSamePath) {
    server.Answer("/back.png", "picture bytes");
    const std::string url = server.Url("/back.png");
    const auto first = downloader.DownloadFile(url);
    // Asked for before anything was pumped, so the first download is still open and the second
    // call has to join it.
    const auto second = downloader.DownloadFile(url);
    const Path path = Await(first);
    ASSERT_TRUE(path);
    EXPECT_EQ(Await(second), path);
    EXPECT_EQ(server.Hits("/back.png"), 1);
    EXPECT_EQ(fs::path(*path), FileDownloader::DownloadPath() / FileDownloader::ComputeSHA256(url));
    EXPECT_EQ(ReadFile(*path), "picture bytes");
    EXPECT_TRUE(downloader.FileAlreadyDownloaded(url));

    // The capture begins after the real download, so the one "is cached" line belongs to the third
    // call.
    const Engine::LogCapture log;
    EXPECT_EQ(Await(downloader.DownloadFile(url)), path);
    EXPECT_EQ(log.Count("is cached"), 1u);
    EXPECT_EQ(server.Hits("/back.png"), 1);
}

TEST_F(FileDownloaderTest, AFourthUrlWaitsUntilOneOfThreeRunningDownloadsEnds) {
    for (const char* path : {"/1", "/2", "/3", "/4"}) {
        server.Answer(path, path);
        server.Hold(path);
    }
    const Engine::LogCapture log;
    std::vector<Engine::Task<Path>> downloads;
    for (const char* path : {"/1", "/2", "/3", "/4"})
        downloads.push_back(downloader.DownloadFile(server.Url(path)));
    // Counted right after the four calls without a pump: three downloads start inside DownloadFile
    // itself, and the fourth finds no free place.
    EXPECT_EQ(log.Count("[FD] Starting download"), 3u);
    EXPECT_EQ(log.Count("[FD] Starting download \"" + server.Url("/4") + "\""), 0u);

    server.Release("/2");
    EXPECT_TRUE(Await(downloads[1]));
    // The freed place goes to "/4" on its own, with no further call to the downloader.
    EXPECT_TRUE(LoopbackServer::PumpUntil([&] { return server.Hits("/4") == 1; }));
    EXPECT_EQ(log.Count("[FD] Starting download \"" + server.Url("/4") + "\""), 1u);
    // "/4" has been held since the beginning like the others, so it needs its own release or the
    // last Await would run into the limit.
    for (const char* path : {"/1", "/3", "/4"})
        server.Release(path);
    for (const auto& download : downloads)
        EXPECT_TRUE(Await(download));
}

TEST_F(FileDownloaderTest, AnErrorStatusGivesNoneLogsTheBodySizeAndALaterRequestTriesAgain) {
    const std::string url = server.Url("/missing.png");
    const Engine::LogCapture log;
    EXPECT_EQ(Await(downloader.DownloadFile(url)), std::nullopt);
    // The path has no answer set, and the body the server sends for it is 12 bytes long. The size
    // is logged although the download counts as failed.
    EXPECT_EQ(log.Count("[FD] Downloaded \"" + url + "\" 12 bytes in "), 1u);
    EXPECT_FALSE(downloader.FileAlreadyDownloaded(url));

    server.Answer("/missing.png", "now here");
    EXPECT_EQ(ReadFile(Await(downloader.DownloadFile(url)).value()), "now here");
    EXPECT_EQ(server.Hits("/missing.png"), 2);
}

TEST_F(FileDownloaderTest, ATruncatedDownloadIsNeverCachedAndIsTriedAgain) {
    server.Truncate("/big.png", "first part only");
    const std::string url = server.Url("/big.png");
    EXPECT_EQ(Await(downloader.DownloadFile(url)), std::nullopt);
    // Looks at the whole folder and not just the hash name, so a partial file left under another
    // name would show. This needs a folder that is empty when the test starts.
    EXPECT_EQ(CacheFolderNames(), std::vector<std::string>{});
    EXPECT_FALSE(downloader.FileAlreadyDownloaded(url));
    EXPECT_EQ(Await(downloader.DownloadFile(url)), std::nullopt);
    EXPECT_EQ(server.Hits("/big.png"), 2);
}

TEST_F(FileDownloaderTest, GzipUrlsAreStoredInflatedUnderTheHashOfTheWholeUrl) {
    server.Answer("/table.png.gz", Lib::Gzip("inflated picture"));
    server.Answer("/broken.gz", "not gzip at all");
    const std::string url = server.Url("/table.png.gz");
    const Path path = Await(downloader.DownloadFile(url));
    ASSERT_TRUE(path);
    // The hash covers the URL with its ".gz" ending, although the stored bytes are already
    // inflated.
    EXPECT_EQ(fs::path(*path).filename(), FileDownloader::ComputeSHA256(url));
    EXPECT_EQ(ReadFile(*path), "inflated picture");

    EXPECT_EQ(Await(downloader.DownloadFile(server.Url("/broken.gz"))), std::nullopt);
    EXPECT_FALSE(downloader.FileAlreadyDownloaded(server.Url("/broken.gz")));
}

TEST_F(FileDownloaderTest, AResourceUrlIsCopiedIntoTheCacheEveryTimeItIsResolved) {
    const fs::path assets = fs::path(Engine::Application::PersistentDataPath()) / "assets";
    const ScopedEnv assetsDir("SOLITAIRE_ASSETS_DIR", assets.string());
    WriteFile(assets / "Looks" / "Note.txt", "first");
    const std::string url = "resources://Looks/Note";
    // The URL has no extension and still finds Note.txt. The file changes after this call, so
    // "second" below shows that an earlier copy is not reused.
    EXPECT_TRUE(downloader.FileAlreadyDownloaded(url));
    WriteFile(assets / "Looks" / "Note.txt", "second");
    const Path path = Await(downloader.DownloadFile(url));
    ASSERT_TRUE(path);
    EXPECT_EQ(ReadFile(*path), "second");

    const auto missing = downloader.DownloadFile("resources://Looks/Nothing");
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_EQ(missing.Result(), std::nullopt);
}

TEST_F(FileDownloaderTest, ALocalPathIsReturnedUnchanged) {
    const auto local = downloader.DownloadFile("/some/local/file.png");
    ASSERT_TRUE(local.IsCompleted());
    EXPECT_EQ(local.Result(), "/some/local/file.png");
}

TEST_F(FileDownloaderTest, AnOlderVersionsFileIsMovedToTheHashNameAndNotDownloadedAgain) {
    const std::string url = server.Url("/cards/back.png?v=2");
    const auto legacy = FileDownloader::LegacyPath(url);
    ASSERT_TRUE(legacy);
    EXPECT_EQ(legacy->filename().string(),
              "http___127_0_0_1_" + std::to_string(server.Port()) + "_cards_back_png_v=2.png?v=2");
    WriteFile(*legacy, "old bytes");
    const Path path = Await(downloader.DownloadFile(url));
    ASSERT_TRUE(path);
    EXPECT_EQ(ReadFile(*path), "old bytes");
    EXPECT_FALSE(fs::exists(*legacy));
    EXPECT_EQ(server.Hits("/cards/back.png"), 0);
}

TEST_F(FileDownloaderTest, NoUrlNamesAFileOutsideTheCacheFolder) {
    // The length 4 is needed for the string with the zero byte; without it the text would end
    // after "x". The hash name stays inside the folder for each of these, while the legacy name
    // may be refused altogether.
    const std::vector<std::string> urls = {"..", "../../etc/passwd", "a/../../b", "./.", std::string("x\0/y", 4), ""};
    for (const std::string& url : urls) {
        EXPECT_EQ(downloader.LocalFilenameForUrl(url).parent_path(), FileDownloader::DownloadPath()) << url;
        const auto legacy = FileDownloader::LegacyPath(url);
        EXPECT_TRUE(!legacy || legacy->parent_path() == FileDownloader::DownloadPath()) << url;
    }
    EXPECT_EQ(FileDownloader::LegacyPath(std::string("x\0y", 3)), std::nullopt);
}

TEST_F(FileDownloaderTest, ProgressEndsAtOneAndALaterCallersCallbackIsNotAttached) {
    server.Answer("/p.png", std::string(5000, 'x'));
    std::vector<float> first;
    std::vector<float> later;
    const auto download = downloader.DownloadFile(server.Url("/p.png"), [&](float value) { first.push_back(value); });
    // Joins the download already running, whose callback is the first caller's, so nothing reaches
    // this one. Both vectors are captured by reference, so both tasks are awaited before the test
    // ends.
    const auto again = downloader.DownloadFile(server.Url("/p.png"), [&](float value) { later.push_back(value); });
    Await(download);
    Await(again);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), 1.0f);
    EXPECT_TRUE(later.empty());
}

TEST_F(FileDownloaderTest, TexturesAreDecodedOncePerUrlUntilRemovedFromTheCache) {
    server.Answer("/t.png", PngBytes(4, 2));
    const std::string url = server.Url("/t.png");
    const auto texture = Await(downloader.DownloadTexture(url));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(Await(downloader.DownloadTexture(url)), texture);

    const auto sprite = Await(downloader.DownloadSprite(url));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Texture, texture);
    EXPECT_EQ(sprite->Rect, (Engine::Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->Pivot.X, 0);
    EXPECT_EQ(sprite->Pivot.Y, 0);
    EXPECT_EQ(sprite->PixelsPerUnit, 100);

    // True only when there was something to remove. Just the decoded texture goes: the next call
    // gives a new texture while the server still counts one hit, so it comes from the file on
    // disk.
    EXPECT_TRUE(downloader.RemoveFromCache(url));
    EXPECT_FALSE(downloader.RemoveFromCache(url));
    EXPECT_FALSE(downloader.RemoveFromCache("  "));
    EXPECT_NE(Await(downloader.DownloadTexture(url)), texture);
    EXPECT_EQ(server.Hits("/t.png"), 1);
}

TEST_F(FileDownloaderTest, AFileThatIsNoPictureGivesNoTextureAndIsDownloadedAgainNextTime) {
    server.Answer("/bad.png", "not a picture");
    const std::string url = server.Url("/bad.png");
    EXPECT_EQ(Await(downloader.DownloadTexture(url)), nullptr);
    // The bytes arrived but did not decode, so the file may not stay cached; otherwise the good
    // picture set next would never be fetched.
    EXPECT_FALSE(downloader.FileAlreadyDownloaded(url));
    server.Answer("/bad.png", PngBytes(1, 1));
    EXPECT_NE(Await(downloader.DownloadTexture(url)), nullptr);
    EXPECT_EQ(server.Hits("/bad.png"), 2);
}

TEST_F(FileDownloaderTest, ASpriteOfAnEmptyUrlIsNoneWithoutLogging) {
    const Engine::LogCapture log;
    const auto sprite = downloader.DownloadSprite("");
    ASSERT_TRUE(sprite.IsCompleted());
    EXPECT_EQ(sprite.Result(), std::nullopt);
    // Nothing may be logged even at the Info level that SetUp switches on.
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
} // namespace Velmora
