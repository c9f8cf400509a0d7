// Each rule of the random player's rule book on a small state that breaks it, and one that keeps it.
#include "app/monkey_rules.h"

#include "content/ui_kit.h"
#include "engine/core/file_writer.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/pref_store.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/json_game_data_saver.h"
#include "game/core/mode_selection.h"
#include "game/hub/setting_gameplay.h"
#include "packages/character/third_person_controller.h"
#include "packages/horse/horse_rider.h"
#include "packages/vehicle/input_provider.h"
#include "packages/vehicle/vehicle_controller.h"
#include "scene_play_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::RuleBook;
namespace ui = content::ui;

std::string brokenRule(const RuleBook& book) { return book.broken() ? book.broken()->rule : "none"; }
std::string brokenDetail(const RuleBook& book) { return book.broken() ? book.broken()->detail : ""; }

// A bare runtime with the book after every frame: no scene, no hub, no menu.
class BareRules : public ::testing::Test {
protected:
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.step(1.0f / 60.0f);
            book.afterFrame();
        }
    }
    engine::Runtime runtime;
    RuleBook book{runtime};
};

TEST_F(BareRules, EveryRuleIsNamedOnceInOrder) {
    const auto names = RuleBook::names();
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), "no error line");
    EXPECT_EQ(names.back(), "progress never goes down");
    step(200);  // no scene at all: nothing to break
    EXPECT_FALSE(book.broken());
}

TEST_F(BareRules, AnErrorLineBreaksTheFirstRuleAndAWarningDoesNot) {
    book.onLog({engine::LogLevel::Warning, "a warning"});
    EXPECT_FALSE(book.broken());
    book.onLog({engine::LogLevel::Error, "the store is gone"});
    EXPECT_EQ(brokenRule(book), "no error line");
    EXPECT_NE(brokenDetail(book).find("the store is gone"), std::string::npos);
    book.onLog({engine::LogLevel::Error, "a later one"});  // the first break is kept
    EXPECT_EQ(brokenDetail(book).find("a later one"), std::string::npos);
}

TEST_F(BareRules, ACommandPastTwentySecondsOfWallTimeBreaksCommandsAnswer) {
    book.afterCommand("tap Nothing", true, 0.01);  // refused with its "!" line: an answer
    book.afterCommand("wait 600", false, 19.0);
    EXPECT_FALSE(book.broken());
    book.afterCommand("wait 5", false, 21.5);
    EXPECT_EQ(brokenRule(book), "commands answer");
    EXPECT_NE(brokenDetail(book).find("'wait 5' took 21.5 s"), std::string::npos);
}

// Coins with neither the menu nor the gameplay scene up: nothing pays or charges.
TEST_F(BareRules, CoinsThatChangeWithNothingShowingBreakTheCoinRule) {
    runtime.prefs().setInt("Coin", 500);
    step(1);
    EXPECT_EQ(brokenRule(book), "coins by pay and price");
    EXPECT_NE(brokenDetail(book).find("from 0 to 500 with no menu or result showing"), std::string::npos);
}

TEST_F(BareRules, CoinsBelowZeroBreakTheCoinRule) {
    runtime.prefs().setInt("Coin", -5);
    step(1);
    EXPECT_NE(brokenDetail(book).find("below 0"), std::string::npos);
}

struct ProgressRow {
    const char* key;
    int before, after;
    bool breaks;
};

TEST_F(BareRules, StoredProgressNeverGoesDown) {
    const ProgressRow rows[] = {
        {"Xp", 3, 4, false},                 // up: kept
        {"Xp", 4, 2, true},                  // down
        {"StoryModeMission", 3, 1, true},    // a story mission un-done
        {"PickupBought", 1, 0, true},        // a bought car sold back
        {"Pickup(Clone)power", 2, 0, true},  // an upgrade level lost
        {"Jeep(Clone)nos", -1, 3, false},    // a level bought
    };
    for (const ProgressRow& row : rows) {
        engine::Runtime fresh;
        fresh.prefs().setInt(row.key, row.before);
        RuleBook rules(fresh);
        fresh.prefs().setInt(row.key, row.after);
        fresh.step(1.0f / 60.0f);
        rules.afterFrame();
        EXPECT_EQ(brokenRule(rules), row.breaks ? "progress never goes down" : "none") << row.key << " " << row.after;
    }
}

// A terrain 100 m square from the origin at height 0, with one body to place.
class GroundRules : public BareRules {
protected:
    void SetUp() override {
        auto& ground = runtime.world().create("Ground", nullptr);
        auto& terrain = ground.addComponent<engine::TerrainCollider>();
        terrain.columns = terrain.rows = 11;
        terrain.cellSize = 10.0f;
        terrain.heights.assign(121, 0.0f);
        auto& crate = runtime.world().create("Crate", nullptr);
        crate.addComponent<engine::BoxCollider>();
        body = &crate.addComponent<engine::RigidBody>();
        body->useGravity = false;
        crate.transform().setPosition({50, 0.5f, 50});
    }
    void place(glm::vec3 at) {
        body->gameObject().transform().setPosition(at);
        body->wakeUp();
        step(2);
    }
    engine::RigidBody* body = nullptr;
};

TEST_F(GroundRules, ABodyOnTheGroundKeepsBothRules) {
    step(3);
    place({20, -0.8f, 70});  // sunk less than a metre
    EXPECT_FALSE(book.broken()) << brokenDetail(book);
}

TEST_F(GroundRules, ABodyMoreThanAMetreUnderTheGroundBreaksAboveTheGround) {
    place({50, -1.5f, 50});
    EXPECT_EQ(brokenRule(book), "above the ground");
    EXPECT_NE(brokenDetail(book).find("'Crate' is 1.5 m below"), std::string::npos) << brokenDetail(book);
}

TEST_F(GroundRules, ABodyPastTheTerrainsEdgeBreaksInsideTheWorld) {
    place({130, 5, 50});
    EXPECT_EQ(brokenRule(book), "inside the world");
}

TEST_F(GroundRules, AKinematicBodyUnderTheGroundIsLeftToWhatMovesIt) {
    body->isKinematic = true;
    place({50, -5, 50});
    EXPECT_FALSE(book.broken());
}

// A canvas with a button and, drawn after it, a panel over its centre.
class PanelRules : public BareRules {
protected:
    void SetUp() override {
        engine::Canvas& canvas = ui::canvas("Canvas");
        button = &ui::button("Play", canvas.transform(), {{0.5f, 0.5f}, {0, 0}, {200, 100}}, "PLAY");
        cover = &ui::panel("Notice", canvas.transform(), {{0.5f, 0.5f}, {0, 0}, {400, 300}}, false);
        button->gameObject().setActive(false);
    }
    engine::Button* button = nullptr;
    engine::GameObject* cover = nullptr;
};

TEST_F(PanelRules, AButtonThatShowsUnderAPanelAlreadyUpBreaksTheRuleOnceSettled) {
    cover->setActive(true);
    step(5);
    button->gameObject().setActive(true);
    step(20);  // not settled yet: a panel may still be on its way out
    EXPECT_FALSE(book.broken());
    step(20);
    EXPECT_EQ(brokenRule(book), "topmost panel takes the taps");
    EXPECT_NE(brokenDetail(book).find("'Play' shows under 'Notice'"), std::string::npos) << brokenDetail(book);
}

TEST_F(PanelRules, AButtonThatTakesItsTapsKeepsTheRuleAndAPanelOpenedOverItLaterDoesToo) {
    button->gameObject().setActive(true);
    step(40);
    cover->setActive(true);  // a panel over what was already there is the game's own order
    step(60);
    EXPECT_FALSE(book.broken()) << brokenDetail(book);
}

// Two panels on one canvas, the later one drawn over the earlier's button, and a lone control
// laid over that button too.
class PanelOrderRules : public BareRules {
protected:
    void SetUp() override {
        engine::Canvas& canvas = ui::canvas("Canvas");
        main = &ui::panel("MainPanel", canvas.transform(), ui::kFill, true);
        button = &ui::button("Reward", main->transform(), {{0.5f, 0.5f}, {0, 0}, {200, 100}}, "CLAIM");
        button->gameObject().setActive(false);
        settings = &ui::panel("SettingsPanel", canvas.transform(), {{0.5f, 0.5f}, {0, 0}, {400, 300}}, false);
        control = &ui::button("Mount", canvas.transform(), {{0.5f, 0.5f}, {0, 0}, {100, 100}}, "MOUNT").gameObject();
        control->setActive(false);
    }
    engine::GameObject* main = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* control = nullptr;
};

TEST_F(PanelOrderRules, AButtonOfAPanelUnderTheOneOpenedLastIsMeantToBeUnderIt) {
    step(20);
    settings->setActive(true);  // opened over the main panel
    step(20);
    button->gameObject().setActive(true);  // the main panel's reward comes due behind it
    step(60);
    EXPECT_FALSE(book.broken()) << brokenDetail(book);
}

TEST_F(PanelOrderRules, AControlLaidOverAnotherBreaksTheRuleWhicheverCameFirst) {
    button->gameObject().setActive(true);
    step(5);
    control->setActive(true);
    step(60);
    EXPECT_EQ(brokenRule(book), "topmost panel takes the taps");
    EXPECT_NE(brokenDetail(book).find("'Reward' shows under 'Mount'"), std::string::npos) << brokenDetail(book);
}

// The gameplay scene with the book after every frame.
class HubRules : public e2e::ScenePlay {
protected:
    void start(ModeSelection::GameModes mode) {
        ModeSelection::Modes = mode;
        loadGameplay();
        book = std::make_unique<RuleBook>(runtime);
        runtime.frameObserver = [this](double, bool) { book->afterFrame(); };
        run("wait 3\n");
        ASSERT_TRUE(hub && hub->EnterScript && hub->Character);
    }
    void TearDown() override {
        runtime.frameObserver = nullptr;
        ScenePlay::TearDown();
    }
    std::unique_ptr<RuleBook> book;
};

TEST_F(HubRules, PlayingOnFootKeepsEveryRule) {
    start(ModeSelection::GameModes::OpenWorldMode);
    run("drag JoyStick 0 120 2\nwait 2\n");
    EXPECT_FALSE(book->broken()) << brokenDetail(*book);
}

TEST_F(HubRules, TheCarsControlsShownWithNobodySeatedBreakTheRule) {
    start(ModeSelection::GameModes::OpenWorldMode);
    ASSERT_FALSE(hub->EnterScript->driving);
    hub->jeepInput->setActive(true);
    run("wait 0.1\n");
    EXPECT_EQ(brokenRule(*book), "car controls with the driver");
}

// The controls come up half a second before the seat; a pause in that half second stops both.
TEST_F(HubRules, APauseWhileGettingInKeepsTheControlsRule) {
    start(ModeSelection::GameModes::OpenWorldMode);
    run("drag JoyStick 90 120 1\nwait 0.5\ntap EnterButton\nwait 4.2\ntap PasueButton\nwait 3\ntap ResumeButton\nwait 2\n");
    EXPECT_TRUE(hub->EnterScript->driving);
    EXPECT_FALSE(book->broken()) << brokenDetail(*book);
}

TEST_F(HubRules, ASeatedPlayerFarFromTheCarBreaksPlayerWithTheCar) {
    start(ModeSelection::GameModes::OpenWorldMode);
    hub->EnterScript->driving = true;
    hub->Character->transform().setPosition(hub->_selectedCar->transform().position() + glm::vec3(20, 0, 0));
    run("wait 0.05\n");
    EXPECT_EQ(brokenRule(*book), "player with the car");
}

TEST_F(HubRules, AMountedPlayerFarFromTheHorseBreaksPlayerWithTheHorse) {
    start(ModeSelection::GameModes::OpenWorldMode);
    ASSERT_TRUE(hub->Horse);
    engine::Transform& horse = hub->Horse->transform();
    hub->Character->transform().setPosition(horse.position() + horse.rotation() * glm::vec3(-1.6f, 0.05f, 0));
    run("wait 0.5\ntap HorseMount\nwait 1\n");
    auto* rider = hub->Character->getComponent<pkg::horse::HorseRider>();
    ASSERT_TRUE(rider && rider->isMounted());
    EXPECT_FALSE(book->broken()) << brokenDetail(*book);
    hub->Character->transform().setParent(nullptr, true);
    hub->Character->transform().setPosition(horse.position() + glm::vec3(30, 0, 0));
    run("wait 0.05\n");
    EXPECT_EQ(brokenRule(*book), "player with the horse");
}

// A stand-in for a thumb left on the pedal.
class StuckPedal : public pkg::vehicle::InputProvider {
public:
    float throttleInput() const override { return 1.0f; }
    float brakeInput() const override { return 0.0f; }
    float steerInput() const override { return 0.0f; }
};

TEST_F(HubRules, ThrottleWithNobodySeatedBreaksNoDriverlessDriving) {
    start(ModeSelection::GameModes::OpenWorldMode);
    runtime.world().create("Pedal", nullptr).addComponent<StuckPedal>();
    run("wait 0.05\n");
    EXPECT_EQ(brokenRule(*book), "no driverless driving");
}

TEST_F(HubRules, APedalTheCarKeepsWithNobodySeatedBreaksNoDriverlessDriving) {
    start(ModeSelection::GameModes::OpenWorldMode);
    ASSERT_TRUE(hub->vehicle);
    hub->vehicle->input.throttle = 0.6f;  // as a thumb left it when the controls went
    run("wait 0.05\n");
    EXPECT_EQ(brokenRule(*book), "no driverless driving");
    EXPECT_NE(brokenDetail(*book).find("the car holds throttle 0.6"), std::string::npos) << brokenDetail(*book);
}

TEST_F(HubRules, APauseButtonHiddenForLongerThanTheLimitBreaksAWayOn) {
    start(ModeSelection::GameModes::OpenWorldMode);
    hub->PasueButton->setActive(false);
    run("wait 30\n");  // a call's length: still within the limit
    EXPECT_FALSE(book->broken()) << brokenDetail(*book);
    run("wait 15\n");
    EXPECT_EQ(brokenRule(*book), "a way on");
    EXPECT_GT(book->figures().longestWithoutWayOn, 40 * 60);
}

// The call waits for its answer and the settings panel for its CLOSE: each is a way on while the
// pause button is away.
TEST_F(HubRules, ARingingPhoneOrTheSettingsPanelIsAWayOn) {
    start(ModeSelection::GameModes::OpenWorldMode);
    hub->PasueButton->setActive(false);
    hub->CallPanel->setActive(true);
    run("wait 45\n");
    EXPECT_FALSE(book->broken()) << brokenDetail(*book);
    hub->CallPanel->setActive(false);
    hub->SettingsGamePlay->gameObject().setActive(true);
    run("wait 45\n");
    EXPECT_FALSE(book->broken()) << brokenDetail(*book);
    hub->SettingsGamePlay->gameObject().setActive(false);
    run("wait 45\n");
    EXPECT_EQ(brokenRule(*book), "a way on");
}

TEST_F(HubRules, CoinsInTheGameplaySceneWithNoResultShowingBreakTheCoinRule) {
    start(ModeSelection::GameModes::OpenWorldMode);
    runtime.prefs().setInt("Coin", runtime.prefs().getInt("Coin", 0) + 560);
    run("wait 0.05\n");
    EXPECT_EQ(brokenRule(*book), "coins by pay and price");
    EXPECT_NE(brokenDetail(*book).find("in the gameplay scene with no result showing"), std::string::npos);
}

// The menu with the book after every frame.
class MenuRules : public e2e::ScenePlay {
protected:
    void SetUp() override {
        ScenePlay::SetUp();
        runtime.loadSceneNow(0);
        run("wait 1\n");
        book = std::make_unique<RuleBook>(runtime);
        runtime.frameObserver = [this](double, bool) { book->afterFrame(); };
    }
    void TearDown() override {
        runtime.frameObserver = nullptr;
        ScenePlay::TearDown();
    }
    // Coins and keys changed together in one frame, as one purchase writes them.
    void pay(int cost, std::initializer_list<std::pair<const char*, int>> keys = {}) {
        runtime.prefs().setInt("Coin", runtime.prefs().getInt("Coin", 0) - cost);
        for (const auto& [key, value] : keys) runtime.prefs().setInt(key, value);
        run("wait 0.05\n");
    }
    std::unique_ptr<RuleBook> book;
};

TEST_F(MenuRules, ACarsPriceWithItsBoughtFlagKeepsTheRule) {
    pay(800, {{"PickupBought", 1}});
    EXPECT_FALSE(book->broken()) << brokenDetail(*book);
}

TEST_F(MenuRules, UpgradeLevelsBoughtAtOnceCostTheSumOfTheirPrices) {
    pay(500 + 800, {{"Jeep(Clone)power", 1}});  // levels 0 and 1
    EXPECT_FALSE(book->broken()) << brokenDetail(*book);
}

TEST_F(MenuRules, ACarBoughtForLessThanItsPriceBreaksTheRule) {
    pay(700, {{"PickupBought", 1}});
    EXPECT_EQ(brokenRule(*book), "coins by pay and price");
    EXPECT_NE(brokenDetail(*book).find("for purchases costing 800"), std::string::npos) << brokenDetail(*book);
}

TEST_F(MenuRules, CoinsTakenForNothingOnSaleBreakTheRule) {
    pay(123);
    EXPECT_EQ(brokenRule(*book), "coins by pay and price");
}

TEST_F(MenuRules, TheMenusButtonsOfferAWayOn) {
    run("wait 45\n");
    EXPECT_FALSE(book->broken()) << brokenDetail(*book);
    EXPECT_LT(book->figures().longestWithoutWayOn, 60);
}

TEST_F(MenuRules, TheDailyRewardKeepsTheRule) {
    pay(-1000);
    EXPECT_FALSE(book->broken()) << brokenDetail(*book);
}

// A fresh profile: the book is there before the menu's first load, as a program's is.
class FirstRunRules : public e2e::ScenePlay {};

TEST_F(FirstRunRules, TheFirstRunGrantKeepsTheRuleAndComesOnce) {
    RuleBook book(runtime);
    runtime.frameObserver = [&book](double, bool) { book.afterFrame(); };
    runtime.loadSceneNow(0);
    run("wait 1\n");
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 2000);
    EXPECT_FALSE(book.broken()) << brokenDetail(book);
    runtime.prefs().setInt("Coin", 4000);  // the same amount again is no grant
    run("wait 0.05\n");
    EXPECT_EQ(brokenRule(book), "coins by pay and price");
    runtime.frameObserver = nullptr;
}

// A program started in a mission builds the menu on the way, and the grant with it: the first
// frame the book sees is the gameplay scene's.
TEST_F(FirstRunRules, TheGrantOnTheWayToAMissionStartedAtOnceKeepsTheRule) {
    RuleBook book(runtime);
    runtime.frameObserver = [&book](double, bool) { book.afterFrame(); };
    loadGameplay();
    run("wait 1\n");
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 2000);
    EXPECT_FALSE(book.broken()) << brokenDetail(book);
    runtime.frameObserver = nullptr;
}

TEST_F(BareRules, AnItemGoneFromACarsSaveFileBreaksProgressNeverGoesDown) {
    // As the game saves: through the file writer, whose writes the rule waits for before reading.
    const auto save = [this](const CarPrefData& data) {
        JsonGameDataSaver::SaveAsync("Truck(Clone)Custom", data, [](const game::SaveResult& r) { EXPECT_TRUE(r.ok()); });
        runtime.files().flush();
    };
    CarPrefData truck;
    truck.unlockedHoodStyle = {1, 3};
    save(truck);
    RuleBook rules(runtime);
    truck.unlockedHoodStyle = {1, 3, 4};  // one more bought: kept
    save(truck);
    for (int i = 0; i < 130; ++i) rules.afterFrame();
    EXPECT_FALSE(rules.broken()) << brokenDetail(rules);
    truck.unlockedHoodStyle = {1, 4};
    save(truck);
    for (int i = 0; i < 130; ++i) rules.afterFrame();
    EXPECT_EQ(brokenRule(rules), "progress never goes down");
    EXPECT_NE(brokenDetail(rules).find("Truck(Clone) no longer owns item 3 of unlockedHoodStyle"), std::string::npos) << brokenDetail(rules);
}

// What a player keeps between runs.
TEST(GameRecordTest, ADifferenceInTheStoreOrASaveFileIsNamed) {
    engine::Runtime runtime;
    runtime.prefs().setInt("Coin", 900);
    runtime.prefs().setInt("PickupBought", 1);
    CarPrefData pickup;
    pickup.unlockedSpoiler = {2};
    ASSERT_TRUE(JsonGameDataSaver::Save("Pickup(Clone)Custom", pickup).ok());
    const app::GameRecord first = app::readGameRecord(runtime);
    EXPECT_EQ(first.coins, 900);
    ASSERT_EQ(first.bought.size(), 3u);
    EXPECT_NE(first.bought[1].find("Pickup(Clone) bought"), std::string::npos) << first.bought[1];
    EXPECT_NE(first.bought[1].find("unlockedSpoiler 2"), std::string::npos) << first.bought[1];
    EXPECT_NE(first.bought[0].find("equipped"), std::string::npos) << first.bought[0];
    EXPECT_EQ(app::readGameRecord(runtime).differenceFrom(first), "");

    runtime.prefs().setInt("Coin", 100);
    EXPECT_EQ(app::readGameRecord(runtime).differenceFrom(first), "coins: 100 here, 900 there");
    runtime.prefs().setInt("Coin", 900);
    pickup.unlockedSpoiler.clear();
    ASSERT_TRUE(JsonGameDataSaver::Save("Pickup(Clone)Custom", pickup).ok());
    const std::string lost = app::readGameRecord(runtime).differenceFrom(first);
    EXPECT_EQ(lost.rfind("car 1: ", 0), 0u) << lost;
}

}  // namespace
