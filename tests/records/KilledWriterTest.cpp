#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

} // namespace
