// The garage's sub-panels through the program, opened in any order a player tries: one at a
// time, and BACK from it always comes to a garage that works, now and on every later visit.
#include "tests/e2e/program_fixture.h"

#include <string>
#include <vector>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

// What the first `screen` from `from` on printed.
std::string screenAfter(const std::string& out, std::size_t from) {
    const std::size_t at = out.find("> screen\n", from);
    if (at == std::string::npos) return {};
    const std::size_t start = at + 9;
    return out.substr(start, out.find("\n> ", start) - start);
}

// A garage a player can use: the car bar with its arrows, the performance bars, the three
// sub-panel entries, and none of the upgrade panel's tabs left over.
void expectUsableGarage(const std::string& screen, const char* when) {
    SCOPED_TRACE(when);
    for (const char* shown : {"  CarArrowLeft \"<\"\n", "  CarArrowRight \">\"\n", "  CarButton0 \"RANGER\"\n",
                              "  CustomizationBtn \"CUSTOMIZE\"\n", "  UpgradationButton \"UPGRADE\"\n",
                              "  SuspensionButton \"SUSPENSION\"\n", "  PowerFill: ", "  NosPowerFill: "}) {
        EXPECT_NE(screen.find(shown), std::string::npos) << shown << " in\n" << screen;
    }
    for (const char* gone : {"BottomBarPowerButton", "EnginePlusButton", "CustomizationPanel", "suspensionPanel"}) {
        EXPECT_EQ(screen.find(gone), std::string::npos) << gone << " in\n" << screen;
    }
}

struct Order {
    const char* name;
    const char* first;   // the sub-panel opened from the garage
    const char* second;  // the entry to another one, tried while the first is open
};

void PrintTo(const Order& c, std::ostream* os) { *os << c.name; }

class SubPanelOrder : public PlayScript, public ::testing::WithParamInterface<Order> {};

TEST_P(SubPanelOrder, BackLeadsToAUsableGarageWhereAnEngineLevelIsStillPaidAndStored) {
    const Order& c = GetParam();
    const std::string script = std::string("wait 1\ntap GarageButton\n") + "tap " + c.first + "\ntap " + c.second +
                               "\ntap BackButton\nscreen\n"
                               "tap BackButton\nstate\ntap GarageButton\nscreen\n"
                               "tap UpgradationButton\ntap EnginePlusButton\ntap EngineBuyButton\ntap BackButton\nscreen\n"
                               "state\nprefs\nquit\n";
    // A fresh profile of its own: the first-run grant pays for the engine level.
    const ProgramRun run = this->run("play --quiet --data-dir " + data().string() + " --script " + writeScript(script).string());
    const std::string& out = run.output;
    const std::string refused = "! nothing named '" + std::string(c.second) + "' is on screen\n";
    ASSERT_NE(out.find(refused), std::string::npos) << "not reachable while " << c.first << " is open:\n" << out;
    std::size_t errors = 0;
    for (std::size_t at = out.find("! "); at != std::string::npos; at = out.find("! ", at + 1)) ++errors;
    EXPECT_EQ(errors, 1u) << "every other tap found its button:\n" << out;

    const std::size_t afterBack = out.find(refused);
    expectUsableGarage(screenAfter(out, afterBack), "BACK from the sub-panel");
    const std::size_t main = findInOrder(out, {"menu screen: MainPanel\n"});
    ASSERT_NE(main, std::string::npos);
    expectUsableGarage(screenAfter(out, main), "the next garage visit");
    const std::size_t bought = out.find("> tap EngineBuyButton", main);
    expectUsableGarage(screenAfter(out, bought), "BACK from the upgrade bought");
    ASSERT_NE(findInOrder(out, {"> tap EngineBuyButton", "garage car: 0 RANGER (Jeep(Clone)), bought: yes, power 125.00",
                                "coins: 1500,", "Jeep(Clone)power = 0\n", "Jeep(Clone)powerValue = 125\n"}),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Orders, SubPanelOrder,
                         ::testing::Values(Order{"UpgradeThenCustomize", "UpgradationButton", "CustomizationBtn"},
                                           Order{"UpgradeThenSuspension", "UpgradationButton", "SuspensionButton"},
                                           Order{"CustomizeThenUpgrade", "CustomizationBtn", "UpgradationButton"},
                                           Order{"CustomizeThenSuspension", "CustomizationBtn", "SuspensionButton"},
                                           Order{"SuspensionThenUpgrade", "SuspensionButton", "UpgradationButton"},
                                           Order{"SuspensionThenCustomize", "SuspensionButton", "CustomizationBtn"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
