// The garage side of the menu controller: showing a lineup car, its performance bars, buying
// and equipping it, and the cosmetic, upgrade and suspension panels' entries and backs.

#include "game/menu/ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/pref_manager.h"
#include "game/core/text_format.h"
#include "game/menu/customization_tab.h"
#include "game/menu/customizatoin.h"
#include "game/menu/grage_manager.h"
#include "game/menu/unlock_manager.h"
#include "packages/analytics/analytics.h"

#include <cmath>
#include <string>

namespace {

// The negated test also turns away a NaN maximum, which a plain "maximum <= 0" would let through
// to the division. The quotient is not clamped: 150 of 200 gives 0.75, 250 of 200 gives 1.25.
float share(float value, float maximum) {
    if (!(maximum > 0.0f) || !std::isfinite(maximum)) return 0.0f;
    return value / maximum;
}

void setText(const engine::Ref<engine::Text>& label, std::string value) {
    if (label) label->text = std::move(value);
}

void setFill(const engine::Ref<engine::Image>& bar, float amount) {
    if (bar) bar->setFillAmount(amount);
}

// Accepts null, so callers can pass a car lookup straight in; a null result means either no car or
// a car without the component.
UnlockManager* unlockOf(const engine::GameObject* car) { return car ? car->getComponent<UnlockManager>() : nullptr; }

// The garage's entries to its sub-panels.
struct PanelEntry {
    // A pointer to member names the field without an object, so the table can be a constant and is
    // applied to the controller with this->* when used.
    engine::Ref<engine::GameObject> UIManager::*field;
    const char* name;
};
// Both panelButtonsClickable and panelButtonsShown walk this table, so an entry added here is
// locked for unbought cars and hidden during upgrades alike.
constexpr PanelEntry kPanelEntries[] = {
    {&UIManager::CustomizationBtn, "CustomizationBtn"},
    {&UIManager::SuspensionButton, "SuspensionButton"},
    {&UIManager::UpgradationButton, "UpgradationButton"},
};

// Looked up anew on each call and not kept; callers must handle null.
GrageManager* garage() {
    GrageManager* owner = GrageManager::Instance.get();
    if (!owner) Debug::LogWarning("UIManager: no garage lineup is live");
    return owner;
}

}  // namespace

// Shows one lineup car and brings the garage display in line with it. When the index yields no
// car, it returns before anything is touched, so the previous car and CurCarIndex stay.
void UIManager::CarSelection(int i) {
    GrageManager* lineup = garage();
    if (!lineup || !lineup->car(i)) return;
    const glm::vec3 spot = lineup->_carPosition ? lineup->_carPosition->transform().position() : glm::vec3(0.0f);
    for (const auto& car : lineup->PlayerCars) {
        if (!car) continue;
        car->transform().setPosition(spot);
        // The car already on show is switched off too, so choosing it again is a fresh switch-on
        // that refreshes its purchase state.
        car->setActive(false);
    }
    // Must be set before the car is switched on: UnlockManager::onEnable leads to EnableEquipBtn,
    // which compares CurCarIndex with the equipped car's number.
    CurCarIndex = i;
    engine::GameObject& shown = *lineup->car(i);
    shown.setActive(true);
    // Both reloads come before the bars are filled, because the figures below are read from the
    // car's UnlockManager as it stands in memory.
    lineup->LoadValues();
    lineup->LoadPrefValues();
    if (const UnlockManager* unlock = unlockOf(&shown)) {
        setText(carNameText, unlock->carNames);
        SetSpecificationValues(unlock->PowerText, unlock->TorqueText, unlock->SteeringText, unlock->NosPowerText);
    }
    for (const auto& mark : SelectionImagesCars) {
        if (mark) mark->setActive(false);
    }
    // The list of marks may be shorter than the lineup; a car beyond its end is shown without a
    // mark.
    if (i < static_cast<int>(SelectionImagesCars.size())) show(SelectionImagesCars[static_cast<std::size_t>(i)], true, "SelectionImagesCars");
    PlayButtonClickSoundGarage();
}

void UIManager::CarSelectionArrow(int direction) {
    GrageManager* lineup = garage();
    if (!lineup || lineup->PlayerCars.empty()) return;
    const int n = lineup->carCount();
    const int j = CurCarIndex + direction;
    // Steps past either end wrap: with 5 cars, +1 from 4 gives 5 and so 0, while -1 from 0 gives
    // -1 and so 4.
    CarSelection(j < 0 ? n - 1 : j >= n ? 0 : j);
}

// The figures come from the caller but the maxima from the lineup's current car, so the two must
// belong to the same car. Without that car's UnlockManager the old bars and texts stay.
void UIManager::SetSpecificationValues(float Power, float Torque, float steering, float nosPower) {
    GrageManager* lineup = garage();
    const UnlockManager* unlock = lineup ? unlockOf(lineup->currentCar()) : nullptr;
    if (!unlock) return;
    setFill(PowerFill, share(Power, unlock->maxPower));
    setFill(TorqueFill, share(Torque, unlock->maxTorque));
    setFill(SteeringFill, share(steering, unlock->maxSteeringValue));
    setFill(NosPowerFill, share(nosPower, unlock->maxNosPower));
    setText(PowerValue, general(Power));
    setText(TorqueValue, general(Torque));
    setText(SteeringValue, general(steering));
    setText(NosPowerValue, f1(nosPower));
}

// Repaints from the values in memory, including "+" steps not yet paid for; to show stored values,
// reload them first as UpgradationBack does.
void UIManager::LoadFillImageValues() {
    GrageManager* lineup = garage();
    if (const UnlockManager* unlock = lineup ? unlockOf(lineup->currentCar()) : nullptr) {
        SetSpecificationValues(unlock->PowerText, unlock->TorqueText, unlock->SteeringText, unlock->NosPowerText);
    }
}

// Payment, refusal and equipping all happen in UnlockManager::BuyCar, which calls back into
// EquipeBtn. The click sounds whether or not the purchase went through.
void UIManager::BuyBtn() {
    GrageManager* lineup = garage();
    if (UnlockManager* unlock = lineup ? unlockOf(lineup->currentCar()) : nullptr) unlock->BuyCar();
    PlayButtonClickSoundBuyButton();
}

void UIManager::EquipeBtn() {
    GrageManager* lineup = garage();
    engine::GameObject* shown = lineup ? lineup->currentCar() : nullptr;
    // A missing car gives a null unlock, so the guard below also covers the use of shown->name at
    // the end.
    const UnlockManager* unlock = unlockOf(shown);
    if (!unlock || !unlock->CheckIsUnlock()) {
        // The button is shown for bought cars only; a call from anywhere else must not give a car away.
        Debug::LogWarning("UIManager: car " + std::to_string(CurCarIndex) + " is not bought; not equipped");
        return;
    }
    // Written before EnableEquipBtn, which reads this key back to decide whether the car counts as
    // equipped.
    Prefs::setInt(PrefManager::PlayerCarNumber, CurCarIndex);
    EnableEquipBtn();
    // Off and on again, so the car bar on it shows its marks anew.
    show(GaragePanel, false, "GaragePanel");
    show(GaragePanel, true, "GaragePanel");
    PlayButtonClickSoundGarage();
    pkg::analytics::Analytics::logEvent("Selected" + shown->name);
}

void UIManager::EnableEquipBtn() {
    show(EquipBtn, true, "EquipBtn");
    panelButtonsClickable(true);
    show(PurchaseBtn, false, "PurchaseBtn");
    show(PurchaseCoinBar, false, "PurchaseCoinBar");
    show(CarLockImage, false, "CarLockImage");
    // With nothing stored the default makes car 0 the equipped one. If 2 is stored, showing car 2
    // hides EquipTxt and enables the button's image; showing car 3 does the reverse.
    const bool equipped = Prefs::getInt(PrefManager::PlayerCarNumber, 0) == CurCarIndex;
    show(EquipTxt, !equipped, "EquipTxt");
    if (EquipBtn) {
        if (auto* image = EquipBtn->getComponent<engine::Image>()) image->setEnabled(equipped);
    }
}

// Sets the same objects as EnableEquipBtn to the opposite state, so moving between a bought and a
// locked car leaves nothing over from the other. An object added to one needs its counterpart
// here.
void UIManager::EnablePurchaseBtn(int price) {
    show(EquipBtn, false, "EquipBtn");
    panelButtonsClickable(false);
    show(PurchaseBtn, true, "PurchaseBtn");
    show(PurchaseCoinBar, true, "PurchaseCoinBar");
    show(CarLockImage, true, "CarLockImage");
    setText(purchaseTxt, std::to_string(price));
}

// Changes interactable and leaves visibility to panelButtonsShown; a locked car's buttons thus
// stay in view but do not respond.
void UIManager::panelButtonsClickable(bool clickable) {
    for (const PanelEntry& entry : kPanelEntries) {
        const Object& object = this->*entry.field;
        engine::Button* button = object ? object->getComponent<engine::Button>() : nullptr;
        if (button) button->interactable = clickable;
    }
}

void UIManager::panelButtonsShown(bool visible) {
    for (const PanelEntry& entry : kPanelEntries) show(this->*entry.field, visible, entry.name);
}

// Tabs are matched by object name and marks by position, so both lists must keep the same order. A
// name that matches no tab hides them all.
void UIManager::showTab(const Objects& tabs, const Objects& marks, std::string_view name) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool chosen = tabs[i] && tabs[i]->name == name;
        if (tabs[i]) tabs[i]->setActive(chosen);
        if (i < marks.size() && marks[i]) marks[i]->setActive(chosen);
    }
    PlayButtonClickSoundGarage();
}

void UIManager::ActiveCustomzationPanel(std::string Name) {
    Prefs::setString("ActiveCustomizationPanelName", Name);
    // A tab shown anew rebuilds itself as it switches on; one already showing is rebuilt here,
    // so every press of a tab drops the previews made on it.
    for (const auto& tab : customizationPanels) {
        // This pass has to come before showTab: afterwards the newly shown tab would be active as
        // well and be rebuilt a second time.
        if (!tab || tab->name != Name || !tab->activeSelf()) continue;
        if (auto* opening = tab->getComponent<CustomizationTab>()) opening->open();
    }
    showTab(customizationPanels, selectionImagesCustomize, Name);
}

void UIManager::DeactivateCustomizePanel() {
    for (const auto& tab : customizationPanels) {
        if (tab) tab->setActive(false);
    }
}

// The common end of the sub-panels' back handlers. Resetting the back event here makes the next
// back press leave the garage instead of repeating the sub-panel's own handler.
void UIManager::backInGarage() {
    show(exitGamePanel, false, "exitGamePanel");
    show(MainPanel, false, "MainPanel");
    setTitle("Garage");
    pointBackTo(&UIManager::ReturnToMainPanel);
}

void UIManager::CustomizationBack() {
    show(CustomizationPanel, false, "CustomizationPanel");
    show(GaragePanel, true, "GaragePanel");
    // With its tab switched off, the next visit switches one on again, and that is what rebuilds
    // it.
    DeactivateCustomizePanel();
    backInGarage();
}

void UIManager::UpgradationPanel() {
    show(carValuesChanging, false, "carValuesChanging");
    show(BottomBarCarScroller, false, "BottomBarCarScroller");
    show(upgardationPanel, true, "upgardationPanel");
    show(EquipBtn, false, "EquipBtn");
    // The upgrade panel stays on the garage panel: another sub-panel opened over it would leave
    // the garage without its car bar once that one is left.
    panelButtonsShown(false);
    setTitle("Upgradation");
    // On the first visit nothing is stored and the power tab opens; later visits return to the tab
    // last chosen.
    ActiveUpgaradationPanel(Prefs::getString("ActiveUpgradationPanelName", "BottomBarPower"));
    pointBackTo(&UIManager::UpgradationBack);
    PlayButtonClickSoundGarage();
}

void UIManager::ActiveUpgaradationPanel(std::string Name) {
    Prefs::setString("ActiveUpgradationPanelName", Name);
    showTab(UpgardationPanelsSlots, SelectionImagesUpgrade, Name);
}

void UIManager::UpgradationBack() {
    DeactivePricesAndBuyButton();
    // The reload must precede LoadFillImageValues, or the bars would still show the dropped steps.
    if (GrageManager* lineup = garage()) lineup->LoadPrefValues();  // "+" steps not bought are dropped
    LoadFillImageValues();
    show(carValuesChanging, true, "carValuesChanging");
    show(BottomBarCarScroller, true, "BottomBarCarScroller");
    show(upgardationPanel, false, "upgardationPanel");
    // Shown without an ownership test; this rests on panelButtonsClickable, which keeps the
    // upgrade entry unclickable while a locked car is on show.
    show(EquipBtn, true, "EquipBtn");
    panelButtonsShown(true);
    backInGarage();
}

void UIManager::SuspensionPanle() {
    // Unlike the upgrade panel, this one replaces the garage panel, so its back handler has to
    // show that panel again.
    show(GaragePanel, false, "GaragePanel");
    show(suspensionPanel, true, "suspensionPanel");
    setTitle("Suspension");
    pointBackTo(&UIManager::SusPensionPanelBack);
    PlayButtonClickSoundGarage();
}

void UIManager::SusPensionPanelBack() {
    show(GaragePanel, true, "GaragePanel");
    show(suspensionPanel, false, "suspensionPanel");
    if (GrageManager* lineup = garage()) {
        lineup->LoadValues();  // slider previews not bought are undone on the car
        lineup->LoadPrefValues();
    }
    backInGarage();
}
