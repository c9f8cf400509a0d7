// What the garage's cosmetic tabs sell, through the program: every item bought changes what the
// car shows, in the garage and on the car a mission builds, and what a car wears from the
// factory is already its own.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <filesystem>
#include <string>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

// State text of an untouched car, newline included, so it matches only when "rims 0" ends the
// line. One test wants it present before a sale and absent after it, the other wants it still
// there once the tabs have been looked through.
constexpr const char* kFactoryLooks =
    "car looks: paint -1, texture -1, windows 0, hood 0, front 0, rear 0, lights 0, grill 0, tyres 0, rims 0\n";

// Text between the `at`-th "> state" command's output start and the next command.
std::string nthState(const std::string& out, int at) {
    // Each pass steps 8 characters, the length of "> state\n", so `at` = 1 returns the second
    // state's output. Too few states give an empty string, which the callers' searches then fail
    // on.
    std::size_t from = 0;
    for (int i = 0; i <= at; ++i) {
        from = out.find("> state\n", from);
        if (from == std::string::npos) return {};
        from += 8;
    }
    // The slice stops before the newline that precedes the next prompt, so a pattern ending in a
    // newline needs another line after it. With no later prompt, find gives npos and substr runs
    // to the end of the output.
    return out.substr(from, out.find("\n> ", from) - from);
}

class CosmeticShop : public PlayScript {
protected:
    // A profile past the first-run grant with coins enough for anything the garage sells.
    void richProfile() {
        // Call this before play(), since the program has to start from these values. The directory
        // is created first so that the database file has somewhere to go.
        std::filesystem::create_directories(data());
        engine::Log log;
        auto store = engine::PrefStore::openFile(data() / "prefs.db", log);
        store->setInt("RewardFirstTime", 1);
        // The sale test derives its expected balance from this number, so the two must change
        // together: 20000 less 400 for the paint reads "coins: 19600,".
        store->setInt("Coin", 20000);
    }
};

// The gesture strings in `pick` must each end in a newline, because the script appends the next
// command directly after them.
struct Sale {
    const char* name;
    const char* tab;      // the tab's button
    const char* pick;     // the gestures that choose the item
    const char* buy;      // the tab's buy button
    // Commas or the line end close each number, so "hood 1," cannot match "hood 10". Left-arrow
    // rows expect the selection to wrap: one press from rear 0 shows rear 2, and one from rims 0
    // shows rims 3.
    const char* shows;    // what "car looks" then says
    int price;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Sale.
// The suite has no name generator, so its tests are numbered and this puts the tab's name beside
// the number.
void PrintTo(const Sale& s, std::ostream* os) { *os << s.name; }

class EveryTabSale : public CosmeticShop, public ::testing::WithParamInterface<Sale> {};

TEST_P(EveryTabSale, ChangesWhatTheCarShowsInTheGarageAndOnTheMissionCar) {
    const Sale& s = GetParam();
    richProfile();
    // Three `state` commands mark the factory car, the garage after the sale and the mission car;
    // the indices given to nthState below depend on that order.
    const std::string script = std::string("wait 1\ntap GarageButton\nstate\ntap CustomizationBtn\ntap ") + s.tab + "\n" +
                               s.pick + "tap " + s.buy + "\nscreen\nstate\n" +
                               "tap BackButton\ntap BackButton\ntap ModeButton\ntap StoryModeButton\ntap MissionButton1\n"
                               "tap StartMissionButton\nwait 4\nstate\nquit\n";
    const ProgramRun run = play("", script);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_EQ(out.find("! "), std::string::npos) << "every tap found its button:\n" << out;

    const std::string before = nthState(out, 0), garage = nthState(out, 1), mission = nthState(out, 2);
    // Proves the starting point, so that the looks found later can only come from the sale.
    EXPECT_NE(before.find(kFactoryLooks), std::string::npos) << before;
    EXPECT_NE(garage.find(s.shows), std::string::npos) << "the garage car shows the sale:\n" << garage;
    EXPECT_EQ(garage.find(kFactoryLooks), std::string::npos) << garage;
    EXPECT_NE(garage.find("coins: " + std::to_string(20000 - s.price) + ","), std::string::npos) << garage;
    // The script lists the screen once, straight after buying, so searching the whole output can
    // only find the button's label from then.
    EXPECT_NE(out.find("  " + std::string(s.buy) + " \"SELECTED\"\n"), std::string::npos) << out;
    // The looks are searched for after the scene and car lines, which ties them to the car built
    // in the mission and not to the garage's.
    ASSERT_NE(findInOrder(mission, {"scene: Terrain\n", "car: Jeep(Clone)", s.shows}), std::string::npos) << mission;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tabs, EveryTabSale, ::testing::Values(
    Sale{"Paint", "BodyColorChaningPanelButton", "tap BodyColorBtn2\n", "bodyColorBuyBtn", "paint 2, texture -1,", 400},
    Sale{"Texture", "BodyTextureChaningPanelButton", "tap bodyTextureBtn1\n", "bodyTextureBuyBtn", "paint -1, texture 1,", 800},
    Sale{"Windows", "WindowChaningPanelButton", "tap WindowBtn3\n", "windowBuyBtn", ", windows 3,", 300},
    Sale{"Hood", "HoodStyleChaningPanelButton", "tap HoodStyleBtnArrowRight\n", "hoodStyleBuyBtn", ", hood 1,", 700},
    Sale{"Front", "FrontBumperChaningPanelButton", "tap FrontBumperBtnArrowRight\n", "frontBumperBuyBtn", ", front 1,", 900},
    Sale{"Rear", "RearBumperChaningPanelButton", "tap RearBumperBtnArrowLeft\n", "rearBumperBuyBtn", ", rear 2,", 900},
    Sale{"Lights", "CarLightsChaningPanelButton", "tap carLightBtnArrowRight\n", "carLightBuyButton", ", lights 1,", 350},
    Sale{"Grill", "CarGrillsChaningPanelButton", "tap carGrillObjectBtnArrowRight\ntap carGrillObjectBtnArrowRight\n",
         "carGrillBuyButton", ", grill 2,", 400},
    Sale{"Tyres", "WheelTextureChaningPanelButton", "tap WheelTextureBtnArrowRight\n", "wheelTextureBuyBtn", ", tyres 1,", 500},
    Sale{"Rims", "RimTextureChaningPanelButton", "tap RimTextureBtnArrowLeft\n", "RimTextureBuyBtn", ", rims 3\n", 450}));
// clang-format on

struct Tab {
    const char* button;
    const char* buy;
    const char* label;  // what a fresh car's buy button reads
};

// The test taps the tabs in this order and reads the output forward in the same order. The first
// entry, the wheel tab, has no Sale row and is covered only here.
constexpr Tab kTabs[] = {
    {"WheelChaningPanelButton", "wheelsBuyBtn", "SELECTED"},
    {"BodyColorChaningPanelButton", "bodyColorBuyBtn", "SELECTED"},
    {"BodyTextureChaningPanelButton", "bodyTextureBuyBtn", "BUY"},  // a colour is worn, not a texture
    {"WindowChaningPanelButton", "windowBuyBtn", "SELECTED"},
    {"HoodStyleChaningPanelButton", "hoodStyleBuyBtn", "SELECTED"},
    {"FrontBumperChaningPanelButton", "frontBumperBuyBtn", "SELECTED"},
    {"RearBumperChaningPanelButton", "rearBumperBuyBtn", "SELECTED"},
    {"CarLightsChaningPanelButton", "carLightBuyButton", "SELECTED"},
    {"CarGrillsChaningPanelButton", "carGrillBuyButton", "SELECTED"},
    {"WheelTextureChaningPanelButton", "wheelTextureBuyBtn", "SELECTED"},
    {"RimTextureChaningPanelButton", "RimTextureBuyBtn", "SELECTED"},
};

struct Car {
    const char* name;
    int arrows;  // CarArrowRight taps from the first car
};

void PrintTo(const Car& c, std::ostream* os) { *os << c.name; }

class FactoryItems : public CosmeticShop, public ::testing::WithParamInterface<Car> {};

TEST_P(FactoryItems, ShowAsOwnedInEveryTabOfAFreshCar) {
    const Car& c = GetParam();
    richProfile();
    std::string script = "wait 1\ntap GarageButton\n";
    for (int i = 0; i < c.arrows; ++i) script += "tap CarArrowRight\n";
    // The first car is reached without any arrow press and is not bought; the others are bought
    // before their tabs are opened.
    if (c.arrows > 0) script += "tap PurchaseBtn\n";
    // Taken after any car purchase, so the car's price does not enter the comparison of coins at
    // the end.
    script += "state\ntap CustomizationBtn\n";
    for (const Tab& t : kTabs) script += std::string("tap ") + t.button + "\nscreen\n";
    script += "state\nquit\n";
    const ProgramRun run = play("", script);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_EQ(out.find("! "), std::string::npos) << "every tap found its button:\n" << out;
    // Carried from tab to tab, so each search starts at the previous tab's tap and a command out
    // of order fails.
    std::size_t at = 0;
    for (const Tab& t : kTabs) {
        SCOPED_TRACE(t.button);
        at = out.find(std::string("> tap ") + t.button + "\n", at);
        ASSERT_NE(at, std::string::npos) << out;
        // A tab's output runs up to the next tap. After the last tab there is none, so the result
        // is npos and the slice takes the rest of the output.
        const std::size_t end = out.find("> state\n", at) == std::string::npos ? out.size() : out.find("\n> tap ", at + 1);
        const std::string screen = out.substr(at, end - at);
        EXPECT_NE(screen.find("  " + std::string(t.buy) + " \"" + t.label + "\"\n"), std::string::npos) << screen;
    }
    // Looking through the tabs bought nothing and left the car as it came.
    const std::string before = nthState(out, 0), after = nthState(out, 1);
    EXPECT_NE(after.find(kFactoryLooks), std::string::npos) << after;
    // Keeps everything from "coins: " to the end of the state, so whatever is printed after the
    // balance must be unchanged too. A state without that text makes substr throw.
    const auto coins = [](const std::string& state) { return state.substr(state.find("coins: ")); };
    EXPECT_EQ(coins(after), coins(before));
}

INSTANTIATE_TEST_SUITE_P(Cars, FactoryItems, ::testing::Values(Car{"Ranger", 0}, Car{"Hauler", 1}, Car{"Third", 2}));

}  // namespace
