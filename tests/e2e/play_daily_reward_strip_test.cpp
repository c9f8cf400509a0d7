// The main panel's daily-reward strip through the program: what it offers as "Claim" pays its
// 1000 coins, and a claimed button counts the day down on its face before it offers again.
#include "tests/e2e/program_fixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

// The buttons `screen` lists with the label "Claim".
std::vector<std::string> claimButtons(const std::string& out) {
    std::vector<std::string> names;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(" \"Claim\"");
        // A listed button is indented by two spaces and must end with the label, 8 characters with
        // its space and quotes. In `  RewardButton "Claim"` the label starts at 14, so substr(2,
        // 12) yields RewardButton.
        if (line.rfind("  ", 0) == 0 && at != std::string::npos && at + 8 == line.size()) names.push_back(line.substr(2, at - 2));
    }
    return names;
}

TEST_F(PlayScript, EveryClaimOnTheStripPaysItsReward) {
    // This run only looks and claims nothing. The second run uses the same clock value, so the
    // buttons found here should be on offer there too.
    const ProgramRun look = play("--clock 1700000000", "wait 1\nscreen\nquit\n");
    ASSERT_EQ(look.exitCode, 0) << look.output << look.errors;
    const std::vector<std::string> offered = claimButtons(look.output);
    ASSERT_FALSE(offered.empty()) << "a fresh profile is offered its reward:\n" << look.output;

    std::string script = "wait 1\n";
    for (const std::string& name : offered) script += "tap " + name + "\nwait 0.5\n";
    script += "state\nscreen\nquit\n";
    const ProgramRun run = play("--clock 1700000000", script);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.find("! "), std::string::npos) << "every tap found its button:\n" << run.output;
    // The balance must be exactly the claims' sum, so two offers need "coins: 2000,"; a claim that
    // paid nothing or paid twice fails.
    const std::string coins = "coins: " + std::to_string(1000 * offered.size()) + ",";
    EXPECT_NE(run.output.find(coins), std::string::npos) << offered.size() << " claims, in\n" << run.output;
    // Only the listing after the taps counts, hence the cut at the last "> screen".
    EXPECT_TRUE(claimButtons(run.output.substr(run.output.rfind("> screen"))).empty()) << "each was claimed:\n" << run.output;
}

struct DayCase {
    const char* name;
    // Either empty or a whole command with its newline, as "wait 0.5" is appended right behind it.
    const char* later;  // clock moves after the claim
    const char* face;   // the button as `screen` lists it then
    // The first tap has paid 1000 already, so 1000 means the second was turned down and 2000 that
    // it paid.
    int coins;          // after a second tap
};

void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class ClaimedButton : public PlayScript, public ::testing::WithParamInterface<DayCase> {};

TEST_P(ClaimedButton, CountsTheDayDownAndPaysOnlyWhenItOffersAgain) {
    const DayCase& c = GetParam();
    // The faces are exact to the second although the script waits in between, so the rows count on
    // `clock` commands alone to move the time.
    const ProgramRun run = play("--clock 1700000000", std::string("wait 1\ntap RewardButton\nwait 0.5\n") + c.later +
                                                          "wait 0.5\nscreen\ntap RewardButton\nwait 0.5\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // The temporary strings behind c_str() live until the whole call has finished, so the pointers
    // stay valid during the search. The coins are looked for after the face, in the state that
    // follows the second tap.
    ASSERT_NE(findInOrder(run.output, {"> screen", (std::string("  RewardButton \"") + c.face + "\"\n").c_str(),
                                       ("coins: " + std::to_string(c.coins) + ",").c_str()}),
              std::string::npos);
}

// The rows sit on both sides of the limit: 86399 seconds after the claim one second is left and
// nothing is paid, at 86400 the button offers again.
INSTANTIATE_TEST_SUITE_P(Clock, ClaimedButton,
                         ::testing::Values(DayCase{"JustClaimed", "", "1.00:00:00", 1000},
                                           DayCase{"AnHourLater", "clock +3600\n", "23:00:00", 1000},
                                           DayCase{"ASecondShort", "clock +86399\n", "00:00:01", 1000},
                                           DayCase{"ADayLater", "clock +86400\n", "Claim", 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
