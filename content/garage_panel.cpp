/*
 * Builds the garage's interface under the menu canvas and wires it to UIManager and Customizatoin.
 * Tables pair object names and labels with pointers to members, so one loop can create a widget,
 * store it in the right controller field and bind its operation. buildGarage runs the builders in
 * order and relies on the menu scene having already created the main, garage and customization
 * panels and the GrageManager. The widgets start in a neutral state, with panels hidden and
 * figures at zero, and the controllers take over from there.
 */
#include "content/garage_panel.h"

#include "content/car_lineup.h"
#include "content/customization_panel.h"
#include "content/game_content.h"
#include "content/ui_kit.h"
#include "game/core/prefabs_contanier.h"
#include "game/menu/car_button_ref.h"
#include "game/menu/car_selection_manager.h"
#include "game/menu/customizatoin.h"
#include "game/menu/grage_manager.h"
#include "game/menu/show_car.h"
#include "game/menu/ui_manager.h"

#include <string>

namespace content {

namespace {

using ui::Box;
using Object = engine::Ref<engine::GameObject>;
using Label = engine::Ref<engine::Text>;
using Fill = engine::Ref<engine::Image>;

// Anchors are fractions of the parent, with x running right and y running up, and the offset in a
// Box starts from that point. For example, {kBottomRight, {-250, 330}} lies 250 left of and 330
// above the parent's bottom-right corner.
constexpr glm::vec2 kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f}, kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f}, kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f}, kTopLeft{0.0f, 1.0f};
// The garage's side buttons and the cosmetic tabs are narrower than a label at the usual size.
constexpr int kSideLabelSize = 36, kTabLabelSize = 26;

// The four performance rows: value text and bar of each track.
struct SpecRow {
    const char* label;
    const char* field;  // the value text is field + "Value", the bar field + "Fill"
    Label UIManager::*value;
    Fill UIManager::*fill;
};
// Rows appear from top to bottom in this order. The name strings only name the scene objects; the
// member pointers decide which UIManager field is filled, so both must be changed together to keep
// a row consistent.
const SpecRow kSpecRows[] = {
    {"POWER", "Power", &UIManager::PowerValue, &UIManager::PowerFill},
    {"TORQUE", "Torque", &UIManager::TorqueValue, &UIManager::TorqueFill},
    {"STEERING", "Steering", &UIManager::SteeringValue, &UIManager::SteeringFill},
    {"NITRO", "NosPower", &UIManager::NosPowerValue, &UIManager::NosPowerFill},
};

// The upgrade tabs, each with its track's buy button and price (hidden until a "+" shows them).
struct UpgradeTab {
    const char* name;
    const char* label;
    engine::Ref<engine::Button> UIManager::*buy;
    Label UIManager::*price;
    const char* buyName;
    const char* priceName;
    const char* plusName;
    void (UIManager::*plus)();
    void (UIManager::*buyOperation)();
};
// Row order is the tab order from left to right and also the index order of SelectionImagesUpgrade
// and UpgardationPanelsSlots, so moving a row moves its mark and its page with it.
const UpgradeTab kUpgradeTabs[] = {
    {"BottomBarPower", "ENGINE", &UIManager::EngineBuyButton, &UIManager::EnginePrice, "EngineBuyButton", "EnginePrice",
     "EnginePlusButton", &UIManager::ValueIncrementPower, &UIManager::BuyPower},
    {"BottomBarTorque", "TORQUE", &UIManager::TorqueBuyButton, &UIManager::TorquePrice, "TorqueBuyButton", "TorquePrice",
     "TorquePlusButton", &UIManager::ValueIncrementTorque, &UIManager::BuyTorque},
    {"BottomBarSteering", "STEERING", &UIManager::SteeringBuyButton, &UIManager::SteeringPrice, "SteeringBuyButton",
     "SteeringPrice", "SteeringPlusButton", &UIManager::ValueIncrementSteering, &UIManager::BuySteering},
    {"BottomBarNos", "NITRO", &UIManager::NosBuyButton, &UIManager::NosPrice, "NosBuyButton", "NosPrice", "NosPlusButton",
     &UIManager::ValueNosPower, &UIManager::BuyNosPower},
};

// The cosmetic tabs, each with its category's buy button; the first stored default opens first.
struct CosmeticTab {
    const char* name;
    const char* label;
    // Holds the button's game object, where UpgradeTab holds the button component itself, because
    // the two sets of UIManager fields have different types.
    Object UIManager::*buy;
    const char* buyName;
};
// The number of rows sets the width of the tab buttons in buildCosmeticPanel, so adding a row
// narrows them all.
const CosmeticTab kCosmeticTabs[] = {
    {"BodyTextureChaningPanel", "TEXTURE", &UIManager::bodyTextureBuyBtn, "bodyTextureBuyBtn"},
    {"BodyColorChaningPanel", "PAINT", &UIManager::bodyColorBuyBtn, "bodyColorBuyBtn"},
    {"WindowChaningPanel", "WINDOWS", &UIManager::windowBuyBtn, "windowBuyBtn"},
    {"WheelChaningPanel", "WHEELS", &UIManager::wheelsBuyBtn, "wheelsBuyBtn"},
    {"WheelTextureChaningPanel", "TYRES", &UIManager::wheelTextureBuyBtn, "wheelTextureBuyBtn"},
    {"RimTextureChaningPanel", "RIMS", &UIManager::RimTextureBuyBtn, "RimTextureBuyBtn"},
    {"FrontBumperChaningPanel", "FRONT", &UIManager::frontBumperBuyBtn, "frontBumperBuyBtn"},
    {"RearBumperChaningPanel", "REAR", &UIManager::rearBumperBuyBtn, "rearBumperBuyBtn"},
    {"HoodStyleChaningPanel", "HOOD", &UIManager::hoodStyleBuyBtn, "hoodStyleBuyBtn"},
    {"CarLightsChaningPanel", "LIGHTS", &UIManager::carLightBuyButton, "carLightBuyButton"},
    {"CarGrillsChaningPanel", "GRILL", &UIManager::carGrillBuyButton, "carGrillBuyButton"},
};

// Returns the object it was given, so a widget can be created, switched off and stored in one
// expression. The stored reference is what lets a controller switch it on later.
engine::GameObject& hidden(engine::GameObject& object) {
    object.setActive(false);
    return object;
}

// One car button per car, each with its lock, equipped and shown marks, between two arrows.
void buildCarBar(UIManager& menu, engine::Transform& garage, std::size_t cars) {
    engine::GameObject& bar = ui::element("BottomBarCarScroller", garage, {kBottom, {0, 110}, {1600, 200}}).gameObject();
    menu.BottomBarCarScroller = bar;
    auto& selection = bar.addComponent<CarSelectionManager>();
    // Both arrows call the same operation and differ only in the bound step: -1 for left, 1 for
    // right.
    ui::button("CarArrowLeft", bar.transform(), {kLeft, {60, 0}, {100, 160}}, "<").onClick.add(menu, &UIManager::CarSelectionArrow, -1);
    ui::button("CarArrowRight", bar.transform(), {kRight, {-60, 0}, {100, 160}}, ">").onClick.add(menu, &UIManager::CarSelectionArrow, 1);
    const auto& lineup = carLineup();
    for (std::size_t i = 0; i < cars; ++i) {
        const std::string n = std::to_string(i);
        // Buttons are 280 wide and placed 300 apart, which leaves a gap of 20: cars 0, 1 and 2 sit
        // at 230, 530 and 830 from the bar's left edge.
        const Box box{kLeft, {230.0f + 300.0f * static_cast<float>(i), 0.0f}, {280, 160}};
        // The car count comes from the container while the names come from the lineup, so a car
        // beyond the end of the lineup gets an empty label instead of an out-of-range read.
        engine::Button& b = ui::button("CarButton" + n, bar.transform(), box, i < lineup.size() ? lineup[i].displayName : "");
        b.onClick.add(menu, &UIManager::CarSelection, static_cast<int>(i));
        // The lock starts visible and the equipped tick hidden, so a car looks locked until its
        // marks are updated.
        auto& marks = b.gameObject().addComponent<CarButtonRef>();
        marks.lockImage = ui::image("CarLock" + n, b.transform(), {kTopLeft, {30, -30}, {44, 44}}, "lock").gameObject();
        marks.SelectedImage = hidden(ui::image("CarEquipped" + n, b.transform(), {kTop, {0, -20}, {60, 40}}, "tick").gameObject());
        // The glow goes into the menu's own list and not into CarButtonRef. One is pushed per
        // pass, so its position there equals the index bound to the button's click.
        menu.SelectionImagesCars.push_back(hidden(ui::image("CarShown" + n, b.transform(), ui::kFill, "glow").gameObject()));
        selection.CarSelectionBtns.push_back(b.gameObject());
    }
}

// Creates the performance rows and hands each value text and bar to the UIManager fields named in
// kSpecRows.
void buildPerformance(UIManager& menu, engine::Transform& garage) {
    engine::GameObject& block = ui::element("carValuesChanging", garage, {kLeft, {330, 60}, {600, 520}}).gameObject();
    menu.carValuesChanging = block;
    // Heights are measured from the block's centre and fall by 120 a row: 180, 60, -60 and -180.
    // Each bar sits 50 below its text, so the first one is at 130.
    float y = 180.0f;
    for (const SpecRow& row : kSpecRows) {
        const std::string field = row.field;
        ui::text(field + "Label", block.transform(), {kCentre, {-150, y}, {280, 50}}, row.label);
        menu.*row.value = ui::text(field + "Value", block.transform(), {kCentre, {180, y}, {200, 50}}, "0");
        ui::image(field + "Bar", block.transform(), {kCentre, {0, y - 50}, {560, 24}}, "bar_back");
        // Has the same box as the bar behind it and is created after it, so the fill is drawn on
        // top and covers the background in proportion to its amount.
        engine::Image& fill = ui::image(field + "Fill", block.transform(), {kCentre, {0, y - 50}, {560, 24}}, "bar_fill");
        fill.setFillAmount(0.0f);
        menu.*row.fill = fill;
        y -= 120.0f;
    }
}

// Creates the car's name, the equip and purchase controls, the large lock and the side buttons
// that lead to the other garage panels.
void buildPurchase(UIManager& menu, engine::Transform& garage) {
    menu.carNameText = ui::text("carNameText", garage, {kTop, {0, -200}, {800, 80}}, "");
    // The equipped car's button reads EQUIPPED; a bought car not equipped shows EquipTxt over it,
    // a button of its own that reads EQUIP and takes the touch while the button's image is off.
    engine::Button& equip = ui::button("EquipBtn", garage, {kBottomRight, {-250, 330}, {360, 120}}, "EQUIPPED");
    equip.onClick.add(menu, &UIManager::EquipeBtn);
    menu.EquipBtn = equip.gameObject();
    engine::Image& equipLabel = ui::image("EquipTxt", equip.transform(), ui::kFill, "button", true);
    ui::text("EquipTxtLabel", equipLabel.transform(), ui::kFill, "EQUIP", ui::kLabelSize);
    menu.EquipTxt = equipLabel.gameObject();
    engine::Button& buy = ui::button("PurchaseBtn", garage, {kBottomRight, {-250, 330}, {360, 120}}, "BUY");
    buy.onClick.add(menu, &UIManager::BuyBtn);
    // Shares its box with EquipBtn, so only one of the two should be active at a time. The
    // purchase button starts hidden, leaving the equip button in view.
    menu.PurchaseBtn = hidden(buy.gameObject());
    engine::GameObject& coinBar = ui::image("PurchaseCoinBar", garage, {kBottomRight, {-250, 450}, {360, 80}}, "coin_bar").gameObject();
    menu.PurchaseCoinBar = hidden(coinBar);
    // A child of the coin bar, so the price appears and disappears with it and needs no switching
    // of its own.
    menu.purchaseTxt = ui::text("purchaseTxt", coinBar.transform(), ui::kFill, "0");
    menu.CarLockImage = hidden(ui::image("CarLockImage", garage, {kCentre, {0, 0}, {200, 200}}, "lock").gameObject());
    // The cosmetic panel's own opening is bound to CustomizationBtn where that panel is built.
    menu.CustomizationBtn = ui::button("CustomizationBtn", garage, {kRight, {-150, 200}, {240, 110}}, "CUSTOMIZE", kSideLabelSize).gameObject();
    engine::Button& upgrade = ui::button("UpgradationButton", garage, {kRight, {-150, 60}, {240, 110}}, "UPGRADE", kSideLabelSize);
    upgrade.onClick.add(menu, &UIManager::UpgradationPanel);
    menu.UpgradationButton = upgrade.gameObject();
    engine::Button& suspension = ui::button("SuspensionButton", garage, {kRight, {-150, -80}, {240, 110}}, "SUSPENSION", kSideLabelSize);
    suspension.onClick.add(menu, &UIManager::SuspensionPanle);
    menu.SuspensionButton = suspension.gameObject();
}

// The upgrade panel sits on the garage panel: it replaces the car bar and the performance block.
void buildUpgradePanel(UIManager& menu, engine::Transform& garage) {
    // The panel and each tab page are hidden separately. Showing the panel alone reveals the row
    // of tab buttons, and a page stays out of sight until it is activated too.
    engine::GameObject& panel = hidden(ui::element("upgardationPanel", garage, {kBottom, {0, 200}, {1600, 360}}).gameObject());
    menu.upgardationPanel = panel;
    // Four tabs at a step of 400 are centred on the panel at -600, -200, 200 and 600. Each button
    // is 360 wide, so 40 is left between neighbours.
    float x = -600.0f;
    for (const UpgradeTab& row : kUpgradeTabs) {
        const std::string name = row.name;
        // Passes the row's name as the argument, which is also the name of the page object created
        // below, so the two must stay identical.
        ui::button(name + "Button", panel.transform(), {kTop, {x, -50}, {360, 90}}, row.label)
            .onClick.add(menu, &UIManager::ActiveUpgaradationPanel, name);
        menu.SelectionImagesUpgrade.push_back(
            hidden(ui::image(name + "Selected", panel.transform(), {kTop, {x, -105}, {360, 12}}, "tab_mark").gameObject()));
        engine::GameObject& tab = hidden(ui::element(name, panel.transform(), {kBottom, {0, 130}, {1600, 220}}).gameObject());
        menu.UpgardationPanelsSlots.push_back(tab);
        ui::button(row.plusName, tab.transform(), {kCentre, {0, 0}, {160, 110}}, "+").onClick.add(menu, row.plus);
        engine::Button& buy = ui::button(row.buyName, tab.transform(), {kRight, {-200, 0}, {300, 110}}, "BUY");
        buy.onClick.add(menu, row.buyOperation);
        // Hidden on its own as well as through its page, so opening the tab first shows just the
        // "+".
        hidden(buy.gameObject());
        menu.*row.buy = buy;
        engine::Text& price = ui::text(row.priceName, tab.transform(), {kRight, {-500, 0}, {200, 60}}, "0");
        hidden(price.gameObject());
        menu.*row.price = price;
        x += 400.0f;
    }
}

// The suspension panel stands in for the garage panel; its sliders belong to Customizatoin.
void buildSuspensionPanel(UIManager& menu, Customizatoin& tuning, engine::Transform& canvas) {
    // Parented to the canvas and not to the garage panel, because a child would vanish together
    // with the garage panel it replaces.
    engine::GameObject& panel = ui::panel("suspensionPanel", canvas, {kCentre, {0, -300}, {1400, 360}}, false);
    menu.suspensionPanel = panel;
    using Preview = void (Customizatoin::*)(const engine::Ref<engine::Slider>&);
    // Makes one labelled slider with its buy button and returns the slider for the caller to
    // store. The reference captures are fine here because this lambda is only called before the
    // function returns.
    const auto slider = [&](const char* name, const char* label, float y, float lo, float hi, Preview preview,
                            void (UIManager::*buy)()) -> engine::Slider& {
        ui::text(std::string(name) + "Label", panel.transform(), {kCentre, {-520, y}, {300, 60}}, label);
        engine::Slider& s = ui::slider(name, panel.transform(), {kCentre, {0, y}, {700, 60}});
        s.setMaxValue(hi);
        s.setMinValue(lo);
        const engine::Ref<Customizatoin> owner = tuning;
        const engine::Ref<engine::Slider> self = s;
        // Added after the range is set, so changes made while setting the limits do not reach the
        // preview. The references are captured by value because the listener outlives this
        // function, and the owner is tested before each call. The float goes unused: the preview
        // receives the slider itself.
        s.onValueChanged.add([owner, self, preview](float) {
            if (owner) (owner.get()->*preview)(self);
        });
        ui::button(std::string(name) + "BuyButton", panel.transform(), {kCentre, {540, y}, {240, 90}}, "BUY 100")
            .onClick.add(menu, buy);
        return s;
    };
    // Despite its name, the damper operation sets the camber.
    tuning.frontCamber = slider("frontCamber", "CAMBER", 70.0f, -10.0f, 10.0f,
                               &Customizatoin::SetFrontSuspensionsSpringDamperBySlider, &UIManager::BuyAndApplyCamber);
    tuning.frontSuspensionDistances = slider("frontSuspensionDistances", "SPRING", -70.0f, 0.4214f, 0.6f,
                                             &Customizatoin::SetFrontSuspensionsSpringForceBySlider, &UIManager::BuyAndApplySpring);
}

void buildCosmeticPanel(UIManager& menu) {
    // Dereferenced directly, so the menu must have created and stored the customization panel
    // before this runs.
    engine::GameObject& panel = *menu.CustomizationPanel;
    panel.addComponent<ShowCarCustomize>();
    menu.CarNameCustomizaeText = ui::text("CarNameCustomizaeText", panel.transform(), {kTop, {0, -200}, {800, 80}}, "");
    // Divides a 1700-wide strip evenly among the tabs. With 11 rows the spacing is about 154.5,
    // the first centre is about -772.7 and the last about 772.7; buttons are 10 narrower than the
    // spacing to keep them apart.
    const float spacing = 1700.0f / static_cast<float>(std::size(kCosmeticTabs));
    float x = -850.0f + spacing * 0.5f;
    for (const CosmeticTab& row : kCosmeticTabs) {
        const std::string name = row.name;
        ui::button(name + "Button", panel.transform(), {kBottom, {x, 330}, {spacing - 10.0f, 90}}, row.label, kTabLabelSize)
            .onClick.add(menu, &UIManager::ActiveCustomzationPanel, name);
        // The mark and the page are pushed once per row, which keeps both lists in the order of
        // kCosmeticTabs.
        menu.selectionImagesCustomize.push_back(
            hidden(ui::image(name + "Selected", panel.transform(), {kBottom, {x, 280}, {spacing - 10.0f, 12}}, "tab_mark").gameObject()));
        engine::GameObject& tab = hidden(ui::element(name, panel.transform(), {kBottom, {0, 140}, {1700, 240}}).gameObject());
        menu.customizationPanels.push_back(tab);
        // The buy button is not hidden separately, so it comes into view with its page unless a
        // controller switches it off.
        menu.*row.buy = ui::button(row.buyName, tab.transform(), {kRight, {-200, 0}, {300, 110}}, "BUY").gameObject();
        x += spacing;
    }
}

}  // namespace

// Expects CarsGarage, GaragePanel, CustomizationPanel and MainPanel to be set on the menu already,
// since all four are dereferenced without a check.
void buildGarage(UIManager& menu, engine::GameObject& spot) {
    GrageManager& lineup = *menu.CarsGarage;
    lineup._carPosition = spot;
    lineup._carParent = lineup.gameObject();
    // Must be assigned before the car bar is built, because the number of car buttons is read from
    // its Vehicles list.
    lineup._myContainer = container();
    engine::Transform& canvas = menu.gameObject().transform();
    engine::Transform& garage = menu.GaragePanel->transform();
    // Lives with the canvas, so the suspension sliders have their owner before the lineup reads into them.
    auto& tuning = menu.gameObject().addComponent<Customizatoin>();
    buildPerformance(menu, garage);
    buildPurchase(menu, garage);
    buildCarBar(menu, garage, lineup._myContainer->Vehicles.size());
    buildUpgradePanel(menu, garage);
    buildSuspensionPanel(menu, tuning, canvas);
    buildCosmeticPanel(menu);
    // Comes after buildPurchase, which creates the CustomizationBtn that opens the cosmetic panel,
    // and uses the same Customizatoin instance as the suspension sliders.
    buildCustomizationScreen(menu, tuning);
    // Back on the main panel the garage shows the equipped car again.
    menu.MainPanel->addComponent<ShowCar>();
}

}  // namespace content
