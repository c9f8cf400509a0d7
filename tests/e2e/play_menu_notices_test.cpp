// The menu's question and notice through the program: each box says what it asks or tells above
// its answers, and its answer takes the words away with it.
#include "tests/e2e/play_output.h"
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

struct NoticeCase {
    const char* name;
    const char* opens;  // taps from the main panel on a profile without coins
    const char* panel;
    const char* says;    // as `screen` lists it
    const char* answer;  // the button that closes it
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class MenuNotice : public PlayScript, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(MenuNotice, SaysItsMessageUntilAnswered) {
    const NoticeCase& c = GetParam();
    const ProgramRun run = play("", std::string("wait 1\n") + c.opens + "screen\ntap " + c.answer + "\nscreen\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.find("! "), std::string::npos) << "every tap found its button:\n" << run.output;
    const std::string asked = e2e::outputOf(run.output, "screen", 0), answered = e2e::outputOf(run.output, "screen", 1);
    EXPECT_NE(asked.find(std::string("  ") + c.panel + "\n"), std::string::npos) << asked;
    EXPECT_NE(asked.find(std::string("  ") + c.says + "\n"), std::string::npos) << asked;
    EXPECT_EQ(answered.find(std::string("  ") + c.panel + "\n"), std::string::npos) << answered;
    EXPECT_EQ(answered.find(c.says), std::string::npos) << answered;
}

constexpr const char* kExit = "ExitGameText: \"DO YOU WANT TO EXIT THE GAME?\"";
constexpr const char* kNoCoins = "notEnoughCoinsText: \"NOT ENOUGH COINS\"";

INSTANTIATE_TEST_SUITE_P(
    Boxes, MenuNotice,
    ::testing::Values(
        NoticeCase{"ExitQuestion", "tap BackButton\n", "exitGamePanel", kExit, "ExitNoButton"},
        NoticeCase{"ExitQuestionOverTheProfile", "tap ProfileButton\ntap BackButton\n", "exitGamePanel", kExit, "ExitNoButton"},
        NoticeCase{"RefusedCar", "tap GarageButton\ntap CarButton1\ntap PurchaseBtn\n", "notEnoughCoins", kNoCoins,
                   "notEnoughCoinsOk"},
        // Back dismisses the notice first, rather than leaving it up over the screen it leads to.
        NoticeCase{"RefusedCarDismissedByBack", "tap GarageButton\ntap CarButton1\ntap PurchaseBtn\n", "notEnoughCoins", kNoCoins,
                   "BackButton"},
        NoticeCase{"RefusedUpgrade", "tap GarageButton\ntap UpgradationButton\ntap EnginePlusButton\ntap EngineBuyButton\n",
                   "notEnoughCoins", kNoCoins, "notEnoughCoinsOk"},
        NoticeCase{"RefusedCosmetic",
                   "tap GarageButton\ntap CustomizationBtn\ntap WindowChaningPanelButton\ntap WindowBtn2\ntap windowBuyBtn\n",
                   "notEnoughCoins", kNoCoins, "notEnoughCoinsOk"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
