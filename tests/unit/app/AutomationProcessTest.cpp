// The real binary, headless, driven over its automation channel through pipes: the same
// seed and commands give the same game however the commands are paced, and bad input or
// the end of the input ends the run with an answer instead of a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/store/PrefStore.h"

#ifndef ONEMATCH_BINARY
#error "ONEMATCH_BINARY must name the game binary"
#endif

namespace om {
namespace {

namespace fs = std::filesystem;

// Longest a run may take before the test gives up on it as hung; a guard, not a measure.
constexpr auto kHung = std::chrono::seconds(120);

// The game as a child process with its standard input and output on pipes.
class Game {
  public:
    explicit Game(const std::string& dataDir, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {
            ONEMATCH_BINARY, "--headless", "--automation", "--seed", "5", "--data-dir", dataDir};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            for (int fd : {in[0], in[1], out[0], out[1], null})
                close(fd);
            execv(ONEMATCH_BINARY, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame = in[1];
        fromGame = out[0];
        fcntl(fromGame, F_SETFL, O_NONBLOCK);
    }
    ~Game() {
        CloseInput();
        if (fromGame >= 0)
            close(fromGame);
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    bool Started() const { return pid > 0; }

    void Send(const std::string& line) { SendBytes(line + "\n"); }
    void SendBytes(const std::string& bytes) {
        for (size_t done = 0; done < bytes.size();) {
            ssize_t n = write(toGame, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return;
            done += static_cast<size_t>(n);
        }
    }
    void CloseInput() {
        if (toGame >= 0)
            close(toGame);
        toGame = -1;
    }
    // Reads what has come, waiting up to the given time for something to come.
    void Drain(int waitMillis) {
        pollfd p{fromGame, POLLIN, 0};
        if (poll(&p, 1, waitMillis) <= 0)
            return;
        char buffer[65536];
        ssize_t n;
        while ((n = read(fromGame, buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<size_t>(n));
        if (n == 0)
            bEnded = true;
    }
    // Waits for the answer of the command sent last: its "ok" or "error: ..." line.
    void AwaitAnswer(size_t answersBefore) {
        auto until = std::chrono::steady_clock::now() + kHung;
        while (Answers() <= answersBefore && !bEnded && std::chrono::steady_clock::now() < until)
            Drain(100);
    }
    // Reads to the end of the output and returns the exit status (-1 when it hung).
    int Finish() {
        auto until = std::chrono::steady_clock::now() + kHung;
        while (!bEnded && std::chrono::steady_clock::now() < until)
            Drain(100);
        if (!bEnded)
            return -1;
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        peakKb = usage.ru_maxrss;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The child's peak resident memory, once Finish has waited for it.
    long peakKb = 0;
    size_t Answers() const {
        size_t count = 0;
        size_t start = 0;
        for (size_t nl; (nl = output.find('\n', start)) != std::string::npos; start = nl + 1) {
            std::string line = output.substr(start, nl - start);
            count += line == "ok" || line.rfind("error: ", 0) == 0;
        }
        return count;
    }
    std::string output;

  private:
    pid_t pid = -1;
    int toGame = -1;
    int fromGame = -1;
    bool bEnded = false;
};

class AutomationProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "onematch-process-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // A data folder of its own, as a player who has done the tutorial left it.
    std::string PlayedDataDir() {
        std::string dir = (root / std::to_string(++folders)).string();
        fs::create_directories(dir);
        std::string error;
        auto store = PrefStore::Open(dir + "/onematch.db", &error);
        store->SetString(keys::kTutorial, keys::kTrue);
        return dir;
    }
    fs::path root;
    int folders = 0;
};

// From the title into a Classic game, with reads of the whole scene on the way and while
// the computer plays: anything that runs while no command asks for it shows up here.
const std::vector<std::string> kScript = {
    "list",
    "seconds 4.5",
    "list",
    "tap Canvas/Touch",
    "seconds 0.3",
    "tap Canvas/ModePanel/ClassicModeBtn",
    "seconds 0.8",
    "tap Canvas/LevelPanel/EasyLevelBtn",
    "seconds 0.7",
    "scene",
    "list",
    "frames 240",
    "list",
    "tapxy 270 800",
    "touches 100 700 400 700",
    "seconds 2.5",
    "list",
    "log",
    "frames 1",
    "list",
    "quit",
};

enum class Pace { AllAtOnce, RandomPauses, AfterEachAnswer };

std::string Play(const std::string& dataDir, Pace pace, int& status) {
    Game game(dataDir);
    EXPECT_TRUE(game.Started());
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pause(0, 25);
    // The game must not run on while it waits for its first command.
    if (pace != Pace::AllAtOnce)
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    for (const std::string& line : kScript) {
        size_t answers = game.Answers();
        game.Send(line);
        if (pace == Pace::AfterEachAnswer)
            game.AwaitAnswer(answers);
        if (pace != Pace::AllAtOnce)
            game.Drain(pause(random));
    }
    game.CloseInput();
    status = game.Finish();
    return game.output;
}

// The first line where two outputs part, for a readable failure; empty when they agree.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t line = 1, start = 0;
    for (;;) {
        size_t endA = a.find('\n', start), endB = b.find('\n', start);
        std::string lineA = a.substr(start, endA - start), lineB = b.substr(start, endB - start);
        if (lineA != lineB || (endA == std::string::npos) != (endB == std::string::npos)) {
            return "line " + std::to_string(line) + ":\n  " + lineA + "\nagainst\n  " + lineB;
        }
        if (endA == std::string::npos)
            return {};
        start = endA + 1;
        ++line;
    }
}

TEST_F(AutomationProcessTest, TheSameSeedAndCommandsGiveTheSameGameAtAnyPace) {
    int status = 0;
    std::string reference = Play(PlayedDataDir(), Pace::AllAtOnce, status);
    ASSERT_EQ(status, 0) << reference;
    ASSERT_NE(reference.find("\nClassicMode\nok\n"), std::string::npos) << reference;
    ASSERT_NE(reference.find("playerCards="), std::string::npos) << "the stage is listed";
    for (Pace pace : {Pace::RandomPauses, Pace::AfterEachAnswer}) {
        SCOPED_TRACE(pace == Pace::RandomPauses ? "random pauses" : "after each answer");
        std::string paced = Play(PlayedDataDir(), pace, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(FirstDifference(paced, reference), "");
    }
}

TEST_F(AutomationProcessTest, BadInputAndTheEndOfInputEndTheRunWithAnAnswer) {
    struct Case {
        std::string input;   // everything sent, after which the input ends
        std::string output;  // everything answered
        std::vector<std::string> args = {};
    } cases[] = {
        {"\f\n\v\nscene\n", "Title\nok\n"},
        {"frames 99999999999\nquit\n",
         "error: frames takes at most 216000 (an hour at 60 frames a second)\nok\n"},
        {"seconds 1e300\n", "error: seconds takes at most 3600 (an hour)\n"},
        {"frames 3\nscene", "ok\nTitle\nok\n"},  // the last line needs no newline
        // A NUL byte is written out in the echo instead of cutting the answer short, and a
        // line past the bound is answered with its start.
        {std::string("tap Canvas/Touch\0x\nscene\n", 25),
         "error: a NUL byte at byte 17: tap Canvas/Touch\\0x\nTitle\nok\n"},
        {"tap " + std::string(2000000, 'x') + "\nscene\n",
         "error: the line is longer than 1048576 bytes: tap " + std::string(44, 'x') +
             "...\nTitle\nok\n"},
        {"", ""},
        // With --frames, the run takes that many frames at the most.
        {"frames 3\nframes 10\nscene\n",
         "ok\nerror: the run ended after its 5 frames (--frames)\n",
         {"--frames", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Game game(PlayedDataDir(), c.args);
        ASSERT_TRUE(game.Started());
        game.SendBytes(c.input);
        game.CloseInput();
        EXPECT_EQ(game.Finish(), 0);
        EXPECT_EQ(game.output, c.output);
    }
}

// A line without end costs the reader no more memory than a short one: what is past the bound
// is read and dropped. The run with a short line sets the mark.
TEST_F(AutomationProcessTest, ALineWithoutEndIsDroppedAsItComes) {
    long peak[2] = {};
    for (int i = 0; i < 2; ++i) {
        Game game(PlayedDataDir());
        ASSERT_TRUE(game.Started());
        const std::string chunk(1 << 20, 'x');
        game.SendBytes("tap ");
        for (int mb = 0; mb < (i ? 256 : 1) && !HasFailure(); ++mb)
            game.SendBytes(chunk);
        game.Send("");
        game.Send("scene");
        game.CloseInput();
        EXPECT_EQ(game.Finish(), 0);
        EXPECT_NE(game.output.find("error: the line is longer than 1048576 bytes: tap xxx"),
                  std::string::npos)
            << game.output.substr(0, 200);
        EXPECT_NE(game.output.find("\nTitle\nok\n"), std::string::npos);
        peak[i] = game.peakKb;
    }
    EXPECT_LT(peak[1], peak[0] + 16 * 1024) << "peak " << peak[0] << " KB, then " << peak[1];
}

}  // namespace
}  // namespace om
