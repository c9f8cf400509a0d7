#pragma once
// The menu scene's controller: the main panel and its screens, the coin wallet ("Coin" and its
// text), the first-run grant, the click sounds and the menu's back-button handlers. The garage
// operations (lineup, purchases, upgrades) live on it too; their fields are declared here for
// content to fill.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/back_button_func.h"
#include "game/menu/orbit_movement.h"

#include <string>
#include <string_view>
#include <vector>

class GrageManager;

class UIManager : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;
    using Label = engine::Ref<engine::Text>;
    using Fill = engine::Ref<engine::Image>;
    using Objects = std::vector<Object>;

public:
    // Editor data, in the order the scene data lists it.
    Object notEnoughCoins;  // shown when a payment is refused; the scene data hides it again
    engine::Ref<GrageManager> CarsGarage;
    Label Cointext;
    Object GaragePanel, CustomizationPanel, MainPanel, ModePanel, ProfilePanel;
    Object DailyRewardPanel;  // not read
    Object LoadingPanel;
    Object EquipBtn, PurchaseBtn;
    Object wheelsBuyBtn, windowBuyBtn, bodyColorBuyBtn, bodyTextureBuyBtn, frontBumperBuyBtn, rearBumperBuyBtn,
        hoodStyleBuyBtn, wheelTextureBuyBtn, RimTextureBuyBtn, carLightBuyButton, carGrillBuyButton;
    Object PurchaseCoinBar, CarLockImage;
    Label purchaseTxt;
    Object EquipTxt;
    Object CustomizationBtn, UpgradationButton, SuspensionButton;
    Label PowerValue, TorqueValue, SteeringValue, NosPowerValue;
    Fill PowerFill, TorqueFill, SteeringFill, NosPowerFill;
    engine::Ref<engine::Button> EngineBuyButton, TorqueBuyButton, SteeringBuyButton, NosBuyButton;
    Label EnginePrice, TorquePrice, SteeringPrice, NosPrice;
    int CurCarIndex = 0;  // set by code: the car the garage shows
    Label carNameText;
    Objects customizationPanels;
    Object exitGamePanel;
    Object upgardationPanel, suspensionPanel;
    Object BottomBarCarScroller, carValuesChanging;
    Objects UpgardationPanelsSlots, SelectionImagesUpgrade;
    Objects selectionImagesCustomize;
    Label topBarTitle;  // always shown upper-cased
    std::vector<std::string> topSprites;  // sprite names; not read
    Label CarNameCustomizaeText;
    Objects SelectionImagesCars;
    Object LevelSelection;
    Object profileTopBar;
    engine::Ref<OrbitMovement> MyCamera;
    engine::Ref<BackButtonFunc> BackButtonEvents;

    // The live menu controller; empty outside the menu scene.
    static inline engine::Ref<UIManager> Instance;

    // The orbit camera's main-menu pose, degrees.
    static constexpr float kMenuYaw = 500.4325f;
    static constexpr float kMenuPitch = 9.486201f;
    static constexpr int kFirstRunGrant = 2000;

    void UpdateCoinsText();
    // Adds to the stored balance, held within the 32-bit range.
    void CoinHandling(int Value);
    // Pays `price` when the stored balance covers it (equal pays, leaving 0); otherwise shows
    // the notice and changes nothing.
    bool DetectMoney(int price);
    void InitialiazeAnalytics();
    void RegisterBackButton();

    void ModeButton();
    void ProfileButton();
    void SetingButtonEvent();
    void GarageBtnFun();
    void ReturnToMainPanel();
    void MainMenuBack();
    // Asks for an orderly quit, carried out at the end of the frame.
    void ExitGame();
    void SetCamera();
    void BackButtonPressed();

    // The garage: the shown car, its purchase and equip state, its sub-panels.
    void CarSelection(int i);
    void CarSelectionArrow(int direction);  // -1 or +1, wrapping
    // Bars against the current garage car's maxima; a maximum of 0 or less gives an empty bar.
    void SetSpecificationValues(float Power, float Torque, float steering, float nosPower);
    void LoadFillImageValues();
    void BuyBtn();
    void EquipeBtn();
    void EnableEquipBtn();
    void EnablePurchaseBtn(int price);
    void ActiveCustomzationPanel(std::string Name);
    void DeactivateCustomizePanel();
    void CustomizationBack();
    void UpgradationPanel();
    void ActiveUpgaradationPanel(std::string Name);
    void UpgradationBack();
    void SuspensionPanle();
    void SusPensionPanelBack();
    // The cosmetic screen for the current garage car, on the tab last used.
    void EnableCustomization();

    // Upgrades: per track a "+" step (value and level up, in memory), its price and buy button,
    // and the purchase that pays and stores what the steps showed.
    void ValueIncrementPower();
    void ValueIncrementTorque();
    void ValueIncrementSteering();
    void ValueNosPower();
    void LoadPricesPower();
    void LoadPricesTorque();
    void LoadPricesSteering();
    void LoadPricesNos();
    void BuyButtonPower();
    void BuyButtonTorque();
    void BuyButtonSteering();
    void BuyButtonNos();
    void BuyPower();
    void BuyTorque();
    void BuySteering();
    void BuyNosPower();
    // Hides the four upgrade buy buttons and their prices.
    void DeactivePricesAndBuyButton();
    // Suspension purchases: 100 coins each.
    void BuyAndApplySpring();
    void BuyAndApplyCamber();
    static constexpr int kSuspensionPrice = 100;

    void PlayButtonClickSoundMainMenu();
    void PlayButtonClickSoundGarage();
    void PlayButtonClickSoundModes();
    void PlayButtonClickSoundBackButton();
    void PlayButtonClickSoundBuyButton();

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void show(const Object& object, bool visible, std::string_view field);
    void setTitle(std::string_view title);
    // Entering a screen: the back event then holds exactly the handler that leads back from it.
    void pointBackTo(void (UIManager::*handler)());
    void playUi(std::string_view sound);
    // Shows the tab called `name` of `tabs` with its mark of `marks`, hides the others.
    void showTab(const Objects& tabs, const Objects& marks, std::string_view name);
    void panelButtonsClickable(bool clickable);
    void panelButtonsShown(bool visible);
    // Back in the garage from one of its sub-panels.
    void backInGarage();
};
