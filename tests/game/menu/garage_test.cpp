// The garage through the real menu scene: the lineup, showing and browsing cars, the purchase
// and equip states, the car bar, the sub-panels and their back walks, and damaged stored state.
#include "tests/game/menu/menu_fixture.h"

#include "content/car_lineup.h"
#include "engine/core/application.h"
#include "engine/core/file_writer.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/menu/car_button_ref.h"
#include "game/menu/customizatoin.h"
#include "game/menu/grage_manager.h"
#include "game/menu/unlock_manager.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

using menutest::eventCount;
using menutest::shown;

// The helpers go through GrageManager::Instance and the fixture's menu on each call and keep
// nothing themselves. They need a loaded scene, so a test calls startMenu() or openGarage() before
// using them. Stored values that the menu is meant to find at its start are written to
// runtime.prefs() before that call.
class Garage : public menutest::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // Written here so that it is in the store before a test body can call startMenu().
        runtime.prefs().setInt("RewardFirstTime", 1);  // coin figures below are the test's own
    }
    GrageManager& garage() { return *GrageManager::Instance; }
    // The index must lie between 0 and carCount() - 1. The cast turns -1 into a huge index and
    // nothing checks it, so use last() for the final car.
    engine::GameObject& car(int i) { return *garage().PlayerCars[static_cast<std::size_t>(i)]; }
    UnlockManager& unlock(int i) { return *car(i).getComponent<UnlockManager>(); }
    // With three cars this is 2. Tests use it instead of a literal so that they keep working when
    // the lineup grows.
    int last() { return garage().carCount() - 1; }
    // The indices come out in ascending order. Comparing the result with a one-element vector
    // therefore checks two things at once: that car is on, and no other car is.
    std::vector<int> carsOn() {
        std::vector<int> on;
        for (int i = 0; i < garage().carCount(); ++i) {
            if (car(i).activeSelf()) on.push_back(i);
        }
        return on;
    }
    void openGarage() {
        startMenu();
        tap("GarageButton");
    }
    // Reads only the interactable flag. A hidden button can still be clickable by this measure, so
    // visibility is checked separately with shown().
    bool clickable(const engine::Ref<engine::GameObject>& object) { return object->getComponent<engine::Button>()->interactable; }
    // The image is a component on the equip button with a state of its own: the button can be
    // shown while its image is off, which is how a bought but unequipped car looks.
    bool equipImageOn() { return menu->EquipBtn->getComponent<engine::Image>()->enabled(); }
    // A missing key and a stored 0 both read as 0 here. Where the difference matters, a test calls
    // getInt with another default, such as -1.
    int stored(const std::string& key) { return runtime.prefs().getInt(key, 0); }
};

TEST_F(Garage, TheLineupHoldsOneCarPerTemplateAtTheSpotWithOnlyTheEquippedOneOn) {
    startMenu();
    // An assert and not an expect, because the tests in this suite address cars 0, 1 and 2 by
    // number.
    ASSERT_GE(garage().carCount(), 3);
    const engine::GameObject* spot = engine::GameObject::find("CarPosition");
    for (int i = 0; i < garage().carCount(); ++i) {
        EXPECT_EQ(car(i).transform().position(), spot->transform().position()) << i;
        // Compares addresses: the parent has to be the manager's own transform, not merely one at
        // the same place.
        EXPECT_EQ(car(i).transform().parent(), &garage().gameObject().transform()) << i;
        EXPECT_TRUE(car(i).getComponent<engine::RigidBody>()->isKinematic) << "a showroom car stands still";
    }
    EXPECT_EQ(car(0).name, "Jeep(Clone)");
    EXPECT_EQ(carsOn(), std::vector<int>{0});
    EXPECT_EQ(menu->CurCarIndex, 0);
    // Two seconds of game time give a distance counter the chance to run before it is checked.
    runtime.step(2.0f);
    EXPECT_EQ(runtime.prefs().getFloat("JeepCoveredDistance", 0.0f), 0.0f) << "showing a car is not driving it";
}

// Building the lineup switches every car off once: a car with no save file gets its template
// record written, so every car has one from the first start on.
TEST_F(Garage, TheFirstStartWritesASaveFileForEveryCarThatHasNone) {
    startMenu();
    runtime.files().flush();  // the files are written off the game thread
    const std::filesystem::path dir = engine::Application::persistentDataPath();
    for (int i = 0; i < garage().carCount(); ++i) {
        // The object's full name goes into the file name, including the "(Clone)" suffix, so car 0
        // has "Jeep(Clone)Custom.save".
        const std::filesystem::path file = dir / (car(i).name + "Custom.save");
        // This has to stop the test when the file is absent, because the file_size call below
        // throws for a missing file.
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(std::filesystem::file_size(file), 869u) << file;
    }
}

// The equipped state is made of three parts that must agree: the equip button is shown, its label
// is hidden and its image is on. The purchase button and the lock must be gone at the same time.
TEST_F(Garage, AFirstStartShowsFreeCarZeroAsTheEquippedOne) {
    openGarage();
    EXPECT_TRUE(unlock(0).IsUnlocked);
    EXPECT_TRUE(shown(menu->EquipBtn));
    EXPECT_FALSE(shown(menu->EquipTxt)) << "car 0 is the equipped car";
    EXPECT_TRUE(equipImageOn());
    EXPECT_FALSE(shown(menu->PurchaseBtn));
    EXPECT_FALSE(shown(menu->CarLockImage));
    EXPECT_EQ(menu->carNameText->text, "RANGER");
    EXPECT_TRUE(shown(menu->SelectionImagesCars[0]));
    EXPECT_EQ(menu->topBarTitle->text, "GARAGE");
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, ""), 0u);
}

TEST_F(Garage, TheArrowsWrapAroundTheLineup) {
    startMenu();
    // The value -1 stands for the last car in both from and expected. The length of the lineup is
    // known only once the scene runs, so the loop replaces -1 with last().
    struct Row {
        int from;
        const char* arrow;
        int expected;  // -1: the last car
    } rows[] = {
        {0, "CarArrowLeft", -1},  // left of the first is the last
        {-1, "CarArrowRight", 0}, // right of the last is the first
        {0, "CarArrowRight", 1},
        {1, "CarArrowLeft", 0},
    };
    tap("GarageButton");
    for (const Row& row : rows) {
        // Puts the starting car on show directly, so that no row depends on where the previous one
        // ended.
        menu->CarSelection(row.from < 0 ? last() : row.from);
        tap(row.arrow);
        const int expected = row.expected < 0 ? last() : row.expected;
        EXPECT_EQ(menu->CurCarIndex, expected) << row.from << " " << row.arrow;
        EXPECT_EQ(carsOn(), std::vector<int>{expected});
        EXPECT_TRUE(shown(menu->SelectionImagesCars[static_cast<std::size_t>(expected)]));
        // The mark has to leave the old car as well as reach the new one; checking only the new
        // mark would miss a bar that collects marks.
        EXPECT_FALSE(shown(menu->SelectionImagesCars[static_cast<std::size_t>(row.from < 0 ? last() : row.from)]));
    }
}

TEST_F(Garage, TheShownCarsValuesFillTheBarsAgainstItsMaxima) {
    openGarage();
    tap("CarButton1");
    const UnlockManager& u = unlock(1);
    const auto& vehicle = *car(1).getComponent<pkg::vehicle::VehicleController>();
    // No upgrade value is stored in this test, so the shown figure has to come from the vehicle
    // component itself.
    EXPECT_FLOAT_EQ(u.PowerText, vehicle.engine.maxPower) << "nothing stored: the car's own value";
    EXPECT_EQ(menu->PowerValue->text, "150");
    EXPECT_EQ(menu->TorqueValue->text, "5500");
    EXPECT_EQ(menu->SteeringValue->text, "32");
    EXPECT_EQ(menu->NosPowerValue->text, "1.4") << "nitrous with one decimal";
    // A bar's fill is the value divided by the maximum held in the shown car's UnlockManager, so a
    // power of 150 against a maximum of 300 would fill half of it.
    EXPECT_FLOAT_EQ(menu->PowerFill->fillAmount(), 150.0f / u.maxPower);
    EXPECT_FLOAT_EQ(menu->NosPowerFill->fillAmount(), 1.4f / u.maxNosPower);
    EXPECT_EQ(menu->carNameText->text, "HAULER");

    // A maximum of 0 (or less, or not a number) gives an empty bar, not a full one.
    for (float maximum : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // The maximum is changed on the car on show, and the next call has to pick it up. A plain
        // division would give infinity for 0, -30 for -5 and NaN for NaN; all three have to end as
        // a fill of exactly 0.
        unlock(1).maxPower = maximum;
        menu->SetSpecificationValues(150.0f, 5500.0f, 32.0f, 1.4f);
        EXPECT_EQ(menu->PowerFill->fillAmount(), 0.0f) << maximum;
    }
}

TEST_F(Garage, AStoredFlagAboveZeroCountsAsBought) {
    // Each row writes the flag in its own way through a lambda without captures, which converts to
    // a plain function pointer. That lets a row store another type or nothing at all, which a
    // simple int column could not express.
    struct Row {
        const char* what;
        void (*store)(engine::PrefStore&, const std::string&);
        bool bought;
    } rows[] = {
        {"1", [](engine::PrefStore& p, const std::string& k) { p.setInt(k, 1); }, true},
        {"2", [](engine::PrefStore& p, const std::string& k) { p.setInt(k, 2); }, true},
        {"INT_MAX", [](engine::PrefStore& p, const std::string& k) { p.setInt(k, INT_MAX); }, true},
        {"nothing", [](engine::PrefStore&, const std::string&) {}, false},
        {"0", [](engine::PrefStore& p, const std::string& k) { p.setInt(k, 0); }, false},
        {"-1", [](engine::PrefStore& p, const std::string& k) { p.setInt(k, -1); }, false},
        {"INT_MIN", [](engine::PrefStore& p, const std::string& k) { p.setInt(k, INT_MIN); }, false},
        {"the string \"1\"", [](engine::PrefStore& p, const std::string& k) { p.setString(k, "1"); }, false},
        {"the float 1.0", [](engine::PrefStore& p, const std::string& k) { p.setFloat(k, 1.0f); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a runtime of its own, so no purchase or equipped car carries over from the
        // row before. The fixture's menu, tap() and coins() are not used here; the checks go
        // through fresh and UIManager::Instance.
        engine::Runtime fresh;
        content::registerContent(fresh);
        fresh.prefs().setInt("RewardFirstTime", 1);
        fresh.prefs().setInt("Coin", 0);
        // The key comes from the content table because the scene is not loaded yet and there is no
        // UnlockManager to ask. The store has to be filled before loadSceneNow, so that the lineup
        // is built from it.
        row.store(fresh.prefs(), content::carLineup()[1].boughtKey);
        fresh.loadSceneNow(0);
        fresh.step(1.0f / 60.0f);
        UIManager& m = *UIManager::Instance;
        m.GarageBtnFun();
        m.CarSelection(1);
        EXPECT_EQ(shown(m.EquipBtn), row.bought);
        EXPECT_EQ(shown(m.PurchaseBtn), !row.bought);
        EXPECT_EQ(shown(m.CarLockImage), !row.bought);
        EXPECT_EQ(shown(m.PurchaseCoinBar), !row.bought);
        EXPECT_EQ(m.SuspensionButton->getComponent<engine::Button>()->interactable, row.bought);
        m.BuyBtn();  // bought: equips without paying; not bought: refused for want of coins
        // The default of -1 tells a balance still stored as 0 from one that has vanished.
        EXPECT_EQ(fresh.prefs().getInt("Coin", -1), 0) << "no coins change hands";
        // One BuyBtn call covers both outcomes. With a flag of 2 the car is equipped and the
        // number becomes 1; with a flag of -1 the purchase fails on an empty purse and the number
        // stays 0.
        EXPECT_EQ(fresh.prefs().getInt("PlayerCarNumber", 0), row.bought ? 1 : 0);
        EXPECT_EQ(shown(m.notEnoughCoins), !row.bought);
    }
}

TEST_F(Garage, ALockedCarShowsItsPriceAndItsPanelButtonsDoNotRespond) {
    openGarage();
    tap("CarButton2");
    EXPECT_EQ(menu->purchaseTxt->text, std::to_string(unlock(2).price));
    EXPECT_TRUE(shown(menu->CarLockImage));
    EXPECT_TRUE(shown(menu->PurchaseCoinBar));
    EXPECT_FALSE(shown(menu->EquipBtn));
    for (const auto* field : {&menu->CustomizationBtn, &menu->UpgradationButton, &menu->SuspensionButton}) {
        EXPECT_FALSE(clickable(*field)) << (*field)->name;
    }
    // Pressing the buttons shows that the cleared flag really stops a press, and that the garage
    // panel stays in place.
    tap("SuspensionButton");
    tap("UpgradationButton");
    EXPECT_FALSE(shown(menu->suspensionPanel));
    EXPECT_FALSE(shown(menu->upgardationPanel));
    EXPECT_TRUE(shown(menu->GaragePanel));
}

TEST_F(Garage, BuyingWithTheExactPriceLeavesNothingStoresTheFlagAndEquips) {
    openGarage();
    tap("CarButton1");
    const int price = unlock(1).price;
    // The coins are set after the garage has opened and the car is on show, so the purchase has to
    // read the balance when the button is pressed, not one remembered from earlier.
    runtime.prefs().setInt("Coin", price);
    tap("PurchaseBtn");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(stored(unlock(1).PrefValue), 1);
    EXPECT_EQ(stored("PlayerCarNumber"), 1);
    // Buying also equips, and this event marks the equipping. Exactly one is expected, so the
    // purchase must not announce the car twice.
    EXPECT_EQ(eventCount("Selected" + car(1).name), 1u);
    EXPECT_EQ(menu->Cointext->text, "0");
    EXPECT_TRUE(shown(menu->EquipBtn));
    EXPECT_FALSE(shown(menu->EquipTxt)) << "the bought car is the equipped one";
    EXPECT_FALSE(shown(menu->PurchaseBtn));
    // The marks are read from the bar's own button, not from the menu controller, to show that the
    // bar was refreshed by the purchase without being reopened.
    const auto* button1 = menu->BottomBarCarScroller->transform().find("CarButton1")->gameObject().getComponent<CarButtonRef>();
    EXPECT_TRUE(shown(button1->SelectedImage)) << "the bar shows its marks anew";
    EXPECT_FALSE(shown(button1->lockImage));

    menu->BuyBtn();  // the car is bought now: equipped again, nothing paid
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(shown(menu->notEnoughCoins));
}

TEST_F(Garage, APurchaseOneCoinShortChangesNothingButShowsTheNotice) {
    openGarage();
    tap("CarButton1");
    // The largest balance that must still be refused. Together with the exact-price test it fixes
    // the limit: a price of 500 would be refused at 499 and accepted at 500.
    runtime.prefs().setInt("Coin", unlock(1).price - 1);
    tap("PurchaseBtn");
    EXPECT_TRUE(shown(menu->notEnoughCoins));
    EXPECT_EQ(coins(), unlock(1).price - 1);
    EXPECT_EQ(stored(unlock(1).PrefValue), 0);
    EXPECT_EQ(stored("PlayerCarNumber"), 0);
    EXPECT_FALSE(unlock(1).IsUnlocked);
    EXPECT_TRUE(shown(menu->PurchaseBtn));
    EXPECT_EQ(eventCount("Selected" + car(1).name), 0u);
}

TEST_F(Garage, TheEquipLabelShowsOnABoughtCarThatIsNotTheEquippedOne) {
    // The flag is stored before the scene starts, so car 1 counts as bought from the beginning
    // while car 0 is still the equipped one.
    runtime.prefs().setInt(content::carLineup()[1].boughtKey, 1);
    openGarage();
    struct Row {
        int shownCar;
        bool label, image;
    } rows[] = {
        {1, true, false},  // bought, not equipped
        {0, false, true},  // the equipped car
    };
    for (const Row& row : rows) {
        menu->CarSelection(row.shownCar);
        EXPECT_EQ(shown(menu->EquipTxt), row.label) << row.shownCar;
        EXPECT_EQ(equipImageOn(), row.image) << row.shownCar;
    }
    // The loop ends with car 0 on show, and the equip button acts on the shown car, so car 1 has
    // to be selected again first.
    menu->CarSelection(1);
    tap("EquipBtn");
    EXPECT_EQ(stored("PlayerCarNumber"), 1);
    EXPECT_FALSE(shown(menu->EquipTxt));
    // Car 1 has been shown twice by now but equipped once. A count of one proves that showing a
    // car does not raise the event.
    EXPECT_EQ(eventCount("Selected" + car(1).name), 1u);
}

TEST_F(Garage, EquippingALockedCarIsRefused) {
    openGarage();
    menu->CarSelection(2);
    menu->EquipeBtn();  // its button is hidden; a call from elsewhere must not give the car away
    // The store still names car 0, so the refused call has not changed the equipped car.
    EXPECT_EQ(stored("PlayerCarNumber"), 0);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "not bought"), 1u);
}

TEST_F(Garage, TheCarBarKeepsTheShownCarsRealState) {
    openGarage();
    tap("CarButton2");
    // Hiding and showing the panel makes the bar refresh its marks while car 2 stays on show.
    // Marking the equipped car 0 must not switch the buttons over to car 0's state, or a locked
    // car would offer the equip button.
    menu->GaragePanel->setActive(false);
    menu->GaragePanel->setActive(true);  // the bar marks the equipped car 0 again
    EXPECT_TRUE(shown(menu->PurchaseBtn)) << "the locked car on show keeps its price";
    EXPECT_FALSE(shown(menu->EquipBtn));
    const auto* button0 = menu->BottomBarCarScroller->transform().find("CarButton0")->gameObject().getComponent<CarButtonRef>();
    const auto* button2 = menu->BottomBarCarScroller->transform().find("CarButton2")->gameObject().getComponent<CarButtonRef>();
    EXPECT_TRUE(shown(button0->SelectedImage));
    EXPECT_FALSE(shown(button0->lockImage));
    EXPECT_TRUE(shown(button2->lockImage)) << "a car not bought keeps its lock";
}

TEST_F(Garage, BackOnTheMainPanelTheEquippedCarIsShownAgain) {
    openGarage();
    tap("CarButton2");
    back();
    EXPECT_TRUE(shown(menu->MainPanel));
    // Car 2 was only looked at, never equipped, so leaving the garage has to drop it and put the
    // equipped car back.
    EXPECT_EQ(carsOn(), std::vector<int>{0});
    EXPECT_EQ(menu->CurCarIndex, 0);
    tap("GarageButton");
    EXPECT_EQ(menu->carNameText->text, "RANGER");
}

TEST_F(Garage, AStoredCarNumberOutsideTheLineupShowsCarZeroAndIsKept) {
    // The number 3 lies outside the lineup only while there are exactly three cars. When a car is
    // added, that row has to move up with it.
    struct Row {
        const char* what;
        void (*store)(engine::PrefStore&);
        int readBack;  // what "PlayerCarNumber" still reads afterwards
    } rows[] = {
        {"-1", [](engine::PrefStore& p) { p.setInt("PlayerCarNumber", -1); }, -1},
        {"one past the last", [](engine::PrefStore& p) { p.setInt("PlayerCarNumber", 3); }, 3},
        {"INT_MAX", [](engine::PrefStore& p) { p.setInt("PlayerCarNumber", INT_MAX); }, INT_MAX},
        {"INT_MIN", [](engine::PrefStore& p) { p.setInt("PlayerCarNumber", INT_MIN); }, INT_MIN},
        {"a string", [](engine::PrefStore& p) { p.setString("PlayerCarNumber", "2"); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A runtime of its own for each row keeps the stored number and the warnings counted below
        // apart from those of the other rows.
        engine::Runtime fresh;
        content::registerContent(fresh);
        fresh.prefs().setInt("RewardFirstTime", 1);
        row.store(fresh.prefs());
        fresh.loadSceneNow(0);
        fresh.step(1.0f / 60.0f);
        UIManager& m = *UIManager::Instance;
        GrageManager& g = *GrageManager::Instance;
        EXPECT_EQ(m.CurCarIndex, 0);
        EXPECT_TRUE(g.PlayerCars[0]->activeSelf());
        m.GarageBtnFun();
        m.ReturnToMainPanel();  // ShowCar reads the stored number again
        m.GarageBtnFun();
        // One step left and one step right cancel out: from car 0 to the last car and back to 0.
        // The arrows must therefore count from the car on show; counting from a stored INT_MAX
        // would end somewhere else.
        m.CarSelectionArrow(-1);
        m.CarSelectionArrow(+1);
        EXPECT_EQ(m.CurCarIndex, 0);
        EXPECT_TRUE(shown(m.EquipBtn));
        // A number of the wrong kind reads as 0, which is car 0 itself.
        const bool outside = row.readBack != 0;
        EXPECT_EQ(shown(m.EquipTxt), outside) << "car 0 is shown, and equipped only when the store says 0";
        EXPECT_EQ(fresh.prefs().getInt("PlayerCarNumber", 0), row.readBack) << "the store is not rewritten";
        EXPECT_EQ(fresh.prefs().getInt("Coin", 0), 0);
        // Compared as "at least one", because the number is read several times on this path and
        // each read may warn. The row with the string must give no such warning.
        EXPECT_EQ(fresh.log().count(engine::LogLevel::Warning, "is not in the lineup") > 0, outside);
    }
}

TEST_F(Garage, StoredUpgradeLevelsAreHeldWithinTheirPriceTable) {
    // Levels count from 0 and -1 means none, so the highest level is one less than the number of
    // prices. With five prices the range is -1 to 4, and a stored 5 or INT_MAX is held at 4.
    const int table = static_cast<int>(content::carLineup()[0].power.prices.size());
    struct Row {
        int stored;
        int expected;
    } rows[] = {
        {-1, -1},                // nothing bought
        {0, 0},                  // first level bought
        {table - 1, table - 1},  // every level bought
        {table, table - 1},      // from a longer table: held at the last level, never offered again
        {INT_MAX, table - 1},
        {-2, -1},
        {INT_MIN, -1},
    };
    startMenu();
    const std::string name = car(0).name;
    for (const Row& row : rows) {
        runtime.prefs().setInt(name + "power", row.stored);
        // The same expected level is used for nitrous as for power, so the test relies on car 0's
        // nitrous price table being as long as its power table.
        runtime.prefs().setInt(name + "nos", row.stored);
        // Reads the store again for the cars already built, so each row can be tried without
        // restarting the scene.
        garage().LoadPrefValues();
        EXPECT_EQ(unlock(0).PowerIndex, row.expected) << row.stored;
        EXPECT_EQ(unlock(0).NosIndex, row.expected) << row.stored;
        EXPECT_EQ(unlock(0).TorqueIndex, -1) << "nothing stored";
    }
    runtime.prefs().setString(name + "steering", "3");
    garage().LoadPrefValues();
    EXPECT_EQ(unlock(0).SteeringIndex, -1) << "a level of the wrong kind reads as none";
}

TEST_F(Garage, AStoredValueThatIsNotANumberShowsTheCarsOwnValue) {
    startMenu();
    const std::string name = car(0).name;
    // One value is NaN and the other infinite, because a check that catches only NaN would let
    // infinity through.
    runtime.prefs().setFloat(name + "powerValue", std::numeric_limits<float>::quiet_NaN());
    runtime.prefs().setFloat(name + "steeringValue", std::numeric_limits<float>::infinity());
    tap("GarageButton");
    const auto& vehicle = *car(0).getComponent<pkg::vehicle::VehicleController>();
    EXPECT_TRUE(std::isfinite(unlock(0).PowerText));
    EXPECT_TRUE(std::isfinite(unlock(0).SteeringText));
    EXPECT_EQ(menu->SteeringValue->text, "36");
    // The vehicle is checked as well as the displayed figure, since a NaN that reached the engine
    // would spread through every calculation made with it.
    EXPECT_TRUE(std::isfinite(vehicle.engine.maxPower));
}

TEST_F(Garage, LeavingTheUpgradePanelRestoresTheStoredValueAndLevel) {
    startMenu();
    const std::string name = car(0).name;
    runtime.prefs().setFloat(name + "powerValue", 125.0f);
    runtime.prefs().setInt(name + "power", 0);
    tap("GarageButton");
    tap("UpgradationButton");
    // What a "+" step does in memory: one step up, not bought.
    UnlockManager& u = unlock(0);
    // Memory now runs ahead of the store: the level is 1 while 0 is stored, and the power is one
    // increment above the stored 125. Going back has to bring both down again, or an unpaid step
    // would remain on the car.
    u.PowerText += u.powerIncrementValue;
    u.PowerIndex += 1;
    back();
    EXPECT_FLOAT_EQ(u.PowerText, 125.0f);
    EXPECT_EQ(u.PowerIndex, 0);
    EXPECT_EQ(menu->PowerValue->text, "125");
    EXPECT_FLOAT_EQ(menu->PowerFill->fillAmount(), 125.0f / u.maxPower);
    // The value bars, the car bar and the equip button give way to the upgrade panel, so leaving
    // it has to bring them back.
    EXPECT_TRUE(shown(menu->carValuesChanging));
    EXPECT_TRUE(shown(menu->BottomBarCarScroller));
    EXPECT_TRUE(shown(menu->EquipBtn));
}

TEST_F(Garage, TheUpgradePanelReopensTheTabLastOpened) {
    openGarage();
    // True only if the named slot and its mark are shown and all other slots and marks are hidden.
    // Slots and marks are matched by index, so the two lists must keep the same order. The name
    // has to be that of an existing slot.
    const auto tabShown = [&](const char* name) {
        for (std::size_t i = 0; i < menu->UpgardationPanelsSlots.size(); ++i) {
            const bool chosen = menu->UpgardationPanelsSlots[i]->name == name;
            if (shown(menu->UpgardationPanelsSlots[i]) != chosen) return false;
            if (shown(menu->SelectionImagesUpgrade[i]) != chosen) return false;
        }
        return true;
    };
    tap("UpgradationButton");
    EXPECT_TRUE(tabShown("BottomBarPower")) << "nothing stored";
    EXPECT_FALSE(shown(menu->carValuesChanging));
    EXPECT_FALSE(shown(menu->EquipBtn));
    EXPECT_EQ(menu->topBarTitle->text, "UPGRADATION");
    tap("BottomBarNosButton");
    EXPECT_TRUE(tabShown("BottomBarNos"));
    // Goes through the garage before opening the panel again, so the tab has to come from the
    // stored name and not from a panel that was never closed.
    back();
    tap("UpgradationButton");
    EXPECT_TRUE(tabShown("BottomBarNos"));
    EXPECT_EQ(runtime.prefs().getString("ActiveUpgradationPanelName", ""), "BottomBarNos");
}

TEST_F(Garage, TheCosmeticTabsShowOneTabAndItsMarkAndRememberIt) {
    openGarage();
    // Called directly, without opening the customization panel in this test. The checks below
    // therefore read each tab's own activeSelf flag.
    menu->ActiveCustomzationPanel("WindowChaningPanel");
    for (std::size_t i = 0; i < menu->customizationPanels.size(); ++i) {
        const bool chosen = menu->customizationPanels[i]->name == "WindowChaningPanel";
        EXPECT_EQ(menu->customizationPanels[i]->activeSelf(), chosen) << i;
        EXPECT_EQ(menu->selectionImagesCustomize[i]->activeSelf(), chosen) << i;
    }
    EXPECT_EQ(runtime.prefs().getString("ActiveCustomizationPanelName", ""), "WindowChaningPanel");
    menu->DeactivateCustomizePanel();
    for (const auto& tab : menu->customizationPanels) EXPECT_FALSE(tab->activeSelf());
}

// Each walk step: what to do, then the screen shown and the one handler a back press runs.
struct WalkStep {
    const char* tapName;  // null: the back button
    // This and the handler are pointers to members, not objects, because the walks are built
    // before any menu is started and each walk starts the menu again. They are resolved against
    // the current menu at each step.
    engine::Ref<engine::GameObject> UIManager::*screen;
    void (UIManager::*handler)();
    const char* title;
};

TEST_F(Garage, TheBackWalksOfTheSubPanelsLeaveOneHandlerAtEachStep) {
    const std::vector<WalkStep> walks[] = {
        {{"GarageButton", &UIManager::GaragePanel, &UIManager::ReturnToMainPanel, "GARAGE"},
         {"UpgradationButton", &UIManager::upgardationPanel, &UIManager::UpgradationBack, "UPGRADATION"},
         {nullptr, &UIManager::GaragePanel, &UIManager::ReturnToMainPanel, "GARAGE"},
         {nullptr, &UIManager::MainPanel, &UIManager::MainMenuBack, "MAIN MENU"}},
        {{"GarageButton", &UIManager::GaragePanel, &UIManager::ReturnToMainPanel, "GARAGE"},
         {"SuspensionButton", &UIManager::suspensionPanel, &UIManager::SusPensionPanelBack, "SUSPENSION"},
         {nullptr, &UIManager::GaragePanel, &UIManager::ReturnToMainPanel, "GARAGE"},
         {nullptr, &UIManager::MainPanel, &UIManager::MainMenuBack, "MAIN MENU"}},
    };
    for (const auto& walk : walks) {
        // Starting the menu again gives each walk the main panel as its beginning, whatever the
        // previous walk left behind.
        startMenu();
        for (const WalkStep& step : walk) {
            SCOPED_TRACE(step.tapName ? step.tapName : "back");
            if (step.tapName) {
                tap(step.tapName);
            } else {
                back();
            }
            EXPECT_TRUE(shown(menu->*step.screen));
            // The count and the handler are checked together. Holding the right handler is not
            // enough: one left over from the panel just closed would make a single back press run
            // two of them.
            EXPECT_EQ(events().count(), 1u);
            EXPECT_TRUE(events().holds(*menu, step.handler));
            EXPECT_EQ(menu->topBarTitle->text, step.title);
        }
        EXPECT_FALSE(shown(menu->suspensionPanel));
        // The last back press only returns to the main panel. Asking whether to leave the game
        // would take another one.
        EXPECT_FALSE(shown(menu->exitGamePanel));
    }
    // The cosmetic panel's back: the panel and its tabs close, the garage returns.
    startMenu();
    tap("GarageButton");
    // The switch to the cosmetic panel is made by hand, so what follows tests CustomizationBack
    // alone and not the way in.
    menu->GaragePanel->setActive(false);
    menu->CustomizationPanel->setActive(true);
    menu->ActiveCustomzationPanel("BodyTextureChaningPanel");
    menu->CustomizationBack();
    EXPECT_FALSE(shown(menu->CustomizationPanel));
    EXPECT_TRUE(shown(menu->GaragePanel));
    for (const auto& tab : menu->customizationPanels) EXPECT_FALSE(tab->activeSelf());
    EXPECT_EQ(events().count(), 1u);
    EXPECT_TRUE(events().holds(*menu, &UIManager::ReturnToMainPanel));
}

// The upgrade panel stays on the garage panel, so while it shows, the entries to the other
// sub-panels are gone; leaving it brings all three back, still clickable for a bought car.
TEST_F(Garage, WhileTheUpgradePanelShowsNoOtherSubPanelCanBeOpened) {
    // Pointers to members make each loop read the field the menu holds at that moment.
    engine::Ref<engine::GameObject> UIManager::*const entries[] = {&UIManager::CustomizationBtn, &UIManager::SuspensionButton,
                                                                   &UIManager::UpgradationButton};
    openGarage();
    tap("UpgradationButton");
    for (auto entry : entries) EXPECT_FALSE(shown(menu->*entry)) << (menu->*entry)->name;
    back();
    for (auto entry : entries) {
        EXPECT_TRUE(shown(menu->*entry)) << (menu->*entry)->name;
        EXPECT_TRUE(clickable(menu->*entry)) << (menu->*entry)->name;
    }
    EXPECT_TRUE(shown(menu->BottomBarCarScroller));
    EXPECT_FALSE(shown(menu->upgardationPanel));

    // Scene data without one of the entries: a warning each way, the others still hidden and back.
    const engine::Ref<engine::GameObject> suspension = menu->SuspensionButton;
    // Only the controller's reference is cleared. The copy above keeps the button within the
    // test's reach, so its state can still be checked.
    menu->SuspensionButton.reset();
    tap("UpgradationButton");
    EXPECT_FALSE(shown(menu->CustomizationBtn));
    EXPECT_TRUE(shown(suspension)) << "no longer the controller's to hide";
    back();
    EXPECT_TRUE(shown(menu->CustomizationBtn));
    // One warning comes from hiding the entries and one from bringing them back.
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "UIManager: SuspensionButton is not set"), 2u);
}

TEST_F(Garage, LeavingTheSuspensionPanelUndoesTheSliderPreviewOnTheCar) {
    openGarage();
    const std::string name = car(0).name;
    // Stored before the panel opens, so there is a known value to return to that differs from the
    // preview of -7.
    runtime.prefs().setFloat(name + "Camber", 4.0f);
    tap("SuspensionButton");
    Customizatoin& tuning = *Customizatoin::Instance;
    auto wheels = garage().GetActiveVehicleWheels();
    // Without wheels the loops below would run zero times and the test would pass without checking
    // anything.
    ASSERT_FALSE(wheels.empty());
    for (auto* wheel : wheels) wheel->camber = -7.0f;  // a slider preview, not bought
    back();
    // The wheels and the sliders are checked separately: restoring only one of them would leave
    // the panel showing a value the car does not have.
    for (auto* wheel : garage().GetActiveVehicleWheels()) EXPECT_FLOAT_EQ(wheel->camber, 4.0f);
    EXPECT_FLOAT_EQ(tuning.frontCamber->value(), 4.0f);
    EXPECT_FLOAT_EQ(tuning.frontSuspensionDistances->value(), 0.4214f) << "nothing stored: the spring default";
}

TEST_F(Garage, EveryLineupEntryHasPricesForEveryStepItsTracksCanTake) {
    startMenu();
    for (int i = 0; i < garage().carCount(); ++i) {
        const UnlockManager& u = unlock(i);
        // A track begins at the car's own value, since nothing is stored here, and climbs in fixed
        // steps towards its maximum. There has to be a price for each of those steps.
        struct Track {
            float start, maximum, step;
            std::size_t prices;
        } tracks[] = {
            {u.PowerText, u.maxPower, u.powerIncrementValue, u.powerPrices.size()},
            {u.TorqueText, u.maxTorque, u.torqueValueIncrement, u.torquePrices.size()},
            {u.SteeringText, u.maxSteeringValue, u.steeringValueIncrement, u.steeringPrices.size()},
            {u.NosPowerText, u.maxNosPower, u.nosPowerIncrement, u.nosPrices.size()},
        };
        for (const Track& t : tracks) {
            // This must stop the test: with a step of 0 or less the counting loop below would not
            // reach the maximum.
            ASSERT_GT(t.step, 0.0f) << i;
            std::size_t steps = 0;
            // The last step counts even if it goes past the maximum. From 150 towards 200 in steps
            // of 20 the loop sees 150, 170 and 190, so three prices are needed.
            for (float v = t.start; v < t.maximum; v += t.step) ++steps;  // as "+" counts them
            EXPECT_LE(steps, t.prices) << "car " << i;
            // Start and maximum must differ, or the track would have no step to sell and the price
            // check above would pass with an empty table.
            EXPECT_GT(t.maximum, t.start) << "car " << i;
        }
        EXPECT_FALSE(u.PrefValue.empty()) << i;
        // Each car is compared with those before it, which covers every pair once. If two cars
        // shared a key, buying one would unlock the other as well.
        for (int j = 0; j < i; ++j) EXPECT_NE(u.PrefValue, unlock(j).PrefValue) << "one key per car";
    }
    EXPECT_TRUE(unlock(0).IsUnlocked) << "car 0 is free";
}

}  // namespace
