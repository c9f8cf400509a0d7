// The random player plays the same game for the same seed, and the script it logs plays that
// game again through `offroad play`.
#include "tests/e2e/program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The "!" lines of a play run, or the "# !" notes the monkey's log keeps of them.
std::vector<std::string> refusals(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size() - 1));
    }
    return found;
}

class MonkeyReplayTest : public e2e::PlayScript {};

TEST_F(MonkeyReplayTest, TheSameSeedPlaysTheSameGame) {
    const std::string logFile = (dir / "log.txt").string();
    const auto first = run("monkey --seed 9 --seconds 30 --quiet --log " + logFile);
    const std::string log = e2e::readFile(logFile);
    const auto second = run("monkey --seed 9 --seconds 30 --quiet --log " + logFile);
    // Kept or broken, the rules come out the same way twice.
    ASSERT_TRUE(first.exitCode == 0 || first.exitCode == 1) << first.output << first.errors;
    EXPECT_EQ(first.exitCode, second.exitCode);
    EXPECT_EQ(first.output, second.output);
    if (first.exitCode == 0) {
        EXPECT_TRUE(first.output.starts_with("monkey: 1 seeds, ")) << first.output;
        EXPECT_NE(first.output.find(" missions finished, every rule kept\n"), std::string::npos) << first.output;
    } else {
        EXPECT_TRUE(first.output.starts_with("monkey: broken rule: ")) << first.output;
    }
    EXPECT_GT(log.size(), 200u) << log;
    EXPECT_EQ(log, e2e::readFile(logFile));
    // Another seed is another game.
    run("monkey --seed 10 --seconds 30 --quiet --log " + logFile);
    EXPECT_NE(log, e2e::readFile(logFile));
}

// Each start: the menu, a story mission, the open world; the log names the play options.
struct Start {
    const char* name;
    const char* options;
    const char* seed;
};

class MonkeyScriptReplaysTest : public e2e::PlayScript, public ::testing::WithParamInterface<Start> {};

TEST_P(MonkeyScriptReplaysTest, RefusesNothingTheMonkeyRunDidNot) {
    const fs::path log = dir / "log.txt";
    const std::string options = GetParam().options;
    // A profile that has had the first-run coins, and a copy of it as it was to replay on.
    seedProfile({{"Coin", 3000}});
    fs::copy(data(), dir / "copy", fs::copy_options::recursive);
    const auto monkey = run("monkey --seed " + std::string(GetParam().seed) + " --seconds 40 --quiet " + options +
                            " --data-dir " + data().string() + " --log " + log.string());
    // A broken rule stops the run early; what it played replays all the same.
    ASSERT_TRUE(monkey.exitCode == 0 || monkey.exitCode == 1) << monkey.output << monkey.errors;
    const std::string script = e2e::readFile(log);
    // The header gives the command line that replays it.
    const std::string replay = "# offroad play " + (options.empty() ? "" : options + " ") +
                               "--clock 1700000000 --frame-clock --rules --data-dir \"$(mktemp -d)\" --script " + log.string();
    ASSERT_NE(script.find(replay + "\n"), std::string::npos) << script;

    ASSERT_GT(std::count(script.begin(), script.end(), '\n'), 20) << monkey.output;
    const auto played = run("play " + options + " --clock 1700000000 --frame-clock --rules --quiet --data-dir " +
                            (dir / "copy").string() + " --script " + log.string());
    ASSERT_NE(played.exitCode, -1) << played.errors;
    if (monkey.exitCode == 0) {
        EXPECT_EQ(played.errors.find("[error]"), std::string::npos) << played.errors;
    }
    EXPECT_EQ(refusals(played.output, "!"), refusals(script, "# !")) << played.output;
    EXPECT_EQ(played.exitCode, refusals(script, "# !").empty() ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(Starts, MonkeyScriptReplaysTest,
                         ::testing::Values(Start{"Menu", "", "9"}, Start{"MissionOne", "--mission 1", "4"},
                                           Start{"OpenWorld", "--mode openworld", "3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
