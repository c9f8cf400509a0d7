// The garage's upgrade tracks and suspension through the real menu scene: the "+" steps and what
// one purchase pays and stores, the refusals, the spring and camber previews and purchases, and
// the bought tuning on the car the gameplay scene builds.
#include "tests/game/menu/menu_fixture.h"

#include "content/game_content.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/core/text_format.h"
#include "game/hub/game_manager.h"
#include "game/menu/customizatoin.h"
#include "game/menu/grage_manager.h"
#include "game/menu/unlock_manager.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using menutest::shown;
using pkg::vehicle::WheelController;

// SetUp stops short of starting the menu, so a test can first store tuning for the car to read;
// openUpgrades starts it. The flag stored here keeps the first-run grant from replacing the
// balance a test asks for.
class Upgrades : public menutest::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        runtime.prefs().setInt("RewardFirstTime", 1);
    }
    // The balance is stored before the start. The ASSERT at the end returns only from this helper,
    // so a failure here does not stop the calling test.
    void openUpgrades(int coins) {
        runtime.prefs().setInt("Coin", coins);
        startMenu();
        tap("GarageButton");
        tap("UpgradationButton");
        ASSERT_TRUE(shown(menu->upgardationPanel));
    }
    GameObject& shownCar() { return *GrageManager::Instance->currentCar(); }
    // The car is looked up afresh on each call, so this follows whichever car the garage shows at
    // that moment.
    UnlockManager& u() { return *shownCar().getComponent<UnlockManager>(); }
    // Tuning is stored per car under the object's name followed by a suffix, for example
    // Jeep(Clone) and Camber giving Jeep(Clone)Camber.
    std::string key(const char* suffix) { return shownCar().name + suffix; }
    // The fallback of -1000 stands for nothing stored. It has to lie outside the real values, as a
    // camber can be -4 and an index -1.
    float storedFloat(const char* suffix) { return runtime.prefs().getFloat(key(suffix), -1000.0f); }
    int storedInt(const char* suffix) { return runtime.prefs().getInt(key(suffix), -1000); }
    std::vector<WheelController*> wheels() { return pkg::vehicle::VehicleController::activeVehicleWheels(); }
};

// The index starts at -1 and names the last level taken. The first step makes it 0 and asks
// prices[0]; the second makes it 1 and asks prices[0] + prices[1]. Buying stores index 1 with the
// raised value, so the third step owes prices[2] alone.
TEST_F(Upgrades, StepsRaiseTheValueInMemoryAndOnePurchasePaysEveryLevelTakenAndStoresThem) {
    openUpgrades(10000);
    const float start = u().PowerText, step = u().powerIncrementValue;
    const std::vector<int> prices = u().powerPrices;
    EXPECT_FALSE(shown(menu->EngineBuyButton->gameObject())) << "hidden until a step shows it";

    tap("EnginePlusButton");
    EXPECT_FLOAT_EQ(u().PowerText, start + step);
    EXPECT_EQ(u().PowerIndex, 0);
    EXPECT_EQ(menu->EnginePrice->text, std::to_string(prices[0]));
    EXPECT_TRUE(shown(menu->EngineBuyButton->gameObject()));
    EXPECT_EQ(menu->PowerValue->text, general(start + step));
    EXPECT_FLOAT_EQ(menu->PowerFill->fillAmount(), (start + step) / u().maxPower);
    // Steps change only the component in memory; the purchase is what writes to the store.
    EXPECT_EQ(storedInt("power"), -1000) << "a step stores nothing";

    tap("EnginePlusButton");
    EXPECT_EQ(menu->EnginePrice->text, std::to_string(prices[0] + prices[1])) << "both levels taken are to be paid";
    tap("EngineBuyButton");
    EXPECT_EQ(coins(), 10000 - prices[0] - prices[1]);
    EXPECT_FLOAT_EQ(storedFloat("powerValue"), start + 2 * step);
    EXPECT_EQ(storedInt("power"), 1);
    EXPECT_FALSE(shown(menu->EngineBuyButton->gameObject()));
    EXPECT_FALSE(shown(menu->EnginePrice->gameObject()));

    tap("EnginePlusButton");
    EXPECT_EQ(menu->EnginePrice->text, std::to_string(prices[2])) << "after a purchase only the new level is owed";
}

TEST_F(Upgrades, AStepIsRefusedAtTheMaximumAndWhereTheTableHasNoPrice) {
    openUpgrades(0);
    UnlockManager& car = u();
    // The car's own numbers are overwritten so that the limit is met on a known step. The check
    // looks at the value before the step: 95 is below 100, so it rises to 105, and only the next
    // step is refused. The bar would be at 105/100 and is held at 1.
    car.PowerText = 95.0f;
    car.maxPower = 100.0f;
    car.powerIncrementValue = 10.0f;
    menu->ValueIncrementPower();
    EXPECT_FLOAT_EQ(car.PowerText, 105.0f) << "the last step may pass the maximum";
    EXPECT_EQ(menu->PowerValue->text, "105");
    EXPECT_FLOAT_EQ(menu->PowerFill->fillAmount(), 1.0f);
    menu->ValueIncrementPower();
    EXPECT_FLOAT_EQ(car.PowerText, 105.0f);
    EXPECT_EQ(car.PowerIndex, 0);

    // From the last priced level a further step would need an entry past the end of the table, so
    // the value and the index must both stay. This refusal logs a warning, while the one at the
    // maximum does not: the count covers both and is 1.
    car.TorqueIndex = static_cast<int>(car.torquePrices.size()) - 1;  // the last level priced
    const float torque = car.TorqueText;
    menu->ValueIncrementTorque();
    EXPECT_FLOAT_EQ(car.TorqueText, torque);
    EXPECT_EQ(car.TorqueIndex, static_cast<int>(car.torquePrices.size()) - 1);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "the step is refused"), 1u);
}

// Three cases follow one another: buying with no step taken, buying a step that costs more than
// 100 coins, and leaving without having bought. The refused purchase keeps the raised value on
// show but hides the buy button and stores nothing.
TEST_F(Upgrades, ARefusedOrEmptyPurchaseStoresNothingAndLeavingRestoresTheStoredValue) {
    openUpgrades(100);
    const float start = u().SteeringText;
    tap("BottomBarSteeringButton");
    menu->BuySteering();
    EXPECT_EQ(coins(), 100) << "nothing taken, nothing to pay";
    EXPECT_FALSE(shown(menu->notEnoughCoins));

    menu->ValueIncrementSteering();
    menu->BuySteering();
    EXPECT_TRUE(shown(menu->notEnoughCoins));
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(storedInt("steering"), -1000);
    EXPECT_FLOAT_EQ(u().SteeringText, start + u().steeringValueIncrement) << "the raised value stays shown";
    EXPECT_FALSE(shown(menu->SteeringBuyButton->gameObject()));
    back();  // dismisses the notice
    EXPECT_FALSE(shown(menu->notEnoughCoins));
    EXPECT_FLOAT_EQ(u().SteeringText, start + u().steeringValueIncrement);
    // The first back press only closed the notice. This one leaves the upgrades, which drops the
    // unpaid step and puts the index back to -1, meaning no level bought.
    back();
    EXPECT_FLOAT_EQ(u().SteeringText, start);
    EXPECT_EQ(u().SteeringIndex, -1);
}

TEST_F(Upgrades, APurchaseIsStoredWithoutTheCustomisationComponent) {
    openUpgrades(5000);
    // Only the component is destroyed, not its object, and the frame that follows carries it out.
    // The purchase then has to store its level and value without that component's help.
    GameObject::destroy(Customizatoin::Instance.get());
    runtime.step(1.0f / 60.0f);
    ASSERT_FALSE(Customizatoin::Instance);
    menu->ValueNosPower();
    menu->BuyNosPower();
    EXPECT_EQ(storedInt("nos"), 0);
    EXPECT_FLOAT_EQ(storedFloat("nosValue"), u().NosPowerText);
    EXPECT_EQ(menu->NosPowerValue->text, f1(u().NosPowerText)) << "the nitrous value reads with one decimal";
}

TEST_F(Upgrades, TheSlidersPreviewWithinTheirRangesOnEveryWheel) {
    openUpgrades(0);
    tap("BackButton");
    tap("SuspensionButton");
    auto& wide = GameObject::create("TestSlider").addComponent<engine::Slider>();
    // The range is wider than either setting allows, so any limit seen on the wheels comes from
    // the screen's methods and not from the slider.
    wide.setMinValue(-20.0f);
    wide.setMaxValue(20.0f);
    const engine::Ref<engine::Slider> slider = wide;
    Customizatoin& screen = *Customizatoin::Instance;
    // Spring length is held between 0.4214 and 0.6, and camber goes no lower than -10. So 0.3 is
    // too short for a spring but passes as a camber, and -12 is raised to the lower limit of both.
    const struct {
        float value, spring, camber;
    } rows[] = {{0.3f, 0.4214f, 0.3f}, {0.7f, 0.6f, 0.7f}, {-12.0f, 0.4214f, -10.0f}, {0.5f, 0.5f, 0.5f}};
    ASSERT_FALSE(wheels().empty());
    for (const auto& row : rows) {
        // Setting the value without notifying leaves the two direct calls below as the only thing
        // that moves the wheels. Despite their names, the first sets the spring length and the
        // second the camber.
        wide.setValueWithoutNotify(row.value);
        screen.SetFrontSuspensionsSpringForceBySlider(slider);
        screen.SetFrontSuspensionsSpringDamperBySlider(slider);
        for (const WheelController* wheel : wheels()) {
            EXPECT_FLOAT_EQ(wheel->maxSpringLength, row.spring) << row.value;
            EXPECT_FLOAT_EQ(wheel->camber, row.camber) << row.value;
        }
    }
}

// Each purchase takes 100, so 200 coins pay for exactly two, the second bringing the balance to 0.
// Moving a slider previews the setting on the car, and the purchase stores what the car then
// shows.
TEST_F(Upgrades, SpringAndCamberCostAHundredEachAndAreStoredAsTheCarShowsThem) {
    openUpgrades(200);
    back();
    tap("SuspensionButton");
    Customizatoin& screen = *Customizatoin::Instance;
    screen.frontSuspensionDistances->setValue(0.55f);
    screen.frontCamber->setValue(-4.0f);
    tap("frontCamberBuyButton");
    EXPECT_EQ(coins(), 100);
    tap("frontSuspensionDistancesBuyButton");
    EXPECT_EQ(coins(), 0) << "exactly the balance";
    EXPECT_FLOAT_EQ(storedFloat("SuspensionsDistance"), 0.55f);
    EXPECT_FLOAT_EQ(storedFloat("Camber"), -4.0f);

    // The third purchase finds no coins, so the previewed 3 never reaches the store and the paid
    // -4 remains.
    screen.frontCamber->setValue(3.0f);
    tap("frontCamberBuyButton");
    EXPECT_TRUE(shown(menu->notEnoughCoins));
    EXPECT_FLOAT_EQ(storedFloat("Camber"), -4.0f);
}

// Reading the stored settings back onto the sliders previews nothing: the shown car keeps what
// the stored tuning gave it, as the car in play does, even where a slider cannot show it.
TEST_F(Upgrades, TheSlidersShowTheStoredSettingsWithoutChangingTheCar) {
    // These are stored before the menu starts, because the car takes its tuning as it is built. A
    // camber of 15 is past the slider's end at 10: if filling in the slider also ran its preview,
    // the wheels would drop from 15 to 10.
    runtime.prefs().setFloat("Jeep(Clone)Camber", 15.0f);
    runtime.prefs().setFloat("Jeep(Clone)SuspensionsDistance", 0.45f);
    openUpgrades(0);
    ASSERT_FALSE(wheels().empty());
    for (const WheelController* wheel : wheels()) {
        EXPECT_FLOAT_EQ(wheel->camber, 15.0f);
        EXPECT_FLOAT_EQ(wheel->maxSpringLength, 0.45f);
    }
    EXPECT_FLOAT_EQ(Customizatoin::Instance->frontCamber->value(), 10.0f) << "the slider's end";
    EXPECT_FLOAT_EQ(Customizatoin::Instance->frontSuspensionDistances->value(), 0.45f);
}

// The setting to store is taken from the active vehicle's wheels, so they must be looked for
// before any coins are taken. With the car switched off, each purchase logs one warning and the
// 500 coins stay.
TEST_F(Upgrades, ASuspensionPurchaseWithNoWheelsChargesNothing) {
    openUpgrades(500);
    GrageManager::Instance->DisableSelectedCar();  // no active vehicle: nothing to take a setting from
    ASSERT_TRUE(wheels().empty());
    menu->BuyAndApplySpring();
    menu->BuyAndApplyCamber();
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "has no wheels"), 2u);
}

TEST_F(Upgrades, OpenMenuTogglesWhatItIsGiven) {
    openUpgrades(0);
    const engine::Ref<GameObject> panel = GameObject::create("Toggled");
    // A newly created object is active, so the first call switches it off and the second switches
    // it on again.
    Customizatoin::Instance->OpenMenu(panel);
    EXPECT_FALSE(panel->activeSelf());
    Customizatoin::Instance->OpenMenu(panel);
    EXPECT_TRUE(panel->activeSelf());
}

// What the garage sold is what the player drives: the equipped car in the gameplay scene has the
// bought power, spring and camber.
TEST_F(Upgrades, TheGameplaySceneBuildsTheCarWithWhatTheGarageSold) {
    openUpgrades(10000);
    menu->ValueIncrementPower();
    menu->BuyPower();
    const float power = u().PowerText;
    back();
    tap("SuspensionButton");
    Customizatoin::Instance->frontSuspensionDistances->setValue(0.5f);
    Customizatoin::Instance->frontCamber->setValue(2.5f);
    tap("frontSuspensionDistancesBuyButton");
    tap("frontCamberBuyButton");
    // The name is copied because loading the gameplay scene replaces the menu and its cars, and it
    // is needed afterwards to recognise the car.
    const std::string carName = shownCar().name;

    resetHandOverValues();
    ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
    runtime.loadSceneNow(content::kGameplayScene);
    // The hub is read only after half a second of frames, which gives the scene time to build the
    // car and apply its stored tuning.
    runtime.stepFor(0.5f);
    GameManager* hub = GameManager::_instance.get();
    ASSERT_TRUE(hub && hub->vehicle);
    EXPECT_EQ(hub->vehicle->gameObject().name, carName);
    EXPECT_FLOAT_EQ(hub->vehicle->engine.maxPower, power);
    for (const WheelController* wheel : hub->vehicle->gameObject().getComponentsInChildren<WheelController>()) {
        EXPECT_FLOAT_EQ(wheel->maxSpringLength, 0.5f);
        EXPECT_FLOAT_EQ(wheel->camber, 2.5f);
    }
}

}  // namespace
