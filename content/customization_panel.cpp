/*
 * Fills the garage's cosmetic tabs from the table kTabs, so that one set of builders serves every
 * category. Each row pairs a tab's name with pointers to the members of Customizatoin, UIManager
 * and CustomizeBuy that the category uses. buildCustomizationScreen finds the row's tab among the
 * menu's panels, then adds the item cells, the arrows if the row asks for them, and the buy
 * button's parts. New objects are appended to the screen's lists, so a second call would add a
 * second set of everything. A missing tab or buy object is logged, and the remaining rows are
 * still built.
 */
#include "content/customization_panel.h"

#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "game/menu/customizatoin.h"
#include "game/menu/customization_tab.h"
#include "game/menu/customize_buy.h"
#include "game/menu/ui_button_ref.h"
#include "game/menu/ui_manager.h"

#include <string>
#include <vector>

namespace content {

namespace {

using ui::Box;
using Object = engine::Ref<engine::GameObject>;
using Objects = std::vector<Object>;
using Label = engine::Ref<engine::Text>;

constexpr glm::vec2 kLeft{0.0f, 0.5f}, kTop{0.5f, 1.0f}, kCentre{0.5f, 0.5f};

// Buttons per category: the items of the car with the most (three of each part, the shared
// lists' eight body colours, five vinyls, four tyre and four rim textures, five window tints);
// the wheel has only the car's own set. The customisation tests hold every lineup car to these.
constexpr int kParts = 3, kBodyColours = 8, kBodyTextures = 5, kWheelTextures = 4, kRimTextures = 4, kWindows = 5,
              kWheels = 1;

// Decides which optional fields of a TabRow are read: Arrows needs arrow, indexText and
// indexTextName; Grid needs grid, marks and marksName; None needs none of them.
enum class Selector { None, Arrows, Grid };

// One cosmetic category as data. The member pointers are applied to the screen or menu only while
// building, and those that the row's selector does not use are null, so test the selector before
// following one. The initialisers in kTabs are positional: a field added or moved here must be
// added or moved in every row.
struct TabRow {
    const char* tab;  // the tab object the garage built
    // Receives the item buttons in index order, so entry i is item i.
    Objects Customizatoin::*buttons;
    const char* buttonsName;
    // Also divides the row's width, so it must be at least 1.
    int items;
    // Only stored on the tab's CustomizationTab here, not called.
    void (Customizatoin::*opening)();
    Selector selector;
    // Takes the step through the items: -1 from the left arrow, 1 from the right.
    void (Customizatoin::*arrow)(int);  // Arrows
    void (Customizatoin::*grid)();      // Grid
    Label Customizatoin::*indexText;    // Arrows
    const char* indexTextName;
    Objects Customizatoin::*marks;  // Grid
    const char* marksName;
    // An object the menu must already hold; it is fitted out here, not created.
    Object UIManager::*buyButton;
    void (CustomizeBuy::*buy)();
};

using C = Customizatoin;
// clang-format off
const TabRow kTabs[] = {
    {"BodyTextureChaningPanel", &C::bodyTextureBtn, "bodyTextureBtn", kBodyTextures, &C::OpenBodyTextureChangingPanel,
     Selector::Grid, nullptr, &C::ChangeBodyTexture, nullptr, nullptr, &C::bodyTextureSelectedImages, "bodyTextureSelectedImages",
     &UIManager::bodyTextureBuyBtn, &CustomizeBuy::BodytextureBuyBtn},
    {"BodyColorChaningPanel", &C::BodyColorBtn, "BodyColorBtn", kBodyColours, &C::OpenBodyColorChangingPanel,
     Selector::Grid, nullptr, &C::ChangeBodyColor, nullptr, nullptr, &C::BodyColorSelectedImages, "BodyColorSelectedImages",
     &UIManager::bodyColorBuyBtn, &CustomizeBuy::BodyColorBuyBtn},
    {"WindowChaningPanel", &C::WindowBtn, "WindowBtn", kWindows, &C::OpenWindowChangingPanel,
     Selector::Grid, nullptr, &C::ChangeWindowColor, nullptr, nullptr, &C::windowSelectedImages, "windowSelectedImages",
     &UIManager::windowBuyBtn, &CustomizeBuy::WindowBuyBtn},
    {"WheelChaningPanel", &C::WheelBtn, "WheelBtn", kWheels, &C::OpenWheelChangingPanel,
     Selector::None, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     &UIManager::wheelsBuyBtn, &CustomizeBuy::wheelBuyBtn},
    {"WheelTextureChaningPanel", &C::WheelTextureBtn, "WheelTextureBtn", kWheelTextures, &C::OpenWheelTextureChangingPanel,
     Selector::Arrows, &C::ChangeWheelTextureIndexByArrow, nullptr, &C::IndexTextwheelTexture, "IndexTextwheelTexture", nullptr, nullptr,
     &UIManager::wheelTextureBuyBtn, &CustomizeBuy::WheelTextureBuyBtn},
    {"RimTextureChaningPanel", &C::RimTextureBtn, "RimTextureBtn", kRimTextures, &C::OpenRimTextureChangingPanel,
     Selector::Arrows, &C::ChangeRimTextureIndexByArrow, nullptr, &C::IndexTextRimTexture, "IndexTextRimTexture", nullptr, nullptr,
     &UIManager::RimTextureBuyBtn, &CustomizeBuy::RimTextureBuyBtn},
    {"FrontBumperChaningPanel", &C::FrontBumperBtn, "FrontBumperBtn", kParts, &C::OpenFrontBumperChangingPanel,
     Selector::Arrows, &C::ChangeFrontBumperIndexByArrow, nullptr, &C::IndexTextFrontBumper, "IndexTextFrontBumper", nullptr, nullptr,
     &UIManager::frontBumperBuyBtn, &CustomizeBuy::FrontBumperBuyBtn},
    {"RearBumperChaningPanel", &C::RearBumperBtn, "RearBumperBtn", kParts, &C::OpenRearBumperChangingPanel,
     Selector::Arrows, &C::ChangeRearBumperIndexByArrow, nullptr, &C::IndexTextRearBumper, "IndexTextRearBumper", nullptr, nullptr,
     &UIManager::rearBumperBuyBtn, &CustomizeBuy::RearBumperBuyBtn},
    {"HoodStyleChaningPanel", &C::HoodStyleBtn, "HoodStyleBtn", kParts, &C::OpenHoodStyleChangingPanel,
     Selector::Arrows, &C::ChangeHoodStyleIndexByArrow, nullptr, &C::IndexTextHoodStyle, "IndexTextHoodStyle", nullptr, nullptr,
     &UIManager::hoodStyleBuyBtn, &CustomizeBuy::HoodBuyBtn},
    {"CarLightsChaningPanel", &C::carLightBtn, "carLightBtn", kParts, &C::OpenCarLightsChangingPanel,
     Selector::Arrows, &C::ChangeCarLightIndexByArrow, nullptr, &C::IndexTextLights, "IndexTextLights", nullptr, nullptr,
     &UIManager::carLightBuyButton, &CustomizeBuy::CarLightBtn},
    {"CarGrillsChaningPanel", &C::carGrillObjectBtn, "carGrillObjectBtn", kParts, &C::OpenCarGrillsChangingPanel,
     Selector::Arrows, &C::ChangeCarGrillIndexByArrow, nullptr, &C::IndexTextGrills, "IndexTextGrills", nullptr, nullptr,
     &UIManager::carGrillBuyButton, &CustomizeBuy::CarGrillObjectBtn},
};
// clang-format on

engine::TextLabel& label(const std::string& name, engine::Transform& parent, const Box& box, const std::string& value,
                         int fontSize) {
    auto& t = ui::element(name, parent, box).gameObject().addComponent<engine::TextLabel>();
    t.text = value;
    t.fontSize = fontSize;
    t.raycastTarget = false;  // the button under it takes the touch
    return t;
}

// Each item button sits in a cell of its own in the tab's row, so the tab openings can reorder
// the cells.
void buildItems(const TabRow& row, Customizatoin& screen, engine::Transform& tab) {
    // Positions are centres, so the 1000-wide row centred at 700 spans 200 to 1200. That leaves
    // room for the arrows, which are 90 wide and centred at 60 and 1300.
    engine::Transform& cells = ui::element(std::string(row.buttonsName) + "Row", tab, {kLeft, {700, 0}, {1000, 160}}).transform();
    // The items share the row evenly: eight body colours get 125 each, five vinyls 200, and the
    // single wheel the full 1000.
    const float width = 1000.0f / static_cast<float>(row.items);
    for (int i = 0; i < row.items; ++i) {
        const std::string n = std::to_string(i);
        // The half step puts the centre in the middle of its share: with five items, item 0 is at
        // 100 and item 4 at 900. Taking 10 off the width keeps a gap between neighbours.
        const Box at{kLeft, {width * (static_cast<float>(i) + 0.5f), 0.0f}, {width - 10.0f, 140.0f}};
        engine::GameObject& cell = ui::element(std::string(row.buttonsName) + "Cell" + n, cells, at).gameObject();
        // The caption counts from 1, while the object names and UIButtonRef::index count from 0.
        engine::Button& b = ui::button(std::string(row.buttonsName) + n, cell.transform(), ui::kFill, std::to_string(i + 1));
        // The grid handlers take no argument, so the click itself does not say which item was
        // tapped; the index is kept on the button instead.
        auto& ref = b.gameObject().addComponent<UIButtonRef>();
        ref.index = i;
        // Only grid items get a click handler here; on the other tabs the item buttons are made
        // and listed without one.
        if (row.selector == Selector::Grid) {
            b.onClick.add(screen, row.grid);
            engine::GameObject& mark =
                ui::image(std::string(row.marksName) + n, b.transform(), {kTop, {0, -10}, {width - 30.0f, 12}}, "tab_mark").gameObject();
            // Marks start hidden. Each is reachable both from its button's UIButtonRef and, at the
            // same index, from the screen's list of marks.
            mark.setActive(false);
            ref.selectedImage = mark;
            (screen.*row.marks).push_back(mark);
        }
        (screen.*row.buttons).push_back(b.gameObject());
    }
}

// Turns the menu's existing object into a working buy button by adding a CustomizeBuy with its two
// labels and lock icon, then binding the category's buy method. The object must already carry an
// engine::Button.
void buildBuyButton(const TabRow& row, UIManager& menu) {
    const Object& object = menu.*row.buyButton;
    if (!object) {
        Debug::LogError("content: a cosmetic tab has no buy-button object");
        return;
    }
    // The plain label is looked up as the object's own name followed by "Label". If that naming
    // changes, the lookup finds nothing and the old caption stays visible behind the new ones.
    engine::Transform& t = object->transform();
    // The button's plain label gives way to the buy button's own two.
    if (engine::Transform* plain = t.find(object->name + "Label")) plain->gameObject().setActive(false);
    auto& buy = object->addComponent<CustomizeBuy>();
    // The two labels meet without overlapping: this one is 50 high around 15 and the price 40 high
    // around -30, so both end at -10.
    buy.BoughtOrNotText = label("BoughtOrNotText", t, {kCentre, {0, 15}, {280, 50}}, "BUY", ui::kHintSize);
    buy.PriceText = label("PriceText", t, {kCentre, {0, -30}, {280, 40}}, "0", ui::kFigureSize);
    buy.LockIcon = ui::image("LockIcon", t, {kLeft, {30, 0}, {40, 40}}, "lock").gameObject();
    object->getComponent<engine::Button>()->onClick.add(buy, row.buy);
}

}  // namespace

void buildCustomizationScreen(UIManager& menu, Customizatoin& screen) {
    for (const TabRow& row : kTabs) {
        engine::GameObject* tab = nullptr;
        // The search does not stop at the first match, so if two panels shared a name the last
        // would be used. Empty entries are skipped.
        for (const Object& panel : menu.customizationPanels) {
            if (panel && panel->name == row.tab) tab = panel.get();
        }
        if (!tab) {
            Debug::LogError(std::string("content: no cosmetic tab ") + row.tab);
            continue;
        }
        // Added before the items, so the tab carries its opening method whatever its selector is.
        tab->addComponent<CustomizationTab>().opening = row.opening;
        engine::Transform& t = tab->transform();
        buildItems(row, screen, t);
        if (row.selector == Selector::Arrows) {
            const std::string base = std::string(row.buttonsName);
            // Both arrows share one handler and differ only in the bound step.
            ui::button(base + "ArrowLeft", t, {kLeft, {60, 0}, {90, 140}}, "<").onClick.add(screen, row.arrow, -1);
            ui::button(base + "ArrowRight", t, {kLeft, {1300, 0}, {90, 140}}, ">").onClick.add(screen, row.arrow, 1);
            // Starts at "1", the caption of item 0.
            screen.*row.indexText = ui::text(row.indexTextName, t, {kTop, {-200, 20}, {200, 50}}, "1");
        }
        buildBuyButton(row, menu);
    }
    // Bound once, outside the loop, after the tabs have been filled. The menu's CustomizationBtn
    // must exist and carry an engine::Button.
    menu.CustomizationBtn->getComponent<engine::Button>()->onClick.add(menu, &UIManager::EnableCustomization);
}

}  // namespace content
