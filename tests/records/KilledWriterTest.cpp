#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lib/SqliteDatabase.h"
#include "lib/SqliteStatement.h"

namespace {

// records-tool run as a child process, its standard output read line by line.
class Tool {
public:
    explicit Tool(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            args.insert(args.begin(), RECORDS_TOOL_PATH);
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        output = fdopen(fds[0], "r");
    }
    ~Tool() {
        if (pid > 0)
            Kill();
        if (output)
            std::fclose(output);
    }
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    bool Started() const { return pid > 0 && output; }

    // False at the end of the output.
    bool ReadLine(std::string& line) {
        line.clear();
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, output)) {
            line += buffer;
            if (line.back() == '\n') {
                line.pop_back();
                return true;
            }
        }
        return !line.empty();
    }

    void Kill() {
        kill(pid, SIGKILL);
        Wait();
    }

    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
    FILE* output = nullptr;
};

// What the player had printed before it died.
struct PlayLog {
    std::map<int, std::string> DeckOfSeed;
    std::set<int> Ended;
    int CommittedSeed = -1;
    int CommittedMoves = -1;

    void Add(const std::string& line) {
        std::istringstream words(line);
        std::string kind;
        int seed = 0;
        words >> kind >> seed;
        if (kind == "game")
            words >> DeckOfSeed[seed];
        else if (kind == "won" || kind == "abandoned")
            Ended.insert(seed);
        else if (kind == "committed") {
            CommittedSeed = seed;
            words >> CommittedMoves;
        }
    }
};

std::set<std::string> CardIds(const std::string& deckText) {
    std::set<std::string> ids;
    std::istringstream cards(deckText.substr(0, deckText.find(';')));
    for (std::string id; std::getline(cards, id, ',');)
        ids.insert(id);
    return ids;
}

// Plays on the folder until the player has reported `commits` committed operations, kills it, then checks
// that the file restores a game that lacks at most the writes of the pass under way.
void KillAndCheck(const std::string& folder, int seed, int commits) {
    const std::string where = "seed " + std::to_string(seed) + ", killed after " + std::to_string(commits);
    PlayLog log;
    {
        Tool player(
            {"play", "--data-dir", folder, "--seed", std::to_string(seed), "--moves", "1000000", "--pause-ms", "1"});
        ASSERT_TRUE(player.Started()) << where;
        std::string line;
        int committed = 0;
        // A kill before the first commit comes right after the first game has been dealt.
        while ((commits == 0 ? log.DeckOfSeed.empty() : committed < commits) && player.ReadLine(line)) {
            log.Add(line);
            committed += line.rfind("committed ", 0) == 0;
        }
        player.Kill();
        // What it printed before it died still counts.
        while (player.ReadLine(line))
            log.Add(line);
    }
    ASSERT_FALSE(log.DeckOfSeed.empty()) << where;

    Tool check({"check", "--data-dir", folder});
    ASSERT_TRUE(check.Started()) << where;
    std::string line;
    const bool printed = check.ReadLine(line);
    const int status = check.Wait();
    ASSERT_FALSE(printed && status != 0) << where << ": the restored game cannot undo to its deal";
    if (status == 1) {
        // Between two games the snapshot is gone until the next game's first pass.
        const bool betweenGames = log.Ended.count(log.CommittedSeed) > 0;
        EXPECT_TRUE(log.CommittedSeed < 0 || betweenGames) << where << ": nothing restored";
        return;
    }
    ASSERT_EQ(status, 0) << where;
    ASSERT_TRUE(printed) << where;

    std::istringstream words(line);
    std::string deck;
    int moves = 0;
    int batches = 0;
    words >> deck >> moves >> batches;
    std::vector<std::string> cards;
    for (std::string id; words >> id;)
        cards.push_back(id);
    EXPECT_EQ(cards.size(), 52u) << where;
    EXPECT_EQ(std::set<std::string>(cards.begin(), cards.end()), CardIds(deck)) << where;

    int restoredSeed = -1;
    for (const auto& [played, text] : log.DeckOfSeed)
        if (text == deck)
            restoredSeed = played;
    ASSERT_GE(restoredSeed, log.CommittedSeed) << where << ": restored an older game than the last committed";
    if (restoredSeed == log.CommittedSeed) {
        EXPECT_GE(moves, log.CommittedMoves) << where << ": committed moves are missing";
        EXPECT_GE(batches, 1) << where;
    }
}

// The player is killed at several points of its stream of writes, each run on the file the previous kill left.
TEST(KilledWriterTest, KilledPlayerLeavesAFileThatRestoresItsLastCommittedGame) {
    const std::string folder = std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/killed";
    std::filesystem::create_directories(folder);
    const struct {
        int Seed;
        int Commits;
    } kills[] = {{11, 0}, {12, 3}, {13, 30}, {14, 90}, {15, 160}};
    for (const auto& kill : kills)
        KillAndCheck(folder, kill.Seed, kill.Commits);
}

// Kills land wherever the writer is at the moment the player reports a commit: mid-pass, between the
// closures of a pass, or idle. The player-generated counts are fixed so that a failure repeats.
TEST(KilledWriterTest, KillsAtManyMomentsNeverLeaveAGameThatCannotUndoToItsDeal) {
    const std::string folder = std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/killed-often";
    std::filesystem::create_directories(folder);
    uint32_t state = 12345;
    for (int kill = 0; kill < 10; ++kill) {
        state = state * 1103515245u + 12345u;
        KillAndCheck(folder, 30 + kill, 1 + static_cast<int>((state >> 16) % 120));
    }
}

// A neighbour process that holds the file in exclusive transactions, again and again, until Stop.
class LockingNeighbour {
public:
    explicit LockingNeighbour(const std::string& path) {
        if (pipe(stop) != 0)
            return;
        child = fork();
        if (child != 0)
            return;
        auto stopped = [this](int waitMs) {
            pollfd wait{stop[0], POLLIN, 0};
            return poll(&wait, 1, waitMs) > 0;
        };
        for (;;) {
            // Opened anew each time: the damaged file the player starts on is replaced.
            try {
                Lib::SqliteDatabase holder(path);
                holder.SetBusyTimeout(std::chrono::milliseconds{1000});
                holder.Execute("begin exclusive");
                const bool stop = stopped(150);
                holder.Execute("commit");
                if (stop)
                    _exit(0);
            } catch (const std::exception&) {
            }
            if (stopped(60))
                _exit(0);
        }
    }
    ~LockingNeighbour() {
        if (child <= 0)
            return;
        const char byte = 1;
        (void)!write(stop[1], &byte, 1);
        int status = 0;
        waitpid(child, &status, 0);
        close(stop[0]);
        close(stop[1]);
    }
    LockingNeighbour(const LockingNeighbour&) = delete;
    LockingNeighbour& operator=(const LockingNeighbour&) = delete;

private:
    int stop[2] = {-1, -1};
    pid_t child = -1;
};

// A damaged file, a disk that fills for a moment, a read-only moment, an I/O error and a neighbour that keeps
// locking the file: the player plays on, and the file ends up with its running game at the last committed
// move and one finished-game row per won game.
TEST(KilledWriterTest, PlayerPlaysThroughFileFaultsAndKeepsEveryCommittedOperation) {
    const std::string folder = std::string(std::getenv("SOLITAIRE_DATA_DIR")) + "/faults";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/solitaire.7.sqlite";
    {
        std::ofstream damaged(path, std::ios::binary);
        damaged << std::string("SQLite format 3\0", 16) << std::string(8000, '\x33');
    }
    PlayLog log;
    int wonGames = 0;
    {
        const LockingNeighbour neighbour(path);
        Tool player({"play", "--data-dir", folder, "--seed", "40", "--moves", "600", "--pause-ms", "1", "--fault",
                     "full:60:4", "--fault", "readonly:200:4", "--fault", "ioerror:350:4", "--fault",
                     "cantopen:450:4"});
        ASSERT_TRUE(player.Started());
        for (std::string line; player.ReadLine(line);) {
            log.Add(line);
            wonGames += line.rfind("won ", 0) == 0;
        }
        ASSERT_EQ(player.Wait(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(path + ".unreadable-1"));
    ASSERT_GE(log.CommittedSeed, 0);

    Tool check({"check", "--data-dir", folder});
    ASSERT_TRUE(check.Started());
    std::string line;
    ASSERT_TRUE(check.ReadLine(line));
    ASSERT_EQ(check.Wait(), 0) << "the restored game cannot undo to its deal";
    std::istringstream words(line);
    std::string deck;
    int moves = 0;
    words >> deck >> moves;
    EXPECT_EQ(deck, log.DeckOfSeed[log.CommittedSeed]);
    EXPECT_EQ(moves, log.CommittedMoves);

    Lib::SqliteDatabase file(path);
    auto count = [&file](const std::string& sql) {
        Lib::SqliteStatement statement = file.Prepare(sql);
        return statement.Step() ? statement.GetInt(0) : -1;
    };
    EXPECT_EQ(count("select count(*) from GameStateGame"), 1);
    EXPECT_EQ(count("select count(*) from Game where Won = 1"), wonGames);
}

} // namespace
