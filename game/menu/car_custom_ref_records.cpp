// The buy buttons' record operations and the garage's tuning loaders of a car.
#include "game/menu/car_custom_ref.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/hub/vehicle_tuning.h"
#include "packages/vehicle/vehicle_controller.h"

#include <cstdint>

namespace {

// One row per cosmetic category: its current index and its two places in the record.
struct RecordCategory {
    // Pointers to members, resolved on the car passed to select or buy, so all the categories
    // share those two functions.
    int CarCustomRef::*index;
    std::int32_t CarPrefData::*selected;
    std::vector<std::int32_t> CarPrefData::*bought;
    bool skipsNegative;  // a negative index ("none") is not bought
};
// The last column decides what buy does with an index of -1: this row would append it to
// unlockedWheel, while the kSpoiler row drops it.
constexpr RecordCategory kWheel{&CarCustomRef::tyreIndex, &CarPrefData::selectedWheel, &CarPrefData::unlockedWheel, false};
constexpr RecordCategory kSpoiler{&CarCustomRef::SpoilerIndex, &CarPrefData::selectedSpoiler,
                                  &CarPrefData::unlockedSpoiler, true};
constexpr RecordCategory kCaliper{&CarCustomRef::CaliperColorIndex, &CarPrefData::selectedCaliper,
                                  &CarPrefData::unlockedCaliper, false};
constexpr RecordCategory kWindow{&CarCustomRef::WindowColorIndex, &CarPrefData::selectedWindow,
                                 &CarPrefData::unlockedWindow, false};
// Here -1 is an ordinary state, either the factory colour or a body that shows a texture, so it
// must not enter the bought list.
constexpr RecordCategory kBodyColor{&CarCustomRef::BodyColorIndex, &CarPrefData::selectedBodyColor,
                                    &CarPrefData::unlockedBodyColor, true};
constexpr RecordCategory kBodyTexture{&CarCustomRef::BodyTextureIndex, &CarPrefData::selectedBodyTexture,
                                      &CarPrefData::unlockedBodyTexture, true};
constexpr RecordCategory kHood{&CarCustomRef::HoodStyleIndex, &CarPrefData::selectedHoodStyle,
                               &CarPrefData::unlockedHoodStyle, true};
constexpr RecordCategory kFrontBumper{&CarCustomRef::FrontBumperIndex, &CarPrefData::selectedFrontBumper,
                                      &CarPrefData::unlockedFrontBumper, true};
constexpr RecordCategory kRearBumper{&CarCustomRef::RearBumperIndex, &CarPrefData::selectedRearBumper,
                                     &CarPrefData::unlockedRearBumper, true};
constexpr RecordCategory kWheelTexture{&CarCustomRef::WheelTextureIndex, &CarPrefData::selectedWheelTexture,
                                       &CarPrefData::unlockedWheelTexture, false};
constexpr RecordCategory kRimTexture{&CarCustomRef::RimTextureIndex, &CarPrefData::selectedRimTexture,
                                     &CarPrefData::unlockedRimTexture, false};
constexpr RecordCategory kLight{&CarCustomRef::CarLightIndex, &CarPrefData::selectedLight,
                                &CarPrefData::unlockedCarLight, true};
constexpr RecordCategory kGrill{&CarCustomRef::CarGrillObjectIndex, &CarPrefData::selectedGrillObject,
                                &CarPrefData::unlockedGrillObject, true};

// Stores -1 too, unlike buy, because "none" and the factory colour are valid choices. It does not
// check that the item was bought; that is left to the caller. Only the record in memory changes.
void select(CarCustomRef& car, const RecordCategory& c) { car.PrefDataInstance.*c.selected = car.*c.index; }

// Appends without searching the list, so buying index 2 twice leaves it there twice. The selected
// field is untouched: a bought item becomes the car's choice only through the matching Set method.
void buy(CarCustomRef& car, const RecordCategory& c) {
    const int index = car.*c.index;
    if (c.skipsNegative && index < 0) return;
    (car.PrefDataInstance.*c.bought).push_back(index);
}

}  // namespace

// Each Set and Save pair acts on the index current at the time of the call, so the preview has to
// come first.
void CarCustomRef::SetTyre() { select(*this, kWheel); }
void CarCustomRef::SaveTyre() { buy(*this, kWheel); }
void CarCustomRef::SetSpoiler() { select(*this, kSpoiler); }
void CarCustomRef::SaveSpoiler() { buy(*this, kSpoiler); }
void CarCustomRef::SetCaliper() { select(*this, kCaliper); }
void CarCustomRef::SaveCaliper() { buy(*this, kCaliper); }
void CarCustomRef::SetWindow() { select(*this, kWindow); }
void CarCustomRef::SaveWindow() { buy(*this, kWindow); }
void CarCustomRef::SetBodyColor() {
    select(*this, kBodyColor);
    // LoadCustomizationValues goes by this flag. Left true, the next load would show the stored
    // texture instead of the colour just selected.
    PrefDataInstance.isTexture = false;
}
// Does not select the colour. With colour 1 selected and 4 current, 4 joins the bought list, but
// the next load shows 1 until SetBodyColor is called.
void CarCustomRef::SaveBodyColor() {
    PrefDataInstance.isTexture = false;  // set even when nothing is bought
    buy(*this, kBodyColor);
}
// Meant for when a texture is the current preview: after ChangeBodyColor the index is -1, and that
// is what would be stored. The selected colour stays in the record, unused while the flag is true.
void CarCustomRef::SetBodyTexture() {
    select(*this, kBodyTexture);
    PrefDataInstance.isTexture = true;
}
// As with SaveBodyColor, the flag and the bought list change but selectedBodyTexture does not.
void CarCustomRef::SaveBodyTexture() {
    PrefDataInstance.isTexture = true;  // set even when nothing is bought
    buy(*this, kBodyTexture);
}
void CarCustomRef::SetHoodStyle() { select(*this, kHood); }
void CarCustomRef::SaveHoodStyle() { buy(*this, kHood); }
void CarCustomRef::SetFrontBumper() { select(*this, kFrontBumper); }
void CarCustomRef::SaveFrontBumper() { buy(*this, kFrontBumper); }
void CarCustomRef::SetRearBumper() { select(*this, kRearBumper); }
void CarCustomRef::SaveRearBumper() { buy(*this, kRearBumper); }
void CarCustomRef::SetWheelTexture() { select(*this, kWheelTexture); }
void CarCustomRef::SaveWheelTexture() { buy(*this, kWheelTexture); }
void CarCustomRef::SetRimTexture() { select(*this, kRimTexture); }
void CarCustomRef::SaveRimTexture() { buy(*this, kRimTexture); }
void CarCustomRef::SetCarLight() { select(*this, kLight); }
void CarCustomRef::SaveCarLight() { buy(*this, kLight); }
void CarCustomRef::SetCarGrillObject() { select(*this, kGrill); }
void CarCustomRef::SaveCarGrillObject() { buy(*this, kGrill); }

// The loaders tune the car this component sits on: the garage calls the shown car's component,
// and a call on another lineup car's component can no longer retune the shown one.
CarCustomRef::Vehicle* CarCustomRef::ownVehicle() {
    // Looked up on every call and not kept, so no pointer can outlive the controller.
    auto* vehicle = gameObject().getComponent<Vehicle>();
    // The null is passed on after the warning, so each loader has to test the result before it
    // dereferences it.
    if (!vehicle) Debug::LogWarning("car '" + gameObject().name + "' has no vehicle controller; its tuning is skipped");
    return vehicle;
}

// The stored keys begin with the name of the object carrying the controller. That is this
// component's own object, so each car loads its own values.
void CarCustomRef::LoadCamber() {
    if (auto* v = ownVehicle()) tuning::LoadCamber(*v);
}
void CarCustomRef::LoadSpring() {
    if (auto* v = ownVehicle()) tuning::LoadSpring(*v);
}
void CarCustomRef::LoadPower() {
    if (auto* v = ownVehicle()) tuning::LoadPower(*v);
}
void CarCustomRef::LoadTorque() {
    if (auto* v = ownVehicle()) tuning::LoadTorque(*v);
}
void CarCustomRef::LoadSteering() {
    if (auto* v = ownVehicle()) tuning::LoadSteering(*v);
}
void CarCustomRef::LoadNosPower() {
    if (auto* v = ownVehicle()) tuning::LoadNosPower(*v);
}

// This and the five setters below take the vehicle from the caller and apply the value handed in,
// without reading a stored one. A vehicle that is not live is skipped silently, whereas ownVehicle
// logs a warning.
void CarCustomRef::SetFrontCambers(Vehicle* v, float camberAngle) {
    if (engine::isLive(v)) tuning::SetFrontCambers(*v, camberAngle);
}
void CarCustomRef::SetFrontSuspensionsDistances(Vehicle* v, float distance) {
    if (engine::isLive(v)) tuning::SetFrontSuspensionsDistances(*v, distance);
}
void CarCustomRef::ChangeCarPower(Vehicle* v, float Power) {
    if (engine::isLive(v)) tuning::ChangeCarPower(*v, Power);
}
// The value travels on as the revLimiter parameter of tuning::ChangeCarTorque, so pass a rev limit
// here.
void CarCustomRef::ChangeCarTorque(Vehicle* v, float Torque) {
    if (engine::isLive(v)) tuning::ChangeCarTorque(*v, Torque);
}
void CarCustomRef::ChangeCarSteeringValue(Vehicle* v, float SteeringValue) {
    if (engine::isLive(v)) tuning::ChangeCarSteeringValue(*v, SteeringValue);
}
void CarCustomRef::ChangeCarNosPower(Vehicle* v, float nosPower) {
    if (engine::isLive(v)) tuning::ChangeCarNosPower(*v, nosPower);
}
