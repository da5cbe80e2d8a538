#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

// The game's executable run on a data folder of the test, and what it leaves there.

namespace fs = std::filesystem;

// The window of these runs; scenes in the test's process that plan their taps use it too.
constexpr int GameWidth = 540;
constexpr int GameHeight = 960;
// With a kill pipe, the executable's shot goes to this descriptor: the moment it arrives is the moment to kill.
constexpr int KillPointDescriptor = 3;

// The running game in a data folder as records-tool restores it; nullopt when the folder holds none.
struct Stored {
    std::string Deck;
    int Moves = 0;
    int Batches = 0;
    // The 52 card ids of foundations, tableau and waste, face down first.
    std::string Cards;
};

// Starts the game on the folder with the script, its output appended to "game.log" there.
inline pid_t StartGame(const fs::path& folder, const fs::path& script, int killPipe, int width = GameWidth,
                       int height = GameHeight) {
    // Made before the fork: the child only calls what is safe between fork and exec.
    const std::string size = fmt::format("{}x{}", width, height), log = (folder / "game.log").string();
    std::vector<std::string> args{SOLITAIRE_PATH, "--headless",    "--size",   size,
                                  "--data-dir",   folder.string(), "--script", script.string()};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    if (killPipe >= 0)
        dup2(killPipe, KillPointDescriptor);
    execv(argv[0], argv.data());
    _exit(127);
}

inline int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline fs::path WriteScript(const fs::path& folder, const std::string& commands) {
    const fs::path path = folder / "script.txt";
    std::ofstream(path) << commands;
    return path;
}

// Runs the game on the folder to the script's end.
inline int RunGame(const fs::path& folder, const std::string& commands, int width = GameWidth,
                   int height = GameHeight) {
    return Wait(StartGame(folder, WriteScript(folder, commands), -1, width, height));
}

inline std::optional<Stored> ReadStored(const fs::path& folder) {
    FILE* tool = popen(fmt::format("'{}' check --data-dir '{}'", RECORDS_TOOL_PATH, folder.string()).c_str(), "r");
    if (!tool)
        return std::nullopt;
    std::string line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, tool))
        line += buffer;
    const int status = pclose(tool);
    if (line.empty())
        return std::nullopt;
    EXPECT_EQ(status, 0) << "the stored game does not undo to its deal: " << line;
    Stored stored;
    std::istringstream words(line);
    words >> stored.Deck >> stored.Moves >> stored.Batches;
    std::vector<std::string> cards;
    for (std::string id; words >> id;)
        cards.push_back(id);
    EXPECT_EQ(cards.size(), 52u) << line;
    EXPECT_EQ(std::set<std::string>(cards.begin(), cards.end()).size(), 52u) << line;
    for (const auto& id : cards)
        stored.Cards += (stored.Cards.empty() ? "" : " ") + id;
    return stored;
}
