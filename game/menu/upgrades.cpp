// The garage's upgrades and suspension: the four tracks' "+" steps and purchases on the menu
// controller, the spring and camber sliders and every store on Customizatoin. All act on the
// current garage car; a purchase pays through the wallet and stores under the car's name.

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/scene_refs.h"
#include "game/menu/customizatoin.h"
#include "game/menu/garage_store.h"
#include "game/menu/grage_manager.h"
#include "game/menu/ui_manager.h"
#include "game/menu/unlock_manager.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

using pkg::vehicle::WheelController;

namespace {

// One upgrade track: where its working value and level live on the car, how the garage shows
// it, and the keys it is stored under after the car's name.
struct Track {
    // Appears only in the log line that refuses a step; no key is built from it.
    const char* name;
    // This and the next five fields are pointers to members, so the functions below serve any
    // track once given a car's UnlockManager and the menu. The working value is a number, although
    // the members bound to it end in Text.
    float UnlockManager::*value;
    float UnlockManager::*maximum;
    float UnlockManager::*step;
    // prices[k] is the cost of going from level k - 1 to level k. The list's length also caps the
    // level, because a step without a price is refused.
    std::vector<int> UnlockManager::*prices;
    int UnlockManager::*level;
    engine::Ref<engine::Text> UIManager::*priceText;
    engine::Ref<engine::Button> UIManager::*buyButton;
    // Both keys are appended to the car's name with no separator, and together they name the
    // stored entry. Changing either string cuts the track off from what was stored under the old
    // one.
    const char* valueKey;
    const char* levelKey;
};

const Track kPower{"power", &UnlockManager::PowerText, &UnlockManager::maxPower, &UnlockManager::powerIncrementValue,
                   &UnlockManager::powerPrices, &UnlockManager::PowerIndex, &UIManager::EnginePrice,
                   &UIManager::EngineBuyButton, "powerValue", "power"};
const Track kTorque{"torque", &UnlockManager::TorqueText, &UnlockManager::maxTorque, &UnlockManager::torqueValueIncrement,
                    &UnlockManager::torquePrices, &UnlockManager::TorqueIndex, &UIManager::TorquePrice,
                    &UIManager::TorqueBuyButton, "torqueValue", "torque"};
const Track kSteering{"steering", &UnlockManager::SteeringText, &UnlockManager::maxSteeringValue,
                      &UnlockManager::steeringValueIncrement, &UnlockManager::steeringPrices, &UnlockManager::SteeringIndex,
                      &UIManager::SteeringPrice, &UIManager::SteeringBuyButton, "steeringValue", "steering"};
const Track kNos{"nitrous", &UnlockManager::NosPowerText, &UnlockManager::maxNosPower, &UnlockManager::nosPowerIncrement,
                 &UnlockManager::nosPrices, &UnlockManager::NosIndex, &UIManager::NosPrice, &UIManager::NosBuyButton,
                 "nosValue", "nos"};
// For work that covers the whole set, such as hiding every price and buy button; a new track has
// to be added here as well.
const Track* const kTracks[] = {&kPower, &kTorque, &kSteering, &kNos};

// Returns null, after a warning, both when there is no garage and when the garage shows no car, so
// callers test one pointer.
engine::GameObject* currentCar() {
    const GrageManager* garage = GrageManager::Instance.get();
    engine::GameObject* car = garage ? garage->currentCar() : nullptr;
    if (!car) Debug::LogWarning("upgrades: no garage car is shown");
    return car;
}

// Passes a missing car through as a missing UnlockManager. A non-null result therefore proves that
// the car exists too, which is why the callers below dereference the car after testing only this.
UnlockManager* unlockOf(engine::GameObject* car) { return car ? car->getComponent<UnlockManager>() : nullptr; }

void setShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}
void setShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->gameObject().setActive(shown);
}

// The levels taken since the last purchase are (stored level, working level]; together they cost
// the sum of their prices, held within the 32-bit range.
int pendingPrice(const engine::GameObject& car, const UnlockManager& u, const Track& t) {
    const std::vector<int>& prices = u.*t.prices;
    const int bought = storedLevel(car.name + t.levelKey, prices);
    // The working level is held to the last index that has a price, so the loop can't read past
    // the list. For an empty list the limit is -1.
    const int shown = std::min(u.*t.level, static_cast<int>(prices.size()) - 1);
    // Summed in 64 bits so that several large prices can't overflow before the clamp. With prices
    // {0, 100, 200, 300}, stored level 1 and working level 3, the loop adds entries 2 and 3 and
    // gives 500. A negative sum becomes 0.
    std::int64_t sum = 0;
    for (int k = bought + 1; k <= shown; ++k) sum += prices[static_cast<std::size_t>(k)];
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

// Compares levels, not prices, so a level that costs 0 still counts as pending and can be stored
// by a purchase.
bool hasPending(const engine::GameObject& car, const UnlockManager& u, const Track& t) {
    return u.*t.level > storedLevel(car.name + t.levelKey, u.*t.prices);
}

// The value is stored beside its level, not worked out from it, so the two must be written
// together to stay in step.
void saveTrack(const engine::GameObject& car, const UnlockManager& u, const Track& t) {
    Prefs::setFloat(car.name + t.valueKey, u.*t.value);
    Prefs::setInt(car.name + t.levelKey, u.*t.level);
}

void saveTrackOfCurrentCar(const Track& t) {
    engine::GameObject* car = currentCar();
    if (const UnlockManager* u = unlockOf(car)) saveTrack(*car, *u, t);
}

// Stores every wheel's value under one key, in wheel order: the last wheel's is the one kept.
void saveWheels(const char* suffix, float WheelController::*field) {
    engine::GameObject* car = currentCar();
    if (!car) return;
    for (const WheelController* wheel : pkg::vehicle::VehicleController::activeVehicleWheels()) {
        // The sliders on Customizatoin give all the wheels the same value, so after either of them
        // the repeated overwriting loses nothing.
        Prefs::setFloat(car->name + suffix, wheel->*field);
    }
}

}  // namespace

// --- The menu controller's upgrade panel -------------------------------------------------------

namespace {

// Raises the working value and level by one step. Nothing is charged or stored here: the step
// stays pending until buyTrack pays for it, and further steps add to the same bill.
void stepTrack(UIManager& menu, const Track& t, void (UIManager::*showPrice)(), void (UIManager::*showBuy)()) {
    engine::GameObject* car = currentCar();
    UnlockManager* u = unlockOf(car);
    // The negated comparison also stops a value that is not a number, which a plain "at or above
    // the maximum" test would let through.
    if (!u || !(u->*t.value < u->*t.maximum)) return;
    const int next = u->*t.level + 1;
    // A level is taken only if it has a price, since pendingPrice could not charge for it
    // otherwise. With four prices, level 3 is the last one and a step to 4 stops here with the
    // value unchanged.
    if (next < 0 || next >= static_cast<int>((u->*t.prices).size())) {
        Debug::LogWarning("upgrades: " + car->name + " has no price for " + t.name + " level " + std::to_string(next) +
                          "; the step is refused");
        return;
    }
    u->*t.value += u->*t.step;
    menu.LoadFillImageValues();  // the raised value's text and bar, as the garage shows them
    // Must come before the price is shown, because pendingPrice reads the working level. From
    // stored level 0, the first step shows prices[1] and the second prices[1] + prices[2].
    u->*t.level = next;
    (menu.*showPrice)();
    (menu.*showBuy)();
}

// Shows the total of the pending levels, not the price of the latest step. Without a car or a
// bound text the old figure stays.
void showPrice(UIManager& menu, const Track& t) {
    engine::GameObject* car = currentCar();
    const UnlockManager* u = unlockOf(car);
    if (const auto& text = menu.*t.priceText; text && u) text->text = std::to_string(pendingPrice(*car, *u, t));
}

void showBuy(UIManager& menu, const Track& t) {
    setShown(menu.*t.buyButton, true);
    setShown(menu.*t.priceText, true);
    menu.PlayButtonClickSoundGarage();
}

// Pays for all pending levels of the track at once; there is no way to buy only some of them.
void buyTrack(UIManager& menu, const Track& t) {
    engine::GameObject* car = currentCar();
    const UnlockManager* u = unlockOf(car);
    // Nothing taken since the last purchase: nothing to pay for.
    if (!u || !hasPending(*car, *u, t)) return;
    // The track is stored only when DetectMoney answers true. Otherwise the working level stays
    // above the stored one, so the same levels are still pending at the next try. After a store
    // the two match and another press is not charged.
    if (menu.DetectMoney(pendingPrice(*car, *u, t))) saveTrack(*car, *u, t);
    // Hidden whether or not the payment went through; the next step shows both again.
    setShown(menu.*t.buyButton, false);
    setShown(menu.*t.priceText, false);
    menu.PlayButtonClickSoundBuyButton();
}

// A suspension setting needs wheels to take it from; without them nothing is charged.
void buySuspension(UIManager& menu, const char* suffix, float WheelController::*field) {
    // Checked before DetectMoney, because saveWheels writes nothing without a car or wheels and
    // the charge would then buy nothing. The price is one flat amount, whatever the setting.
    if (!currentCar() || pkg::vehicle::VehicleController::activeVehicleWheels().empty()) {
        Debug::LogWarning(std::string("upgrades: the shown car has no wheels; its ") + suffix + " is not sold");
    } else if (menu.DetectMoney(UIManager::kSuspensionPrice)) {
        saveWheels(suffix, field);
    }
    menu.PlayButtonClickSoundBuyButton();
}

}  // namespace

// The public handlers only bind a track to the shared functions. The price and buy handlers are
// passed on as members, so a step calls the same ones that can be called on their own.
void UIManager::ValueIncrementPower() { stepTrack(*this, kPower, &UIManager::LoadPricesPower, &UIManager::BuyButtonPower); }
void UIManager::ValueIncrementTorque() { stepTrack(*this, kTorque, &UIManager::LoadPricesTorque, &UIManager::BuyButtonTorque); }
void UIManager::ValueIncrementSteering() {
    stepTrack(*this, kSteering, &UIManager::LoadPricesSteering, &UIManager::BuyButtonSteering);
}
void UIManager::ValueNosPower() { stepTrack(*this, kNos, &UIManager::LoadPricesNos, &UIManager::BuyButtonNos); }

void UIManager::LoadPricesPower() { showPrice(*this, kPower); }
void UIManager::LoadPricesTorque() { showPrice(*this, kTorque); }
void UIManager::LoadPricesSteering() { showPrice(*this, kSteering); }
void UIManager::LoadPricesNos() { showPrice(*this, kNos); }

void UIManager::BuyButtonPower() { showBuy(*this, kPower); }
void UIManager::BuyButtonTorque() { showBuy(*this, kTorque); }
void UIManager::BuyButtonSteering() { showBuy(*this, kSteering); }
void UIManager::BuyButtonNos() { showBuy(*this, kNos); }

void UIManager::BuyPower() { buyTrack(*this, kPower); }
void UIManager::BuyTorque() { buyTrack(*this, kTorque); }
void UIManager::BuySteering() { buyTrack(*this, kSteering); }
void UIManager::BuyNosPower() { buyTrack(*this, kNos); }

// Changes only what is shown: pending levels and raised values stay on the car.
void UIManager::DeactivePricesAndBuyButton() {
    for (const Track* t : kTracks) {
        setShown(this->*t->buyButton, false);
        setShown(this->*t->priceText, false);
    }
}

// The suffixes must match those of SaveSpring and SaveCamber below, which write the same entries
// without a charge.
void UIManager::BuyAndApplySpring() { buySuspension(*this, "SuspensionsDistance", &WheelController::maxSpringLength); }
void UIManager::BuyAndApplyCamber() { buySuspension(*this, "Camber", &WheelController::camber); }

// --- Customizatoin: the suspension sliders and the stores ----------------------------------------

void Customizatoin::SetFrontSuspensionsSpringForceBySlider(const engine::Ref<engine::Slider>& slider) {
    if (!slider) return;
    // A slider outside the range is pulled to its nearer end: 0.3 gives 0.4214 and 0.7 gives 0.6.
    // The wheels change at once, and nothing is stored until a save or a purchase.
    const float length = std::clamp(slider->value(), 0.4214f, 0.6f);
    for (WheelController* wheel : GetActiveVehicleWheels()) wheel->maxSpringLength = length;
}

// Sets the wheels' camber, not a damper, and holds it between -10 and 10.
void Customizatoin::SetFrontSuspensionsSpringDamperBySlider(const engine::Ref<engine::Slider>& slider) {
    if (!slider) return;
    const float camber = std::clamp(slider->value(), -10.0f, 10.0f);
    for (WheelController* wheel : GetActiveVehicleWheels()) wheel->camber = camber;
}

void Customizatoin::SaveSpring() { saveWheels("SuspensionsDistance", &WheelController::maxSpringLength); }
void Customizatoin::SaveCamber() { saveWheels("Camber", &WheelController::camber); }
void Customizatoin::SavePower() { saveTrackOfCurrentCar(kPower); }
void Customizatoin::SaveTorque() { saveTrackOfCurrentCar(kTorque); }
void Customizatoin::SaveSteering() { saveTrackOfCurrentCar(kSteering); }
void Customizatoin::SaveNosPower() { saveTrackOfCurrentCar(kNos); }

std::vector<WheelController*> Customizatoin::GetActiveVehicleWheels() const {
    return pkg::vehicle::VehicleController::activeVehicleWheels();
}

// A toggle: a menu that is showing is closed, and a hidden one is opened.
void Customizatoin::OpenMenu(const engine::Ref<engine::GameObject>& activeMenu) { setActive(activeMenu, !shownInScene(activeMenu)); }
