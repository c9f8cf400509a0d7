/*
 * Describes each cosmetic category as a constant row of pointers to members, so a single routine
 * can open, step, pick or buy in whichever category it is handed. The rows hold no state of their
 * own: a caller applies them to the live screen, menu, car and the car's record at the moment of
 * use. The two functions at the end find the car and an item's button, and both can return null,
 * which callers must check. In a purchase the index reaches the car first, through change or
 * current, because select and buy take no argument.
 */
#pragma once
// The thirteen cosmetic categories as the customisation screen and its buy buttons see them: the
// item buttons, the buy-button object, the car's current index and price, the record's choice
// and bought list, and the car's preview and record operations. Only the screen's own files
// include this.

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/core/car_pref_data.h"
#include "game/menu/car_custom_ref.h"
#include "game/menu/customizatoin.h"
#include "game/menu/ui_manager.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A forward declaration is enough for returning a pointer; code that reads the button's fields
// includes ui_button_ref.h itself.
class UIButtonRef;

namespace cosmetics {

using Object = engine::Ref<engine::GameObject>;
using Buttons = std::vector<Object>;

// The rows are filled by position, so field order matters. Neighbours of one type, such as current
// and price or select and buy, would swap without a compile error. Test buyButton and change for
// null before applying them, since using a null member pointer is undefined.
struct Category {
    std::string_view name;
    Buttons Customizatoin::*buttons;
    Object UIManager::*buyButton;  // null: the category has no buy-button object
    int CarCustomRef::*current;
    int CarCustomRef::*price;
    std::int32_t CarPrefData::*selected;
    std::vector<std::int32_t> CarPrefData::*bought;
    void (CarCustomRef::*change)(int);  // null: not shown on the car
    void (CarCustomRef::*select)();
    void (CarCustomRef::*buy)();
    bool hasNone;  // -1 is a free choice: no part, or the factory body colour
};

using Change = void (CarCustomRef::*)(int);

// clang-format off
inline constexpr Category kWheel{"wheel", &Customizatoin::WheelBtn, &UIManager::wheelsBuyBtn,
    &CarCustomRef::tyreIndex, &CarCustomRef::wheelPrice, &CarPrefData::selectedWheel, &CarPrefData::unlockedWheel,
    nullptr, &CarCustomRef::SetTyre, &CarCustomRef::SaveTyre, false};
// With no change operation, a purchase writes SpoilerIndex directly and then calls SetSpoiler.
// Because hasNone is true, index -1 is accepted as a free choice while the button's state is
// unlocked.
inline constexpr Category kSpoiler{"spoiler", &Customizatoin::SpoilerBtn, nullptr,
    &CarCustomRef::SpoilerIndex, &CarCustomRef::spoilerPrice, &CarPrefData::selectedSpoiler, &CarPrefData::unlockedSpoiler,
    nullptr, &CarCustomRef::SetSpoiler, &CarCustomRef::SaveSpoiler, true};
// Has the same two nulls as the spoiler, but no free choice: a purchase at index -1 finds no
// button and is refused.
inline constexpr Category kCaliper{"caliper", &Customizatoin::CaliperBtn, nullptr,
    &CarCustomRef::CaliperColorIndex, &CarCustomRef::caliperPrice, &CarPrefData::selectedCaliper, &CarPrefData::unlockedCaliper,
    nullptr, &CarCustomRef::SetCaliper, &CarCustomRef::SaveCaliper, false};
// The cast names the member function that takes one int, which also settles the choice if the name
// is overloaded.
inline constexpr Category kWindow{"window colour", &Customizatoin::WindowBtn, &UIManager::windowBuyBtn,
    &CarCustomRef::WindowColorIndex, &CarCustomRef::windowPrice, &CarPrefData::selectedWindow, &CarPrefData::unlockedWindow,
    static_cast<Change>(&CarCustomRef::ChangeWindowColor), &CarCustomRef::SetWindow, &CarCustomRef::SaveWindow, false};
// The tab opening recognises this row by its address to treat the factory colour apart. That works
// because an inline variable is one object across all source files; a copy of the row would miss
// that branch.
inline constexpr Category kBodyColor{"body colour", &Customizatoin::BodyColorBtn, &UIManager::bodyColorBuyBtn,
    &CarCustomRef::BodyColorIndex, &CarCustomRef::bodyColorPrice, &CarPrefData::selectedBodyColor, &CarPrefData::unlockedBodyColor,
    static_cast<Change>(&CarCustomRef::ChangeBodyColor), &CarCustomRef::SetBodyColor, &CarCustomRef::SaveBodyColor, true};
// Without a free choice, a stored -1 counts as an item with no button: opening the tab logs it and
// shows the buy button as not bought.
inline constexpr Category kBodyTexture{"body texture", &Customizatoin::bodyTextureBtn, &UIManager::bodyTextureBuyBtn,
    &CarCustomRef::BodyTextureIndex, &CarCustomRef::bodyTexturePrice, &CarPrefData::selectedBodyTexture, &CarPrefData::unlockedBodyTexture,
    static_cast<Change>(&CarCustomRef::ChangeBodyTexture), &CarCustomRef::SetBodyTexture, &CarCustomRef::SaveBodyTexture, false};
// A stored -1 means no hood part, and the buy button then shows as unlocked and selected.
inline constexpr Category kHood{"hood", &Customizatoin::HoodStyleBtn, &UIManager::hoodStyleBuyBtn,
    &CarCustomRef::HoodStyleIndex, &CarCustomRef::hoodStylePrice, &CarPrefData::selectedHoodStyle, &CarPrefData::unlockedHoodStyle,
    static_cast<Change>(&CarCustomRef::ChangeSelectedHoodStyle), &CarCustomRef::SetHoodStyle, &CarCustomRef::SaveHoodStyle, true};
inline constexpr Category kFrontBumper{"front bumper", &Customizatoin::FrontBumperBtn, &UIManager::frontBumperBuyBtn,
    &CarCustomRef::FrontBumperIndex, &CarCustomRef::frontBumperPrice, &CarPrefData::selectedFrontBumper, &CarPrefData::unlockedFrontBumper,
    static_cast<Change>(&CarCustomRef::ChangeSelectedFrontBumper), &CarCustomRef::SetFrontBumper, &CarCustomRef::SaveFrontBumper, true};
inline constexpr Category kRearBumper{"rear bumper", &Customizatoin::RearBumperBtn, &UIManager::rearBumperBuyBtn,
    &CarCustomRef::RearBumperIndex, &CarCustomRef::rearBumperPrice, &CarPrefData::selectedRearBumper, &CarPrefData::unlockedRearBumper,
    static_cast<Change>(&CarCustomRef::ChangeSelectedRearBumper), &CarCustomRef::SetRearBumper, &CarCustomRef::SaveRearBumper, true};
// The arrows step through the car's texture list, not the button list, so the two lengths may
// differ.
inline constexpr Category kWheelTexture{"wheel texture", &Customizatoin::WheelTextureBtn, &UIManager::wheelTextureBuyBtn,
    &CarCustomRef::WheelTextureIndex, &CarCustomRef::WheelTexturePrice, &CarPrefData::selectedWheelTexture, &CarPrefData::unlockedWheelTexture,
    static_cast<Change>(&CarCustomRef::ChangeWheelTexture), &CarCustomRef::SetWheelTexture, &CarCustomRef::SaveWheelTexture, false};
inline constexpr Category kRimTexture{"rim texture", &Customizatoin::RimTextureBtn, &UIManager::RimTextureBuyBtn,
    &CarCustomRef::RimTextureIndex, &CarCustomRef::RimTexturePrice, &CarPrefData::selectedRimTexture, &CarPrefData::unlockedRimTexture,
    static_cast<Change>(&CarCustomRef::ChangeRimTexture), &CarCustomRef::SetRimTexture, &CarCustomRef::SaveRimTexture, false};
// The bought list is unlockedCarLight while the choice is selectedLight; the row is what ties the
// differing names together.
inline constexpr Category kLight{"light", &Customizatoin::carLightBtn, &UIManager::carLightBuyButton,
    &CarCustomRef::CarLightIndex, &CarCustomRef::carLightsPrice, &CarPrefData::selectedLight, &CarPrefData::unlockedCarLight,
    static_cast<Change>(&CarCustomRef::ChangeCarLight), &CarCustomRef::SetCarLight, &CarCustomRef::SaveCarLight, true};
inline constexpr Category kGrill{"grill", &Customizatoin::carGrillObjectBtn, &UIManager::carGrillBuyButton,
    &CarCustomRef::CarGrillObjectIndex, &CarCustomRef::carGrillPrice, &CarPrefData::selectedGrillObject, &CarPrefData::unlockedGrillObject,
    static_cast<Change>(&CarCustomRef::ChangeGrillObject), &CarCustomRef::SetCarGrillObject, &CarCustomRef::SaveCarGrillObject, true};
// clang-format on

// The current garage car's cosmetic component, or null with a log line.
CarCustomRef* currentCar(std::string_view who);
// The UIButtonRef at `index` of a button list, or null when there is none.
UIButtonRef* button(const Buttons& list, int index);

}  // namespace cosmetics
