// The menu's top bar through the program: every screen shows the title its code sets and the
// coin balance, so a player shopping in the garage sees what a purchase leaves.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <string>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;
namespace fs = std::filesystem;

// A profile past its first-run grant holding `coins`.
void storeCoins(const fs::path& data, int coins) {
    fs::create_directories(data);
    engine::Log log;
    auto store = engine::PrefStore::openFile(data / "prefs.db", log);
    store->setInt("RewardFirstTime", 1);
    store->setInt("Coin", coins);
}

// The texts section of the last `screen`.
std::string lastTexts(const std::string& out) {
    const std::size_t at = out.rfind("texts:\n");
    if (at == std::string::npos) return {};
    const std::size_t end = out.find("\n> ", at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

struct ScreenCase {
    const char* name;
    const char* taps;
    const char* title;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class TopBar : public PlayScript, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TopBar, ShowsTheScreensTitleAndTheBalance) {
    storeCoins(data(), 1234);
    const ProgramRun run = play("", std::string("wait 1\n") + GetParam().taps + "screen\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.find("! "), std::string::npos) << "every tap found its button:\n" << run.output;
    const std::string texts = lastTexts(run.output);
    EXPECT_NE(texts.find(std::string("  topBarTitle: \"") + GetParam().title + "\"\n"), std::string::npos) << texts;
    EXPECT_NE(texts.find("  Cointext: \"1234\"\n"), std::string::npos) << texts;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TopBar,
    ::testing::Values(ScreenCase{"MainPanel", "", "MAIN MENU"},
                      ScreenCase{"ModeScreen", "tap ModeButton\n", "MODE  SELECTION"},
                      ScreenCase{"MissionList", "tap ModeButton\ntap StoryModeButton\n", "MISSION SELECTION"},
                      ScreenCase{"BackToModeScreen", "tap ModeButton\ntap StoryModeButton\ntap BackButton\n", "MODE  SELECTION"},
                      ScreenCase{"Garage", "tap GarageButton\n", "GARAGE"},
                      ScreenCase{"Customization", "tap GarageButton\ntap CustomizationBtn\n", "CUSTOMIZE"},
                      ScreenCase{"Upgrades", "tap GarageButton\ntap UpgradationButton\n", "UPGRADATION"},
                      ScreenCase{"Suspension", "tap GarageButton\ntap SuspensionButton\n", "SUSPENSION"},
                      ScreenCase{"BackFromTheGarage", "tap GarageButton\ntap UpgradationButton\ntap BackButton\ntap BackButton\n",
                                 "MAIN MENU"},
                      // The profile keeps the title it was opened under.
                      ScreenCase{"Profile", "tap ProfileButton\n", "MAIN MENU"}),
    [](const auto& info) { return std::string(info.param.name); });

// The balance on screen follows every payment and every refusal where the coins are spent.
TEST_F(PlayScript, TheGaragesBalanceFollowsAPurchaseAndARefusal) {
    storeCoins(data(), 1234);
    const ProgramRun run = play("", "wait 1\ntap GarageButton\ntap CarArrowRight\ntap PurchaseBtn\nscreen\nstate\n"
                                    "tap CarArrowRight\ntap PurchaseBtn\nscreen\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_EQ(out.find("! "), std::string::npos) << "every tap found its button:\n" << out;
    const std::size_t at = findInOrder(out, {"> screen", "  Cointext: \"434\"\n", "coins: 434,", "> screen", "  notEnoughCoins\n",
                                             "  Cointext: \"434\"\n", "coins: 434,"});
    ASSERT_NE(at, std::string::npos);
}

}  // namespace
