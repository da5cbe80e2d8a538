/*
 * Pins down which addresses may reach the desktop's URL handler and how they are passed to it.
 * Most checks replace the process runner with a lambda that records the argument list, so nothing
 * is started, and LogCapture collects what a refusal reports. Addresses from outside go through a
 * stricter entry point than the program's own, and escaping is checked apart from both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/OpenURL.h"
#include "engine/ProcessLauncher.h"

using namespace Engine;

TEST(OpenURLTest, OnlyHttpsLoopbackHttpAndMailtoAreOpenable) {
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTPS://Example.com", true},
        {"http://localhost:8080/callback", true},
        {"http://127.0.0.1/", true},
        {"http://127.10.0.3/", true},
        {"http://[::1]:3000/", true},
        {"mailto:support@example.com?subject=Hi%20there", true},
        {"MailTo:support@example.com", true},
        {"http://example.com/", false},
        {"http://localhost@example.com/", false},
        {"http://128.0.0.1/", false},
        {"http://[::2]/", false},
        {"https://", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"market://details?id=com.velmora.solitaire", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nx", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << c.address;
}

TEST(OpenURLTest, OpensWithTheUrlHandlerAsOneArgumentAndRefusesWithOneLogLine) {
    std::vector<std::vector<std::string>> started;
    ProcessLauncher::SetRunner([&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    });
    const LogCapture log;

    // Shell characters must arrive unchanged inside a single argument, with no shell to interpret
    // them.
    EXPECT_TRUE(OpenURL("https://example.com/terms?x=1;$(id)&y=`id`"));
    EXPECT_FALSE(OpenURL("file:///etc/passwd?secret"));

    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.com/terms?x=1;$(id)&y=`id`"}));
    ASSERT_EQ(log.Entries().size(), 1u);
    // The refusal names the address but leaves out its query, which may hold private data.
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
    EXPECT_FALSE(log.Contains("secret"));
}

TEST(OpenURLTest, AnAddressFromOutsideIsOpenedOnlyWhenHttpsOrMailto) {
    std::vector<std::string> opened;
    ProcessLauncher::SetRunner([&](const std::vector<std::string>& arguments) {
        opened.push_back(arguments.at(1));
        return true;
    });
    const LogCapture log;
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/game", true}, {"mailto:a@example.com", true},     {"http://127.0.0.1/", false},
        {"http://localhost:8080/", false},  {"http://example.com/", false},     {"file:///etc/passwd", false},
        {"market://details?id=x", false},   {"https://example.com/a b", false},
    };
    for (const auto& [address, opens] : cases) {
        // Cleared for each case, so that an earlier launch can't pass for this one.
        opened.clear();
        EXPECT_EQ(OpenOutsideURL(address), opens) << address;
        EXPECT_EQ(opened, opens ? std::vector<std::string>{address} : std::vector<std::string>{}) << address;
    }
    // One warning for each of the six refused addresses, loopback http among them.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
}

TEST(OpenURLTest, EscapingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(EscapeURL("a b"), "a%20b");
    EXPECT_EQ(EscapeURL("A-z_0.9~"), "A-z_0.9~");
    // Each byte becomes a percent sign and two upper-case hex digits: + is 2B, = is 3D, & is 26
    // and the newline 0A.
    EXPECT_EQ(EscapeURL("1+1=2&\n"), "1%2B1%3D2%26%0A");
    // Escaping works on UTF-8 bytes, so this one character gives two escapes.
    EXPECT_EQ(EscapeURL("é"), "%C3%A9");
}

TEST(OpenURLTest, AProgramThatCannotStartIsLogged) {
    // Without a runner Start tries the real launch; a missing program and an empty argument list
    // both return false and log one entry each.
    ProcessLauncher::SetRunner(nullptr);
    const LogCapture log;
    EXPECT_FALSE(ProcessLauncher::Start({"solitaire-no-such-program-here"}));
    EXPECT_FALSE(ProcessLauncher::Start({}));
    EXPECT_EQ(log.Entries().size(), 2u);
}
