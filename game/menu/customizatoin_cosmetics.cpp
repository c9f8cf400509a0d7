// The cosmetic tabs of the customisation screen: each tab's opening, the arrow and grid
// selectors and the buy buttons' states they set, all on the current garage car.
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "game/menu/cosmetic_categories.h"
#include "game/menu/customize_buy.h"
#include "game/menu/grage_manager.h"
#include "game/menu/ui_button_ref.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace cosmetics {

// Looks the car up afresh on each call, so a switch of garage car needs no notice here. It returns
// null, after one warning starting with `who`, when the garage, its car or the car's CarCustomRef
// is missing; callers must test for that before touching anything.
CarCustomRef* currentCar(std::string_view who) {
    GrageManager* garage = GrageManager::Instance.get();
    engine::GameObject* car = garage ? garage->currentCar() : nullptr;
    CarCustomRef* custom = car ? car->getComponent<CarCustomRef>() : nullptr;
    if (!custom) Debug::LogWarning(std::string(who) + ": no current garage car with cosmetics; nothing changes");
    return custom;
}

// Returns null for a negative index, one past the end, an empty slot or an object without a
// UIButtonRef. Indices straight from a save, -1 included, can therefore be passed in unchecked as
// long as the result is tested.
UIButtonRef* button(const Buttons& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    const Object& object = list[static_cast<std::size_t>(index)];
    return object ? object->getComponent<UIButtonRef>() : nullptr;
}

}  // namespace cosmetics

namespace {

using cosmetics::Category;
using Label = engine::Ref<engine::Text>;
using Marks = std::vector<engine::Ref<engine::GameObject>>;

// What open() does last for the stored choice: nothing, write its number, or switch its mark on.
enum class After { Nothing, IndexText, Mark };

// How one tab opens, beyond what every tab does.
struct Tab {
    // A reference, not a copy: open() recognises the body colour category by its address.
    const Category& category;
    bool logs;          // writes the car's name and its bought indices to the log
    bool clearsMarks;   // switches every item's mark off first
    bool movesBought;   // bought items' cells move to the front
    // When set, the arrows step on from the stored choice rather than from the last preview. Only
    // the index is assigned; the parts on the car are not switched by it.
    bool setsCurrent;   // the car's current index takes the stored choice
    After after;
    // May be null; setIndexText then writes nothing.
    Label Customizatoin::*indexText;
    // Must be set when `after` is Mark, because open() goes through this pointer without a test.
    Marks Customizatoin::*marks;
};

// clang-format off
const Tab kWheelTab{cosmetics::kWheel, false, false, true, false, After::Nothing, nullptr, nullptr};
// The one tab whose bought cells keep their places; the cell of the stored choice still moves to
// the front.
const Tab kFrontBumperTab{cosmetics::kFrontBumper, false, true, false, true, After::IndexText, &Customizatoin::IndexTextFrontBumper, nullptr};
const Tab kRearBumperTab{cosmetics::kRearBumper, false, true, true, true, After::IndexText, &Customizatoin::IndexTextRearBumper, nullptr};
const Tab kHoodTab{cosmetics::kHood, false, true, true, true, After::IndexText, &Customizatoin::IndexTextHoodStyle, nullptr};
const Tab kWindowTab{cosmetics::kWindow, false, true, true, false, After::Mark, nullptr, &Customizatoin::windowSelectedImages};
const Tab kBodyColorTab{cosmetics::kBodyColor, false, true, true, false, After::Mark, nullptr, &Customizatoin::BodyColorSelectedImages};
const Tab kBodyTextureTab{cosmetics::kBodyTexture, true, true, true, false, After::Mark, nullptr, &Customizatoin::bodyTextureSelectedImages};
const Tab kWheelTextureTab{cosmetics::kWheelTexture, true, true, true, false, After::IndexText, &Customizatoin::IndexTextwheelTexture, nullptr};
const Tab kRimTextureTab{cosmetics::kRimTexture, true, true, true, false, After::IndexText, &Customizatoin::IndexTextRimTexture, nullptr};
const Tab kLightTab{cosmetics::kLight, true, true, true, true, After::IndexText, &Customizatoin::IndexTextLights, nullptr};
const Tab kGrillTab{cosmetics::kGrill, true, true, true, true, After::IndexText, &Customizatoin::IndexTextGrills, nullptr};
// clang-format on

// How many items an arrow steps through: a part list of the car or a texture array of its lists.
struct Arrow {
    const Category& category;
    // A plain function pointer, so part lists and texture arrays, which are reached in different
    // ways, fit the same table.
    std::size_t (*count)(const CarCustomRef&);
    bool logs;  // writes the stepped index, before wrapping, to the log
    Label Customizatoin::*indexText;
};

// The list is a template argument, so each instance is a separate function with the one signature
// that Arrow::count takes.
template <std::vector<engine::Ref<engine::GameObject>> CarCustomRef::*parts>
std::size_t partCount(const CarCustomRef& car) {
    return (car.*parts).size();
}
template <std::vector<std::shared_ptr<const engine::Texture>> SH_Wheels::CustomizeRef::*textures>
std::size_t textureCount(const CarCustomRef& car) {
    // A car without lists counts as having no items, which step() reports and leaves alone;
    // front() on an empty vector would be undefined. The first entry is used, as in
    // CarCustomRef::lists().
    if (!car.SH_Wheels || car.SH_Wheels->customizeRefs.empty()) return 0;
    return (car.SH_Wheels->customizeRefs.front().*textures).size();
}

// clang-format off
const Arrow kFrontBumperArrow{cosmetics::kFrontBumper, &partCount<&CarCustomRef::frontBumpers>, false, &Customizatoin::IndexTextFrontBumper};
const Arrow kRearBumperArrow{cosmetics::kRearBumper, &partCount<&CarCustomRef::rearBumpers>, true, &Customizatoin::IndexTextRearBumper};
const Arrow kHoodArrow{cosmetics::kHood, &partCount<&CarCustomRef::hoodStyles>, true, &Customizatoin::IndexTextHoodStyle};
const Arrow kLightArrow{cosmetics::kLight, &partCount<&CarCustomRef::carLights>, true, &Customizatoin::IndexTextLights};
const Arrow kGrillArrow{cosmetics::kGrill, &partCount<&CarCustomRef::carGrillObject>, true, &Customizatoin::IndexTextGrills};
const Arrow kWheelTextureArrow{cosmetics::kWheelTexture, &textureCount<&SH_Wheels::CustomizeRef::WheelVinyls>, true, &Customizatoin::IndexTextwheelTexture};
const Arrow kRimTextureArrow{cosmetics::kRimTexture, &textureCount<&SH_Wheels::CustomizeRef::RimsVinyls>, true, &Customizatoin::IndexTextRimTexture};
// clang-format on

CustomizeBuy* buyButtonOf(const Category& category) {
    UIManager* menu = UIManager::Instance.get();
    // A null member pointer marks a category without a buy button. It is tested along with the
    // menu before either is used, and each missing link ends in the same warning and a null
    // result, so callers go on without the button.
    const engine::Ref<engine::GameObject>* object = menu && category.buyButton ? &(menu->*category.buyButton) : nullptr;
    CustomizeBuy* buy = object && *object ? (*object)->getComponent<CustomizeBuy>() : nullptr;
    if (!buy) Debug::LogWarning("Customizatoin: the " + std::string(category.name) + " category has no buy button");
    return buy;
}

// Shows positions counted from one: index 0 reads "1", and the -1 of "none" reads "0".
void setIndexText(Customizatoin& screen, Label Customizatoin::*field, int index) {
    // Widened: a stored index at the top of the range must not overflow.
    if (field && screen.*field) (screen.*field)->text = std::to_string(static_cast<long long>(index) + 1);
}

// Only switches a mark on, so earlier marks must have been cleared first. An index outside the
// list is passed over silently, as open() has already logged a choice that has no button.
void showMark(const Marks& marks, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < marks.size() && marks[static_cast<std::size_t>(index)]) {
        marks[static_cast<std::size_t>(index)]->setActive(true);
    }
}

// The cell holding an item button moves to the front of its row.
void moveFirst(UIButtonRef& item) {
    // Only the order on screen changes. The button lists stay as they are, so a list position is
    // still the item index after any number of moves.
    if (engine::Transform* cell = item.gameObject().transform().parent()) cell->setAsFirstSibling();
}

// Rebuilds a tab from the car's record in a fixed order: lock everything, unlock what was bought,
// set prices, then show the stored choice. Without a car it returns before any change, so the tab
// keeps its last state.
void open(Customizatoin& screen, const Tab& tab) {
    const Category& c = tab.category;
    CarCustomRef* car = cosmetics::currentCar("Customizatoin");
    if (!car) return;
    const cosmetics::Buttons& list = screen.*c.buttons;
    const CarPrefData& record = car->PrefDataInstance;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        UIButtonRef* item = cosmetics::button(list, i);
        if (!item) continue;
        // The buttons serve whichever car is current, so what the previous car had unlocked must
        // be cleared before this car's bought list is applied.
        item->isUnlocked = false;
        if (tab.clearsMarks && item->selectedImage) item->selectedImage->setActive(false);
    }
    if (tab.logs) Debug::Log(car->gameObject().name);
    for (const int bought : record.*c.bought) {
        if (tab.logs) Debug::Log(std::to_string(bought));
        UIButtonRef* item = cosmetics::button(list, bought);
        if (!item) {
            // A save from an older or damaged install: the other bought items still show.
            Debug::LogWarning("car '" + car->gameObject().name + "': bought " + std::string(c.name) + " " +
                              std::to_string(bought) + " has no button among " + std::to_string(list.size()) +
                              "; skipped");
            continue;
        }
        item->isUnlocked = true;
        // Each move goes to the very front, so later entries end up ahead of earlier ones: bought
        // 2 then 5 gives 5, 2. The stored choice moves after this loop; if it is 2, the row ends
        // as 2, 5. A duplicate entry just repeats the move.
        if (tab.movesBought) moveFirst(*item);
    }
    const int price = car->*c.price;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // One price holds for the whole category and is copied to each button. step() and pick()
        // read it from there, so a tab has to be opened for the current car before its selectors
        // are used.
        if (UIButtonRef* item = cosmetics::button(list, i)) item->price = price;
    }
    const int chosen = record.*c.selected;
    if (tab.setsCurrent) car->*c.current = chosen;
    // May be null, already logged; the rest of the opening still runs.
    CustomizeBuy* buy = buyButtonOf(c);

    // Any negative body colour counts as the factory colour, in line with
    // CarCustomRef::ChangeBodyColor. This must come before the general lookup, which finds no
    // button for a negative index.
    if (&c == &cosmetics::kBodyColor && chosen < 0) {
        // The factory colour: the first colour's cell stands in for it, with no mark. The car
        // wears it from the factory, so it is owned whatever the first colour's state.
        UIButtonRef* first = cosmetics::button(list, 0);
        if (first) moveFirst(*first);
        if (buy) buy->SetBtnState(price, true, true, -1);
        return;
    }
    UIButtonRef* item = cosmetics::button(list, chosen);
    if (item) {
        moveFirst(*item);
        // The arguments are the price, whether the item is owned, whether it is the stored choice,
        // and its index. On opening, the item shown is the stored choice, hence the fixed true.
        if (buy) buy->SetBtnState(price, item->isUnlocked, true, chosen);
    } else if (chosen == -1 && c.hasNone) {
        // Only exactly -1, in a category that has a "none", is accepted here; -2, or -1 elsewhere,
        // falls through to the warning.
        if (buy) buy->SetBtnState(price, true, true, chosen);  // "none" costs nothing
    } else {
        Debug::LogWarning("car '" + car->gameObject().name + "': chosen " + std::string(c.name) + " " +
                          std::to_string(chosen) + " has no button among " + std::to_string(list.size()) +
                          "; it cannot be bought or selected from here");
        // Passed on as not owned, since no button exists to say that it was bought.
        if (buy) buy->SetBtnState(price, false, true, chosen);
    }
    // Also reached when the choice has no button: the number is still written, while showMark
    // ignores an index outside its list.
    if (tab.after == After::IndexText) setIndexText(screen, tab.indexText, chosen);
    if (tab.after == After::Mark) showMark(screen.*tab.marks, chosen);
}

// Moves the preview by one arrow press and brings the buy button and number into line with the new
// item. The stored record is not changed.
void step(Customizatoin& screen, const Arrow& arrow, int direction) {
    const Category& c = arrow.category;
    CarCustomRef* car = cosmetics::currentCar("Customizatoin");
    if (!car) return;
    // The count comes from the car, not from the tab's buttons, so the two can differ; the branch
    // without a button below covers that.
    const int n = static_cast<int>(arrow.count(*car));
    if (n <= 0) {
        Debug::LogWarning("car '" + car->gameObject().name + "' has no " + std::string(c.name) + " to step through");
        return;
    }
    // Wide, so a damaged stored index at the edge of the int range steps without overflow.
    const std::int64_t stepped = static_cast<std::int64_t>(car->*c.current) + direction;
    if (arrow.logs) Debug::Log(std::to_string(stepped));
    // Wraps to the opposite end. With n = 4, 3 + 1 gives 4 and becomes 0, and 0 - 1 gives -1 and
    // becomes 3. From "none" (-1), +1 gives 0 and -1 gives -2, so 3. A damaged index of 900 lands
    // on 0, so `s` is always a valid position.
    const int s = stepped < 0 ? n - 1 : stepped >= n ? 0 : static_cast<int>(stepped);
    (car->*c.change)(s);
    // The change above is only a preview, so the record still names the stored choice to compare
    // with.
    const bool isChoice = s == car->PrefDataInstance.*c.selected;
    CustomizeBuy* buy = buyButtonOf(c);
    if (UIButtonRef* item = cosmetics::button(screen.*c.buttons, s)) {
        if (buy) buy->SetBtnState(item->price, item->isUnlocked, isChoice, s);
        setIndexText(screen, arrow.indexText, item->index);
    } else {
        // More items on the car than buttons on the tab: shown, but not for sale here.
        Debug::LogWarning("Customizatoin: " + std::string(c.name) + " " + std::to_string(s) + " has no button");
        // With no button to carry the price, it is read from the car.
        if (buy) buy->SetBtnState(car->*c.price, false, isChoice, s);
        setIndexText(screen, arrow.indexText, s);
    }
}

// Handles a press on a grid item. The pressed object comes from the event system, not from an
// argument, so one handler without parameters serves all the buttons of a category.
void pick(Customizatoin& screen, const Category& c, const Marks& marks) {
    engine::GameObject* pressed = EventSystem::currentSelectedGameObject();
    UIButtonRef* item = pressed ? pressed->getComponent<UIButtonRef>() : nullptr;
    const cosmetics::Buttons& list = screen.*c.buttons;
    // The selected object may belong to another tab or be no item at all. Its index would then
    // mean something else, so the object itself must be in this category's list.
    const bool ofThisTab = item && std::any_of(list.begin(), list.end(), [&](const auto& b) { return b.get() == pressed; });
    if (!ofThisTab) {
        Debug::LogWarning("Customizatoin: no " + std::string(c.name) + " button is selected; nothing picked");
        return;
    }
    // Looked up before any mark is touched, so without a car the old selection stays visible.
    CarCustomRef* car = cosmetics::currentCar("Customizatoin");
    if (!car) return;
    const int i = item->index;
    for (const auto& mark : marks) {
        if (mark) mark->setActive(false);
    }
    // Comes after the clearing loop, since the item's own image may be among the marks just
    // switched off.
    if (item->selectedImage) item->selectedImage->setActive(true);
    (car->*c.change)(i);
    if (CustomizeBuy* buy = buyButtonOf(c)) {
        // Price and ownership are those the last opening of the tab wrote to the button.
        buy->SetBtnState(item->price, item->isUnlocked, i == car->PrefDataInstance.*c.selected, i);
    }
}

}  // namespace

// These wrappers take no arguments, so each fits the member pointer in CustomizationTab::opening,
// which calls it whenever its tab is shown.
void Customizatoin::OpenWheelChangingPanel() { open(*this, kWheelTab); }
void Customizatoin::OpenFrontBumperChangingPanel() { open(*this, kFrontBumperTab); }
void Customizatoin::OpenRearBumperChangingPanel() { open(*this, kRearBumperTab); }
void Customizatoin::OpenHoodStyleChangingPanel() { open(*this, kHoodTab); }
void Customizatoin::OpenWindowChangingPanel() { open(*this, kWindowTab); }
void Customizatoin::OpenBodyColorChangingPanel() { open(*this, kBodyColorTab); }
void Customizatoin::OpenBodyTextureChangingPanel() { open(*this, kBodyTextureTab); }
void Customizatoin::OpenWheelTextureChangingPanel() { open(*this, kWheelTextureTab); }
void Customizatoin::OpenRimTextureChangingPanel() { open(*this, kRimTextureTab); }
void Customizatoin::OpenCarLightsChangingPanel() { open(*this, kLightTab); }
void Customizatoin::OpenCarGrillsChangingPanel() { open(*this, kGrillTab); }

// Rebuilds every tab except the wheel tab. For the tabs with setsCurrent it also puts the car's
// current index back to the stored choice. Without a car, each call logs its own warning.
void Customizatoin::OpenAllPanel() {
    OpenBodyColorChangingPanel();
    OpenBodyTextureChangingPanel();
    OpenCarGrillsChangingPanel();
    OpenCarLightsChangingPanel();
    OpenFrontBumperChangingPanel();
    OpenHoodStyleChangingPanel();
    OpenRearBumperChangingPanel();
    OpenRimTextureChangingPanel();
    OpenWheelTextureChangingPanel();
    OpenWindowChangingPanel();
}

// Direction is added as given, and a step past either end goes to the opposite end, whatever its
// size.
void Customizatoin::ChangeFrontBumperIndexByArrow(int Direction) { step(*this, kFrontBumperArrow, Direction); }
void Customizatoin::ChangeRearBumperIndexByArrow(int Direction) { step(*this, kRearBumperArrow, Direction); }
void Customizatoin::ChangeHoodStyleIndexByArrow(int Direction) { step(*this, kHoodArrow, Direction); }
void Customizatoin::ChangeWheelTextureIndexByArrow(int Direction) { step(*this, kWheelTextureArrow, Direction); }
void Customizatoin::ChangeRimTextureIndexByArrow(int Direction) { step(*this, kRimTextureArrow, Direction); }
void Customizatoin::ChangeCarLightIndexByArrow(int Direction) { step(*this, kLightArrow, Direction); }
void Customizatoin::ChangeCarGrillIndexByArrow(int Direction) { step(*this, kGrillArrow, Direction); }

// The marks passed here are the same list the matching Tab uses, so a pick clears the mark that
// opening the tab switched on.
void Customizatoin::ChangeBodyColor() { pick(*this, cosmetics::kBodyColor, BodyColorSelectedImages); }
// In CarCustomRef, choosing a body colour or a body texture by index sets the other's index to -1,
// so a preview has one or the other.
void Customizatoin::ChangeBodyTexture() { pick(*this, cosmetics::kBodyTexture, bodyTextureSelectedImages); }
void Customizatoin::ChangeWindowColor() { pick(*this, cosmetics::kWindow, windowSelectedImages); }
