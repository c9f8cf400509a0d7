// A broken rule stops the random player with the rule, the seed, the frame and the gesture log
// as a play script; a crash or a hang still prints the rule and the log so far. A test's own
// rule stands in for a real fault.
#include "app/monkey.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class MonkeyBrokenRuleTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "offroad-monkey-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    app::MonkeyOptions options() const {
        app::MonkeyOptions o;
        o.firstSeed = o.lastSeed = 5;
        o.seconds = 30;
        o.clock = 1700000000;
        o.quiet = true;
        o.mode = ModeSelection::GameModes::OpenWorldMode;
        o.log = dir / "log.txt";
        o.ruleBook = false;  // the test's own rule alone, whatever the game's state
        o.dataDir = dir / "data";  // a seed that dies leaves its directory; this one is the test's
        return o;
    }
};

// Breaks once the game has run two seconds.
std::optional<app::BrokenRule> afterTwoSeconds(engine::Runtime& runtime) {
    if (runtime.time().frameCount() < 120) return std::nullopt;
    return app::BrokenRule{"the test's rule", "two seconds have passed", runtime.time().frameCount()};
}

TEST_F(MonkeyBrokenRuleTest, StopsWithTheRuleAndTheScript) {
    app::MonkeyOptions o = options();
    o.extraRule = afterTwoSeconds;
    std::ostringstream out;
    EXPECT_EQ(app::monkeyCommand(o, out), 1);
    const std::string report = out.str();
    EXPECT_EQ(report.find("every rule kept"), std::string::npos) << report;
    EXPECT_NE(report.find("monkey: broken rule: the test's rule\nseed: 5\nframe: "), std::string::npos) << report;
    EXPECT_NE(report.find("detail: two seconds have passed\n"), std::string::npos) << report;
    // The script, with the command line that replays it, printed and written to the log.
    const std::string marker = "--- the gesture log as a play script:\n";
    const auto begins = report.find(marker);
    const auto ends = report.find("--- end of the script\n");
    ASSERT_NE(begins, std::string::npos) << report;
    ASSERT_NE(ends, std::string::npos) << report;
    const std::string script = report.substr(begins + marker.size(), ends - begins - marker.size());
    EXPECT_TRUE(script.starts_with("# offroad monkey --seed 5 played this")) << script;
    EXPECT_NE(script.find("# offroad play --mode openworld --clock 1700000000 --frame-clock"), std::string::npos) << script;
    std::ifstream in(dir / "log.txt");
    EXPECT_EQ(script, std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST_F(MonkeyBrokenRuleTest, ARangeStopsAtItsFirstBrokenSeed) {
    app::MonkeyOptions o = options();
    o.firstSeed = 3;
    o.lastSeed = 8;
    o.seconds = 3;
    std::ostringstream kept;
    EXPECT_EQ(app::monkeyCommand(o, kept), 0);
    EXPECT_TRUE(kept.str().starts_with("monkey: 6 seeds, ")) << kept.str();

    o.extraRule = afterTwoSeconds;
    std::ostringstream broken;
    EXPECT_EQ(app::monkeyCommand(o, broken), 1);
    EXPECT_NE(broken.str().find("monkey: broken rule: the test's rule\nseed: 3\n"), std::string::npos) << broken.str();
    EXPECT_EQ(broken.str().find("seed: 4"), std::string::npos) << broken.str();
}

// A signal the program dies of, raised where a fault would be.
struct Fatal {
    const char* name;
    int signal;
    const char* rule;
};

class MonkeyFatalTest : public MonkeyBrokenRuleTest, public ::testing::WithParamInterface<Fatal> {};

TEST_P(MonkeyFatalTest, StillPrintsTheRuleAndTheLogSoFar) {
    app::MonkeyOptions o = options();
    const int signal = GetParam().signal;
    o.extraRule = [signal](engine::Runtime& runtime) -> std::optional<app::BrokenRule> {
        if (runtime.time().frameCount() >= 120) std::raise(signal);
        return std::nullopt;
    };
    EXPECT_EXIT(
        {
            ::dup2(STDERR_FILENO, STDOUT_FILENO);  // the report, where the death test reads
            std::ostringstream out;
            app::monkeyCommand(o, out);
        },
        ::testing::ExitedWithCode(1),
        std::string("monkey: broken rule: ") + GetParam().rule + ".*seed: 5\n--- the gesture log as a play script.*\n" +
            "# offroad play --mode openworld --clock 1700000000 --frame-clock.*--- end of the script");
    std::ifstream in(dir / "log.txt");
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(log.starts_with("# offroad monkey --seed 5 played this")) << log;
}

INSTANTIATE_TEST_SUITE_P(Signals, MonkeyFatalTest,
                         ::testing::Values(Fatal{"Segfault", SIGSEGV, "the program never crashes \\(SIGSEGV\\)"},
                                           Fatal{"Abort", SIGABRT, "the program never crashes \\(SIGABRT\\)"},
                                           Fatal{"Watchdog", SIGALRM, "the program never hangs"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
