/*
 * Drives the main menu: it switches panels, keeps the coin balance and its label in step, and
 * routes the back button. The balance lives in the preference store rather than in a member, so
 * each change reads it, writes it back and then rewrites the label. A screen change toggles panels
 * and, where the screen needs it, hands the back button a new handler, so back leads from garage
 * or modes to the main panel and from there to the exit prompt. An unset scene reference is logged
 * and skipped, so the remaining steps of a change still run.
 */
#include "game/menu/ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/quality_settings.h"
#include "game/core/pref_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/text_format.h"
#include "packages/analytics/analytics.h"

#include <cstdint>
#include <string>

using pkg::analytics::Analytics;
using pkg::analytics::AnalyticsApp;
using pkg::analytics::DependencyStatus;

namespace {
void missing(std::string_view field) { Debug::LogWarning("UIManager: " + std::string(field) + " is not set"); }
}  // namespace

// The starting coins are granted once per preference store: the stored flag reads 1 on later runs
// and skips the grant.
void UIManager::awake() {
    if (Prefs::getInt("RewardFirstTime", 0) == 0) {
        Prefs::setInt("RewardFirstTime", 1);
        CoinHandling(kFirstRunGrant);
    }
    // The latest controller to wake takes the registration, even when another one is live.
    Instance = this;
}

void UIManager::start() {
    InitialiazeAnalytics();
    // Needed on each start, because awake rewrites the label only when it grants coins.
    UpdateCoinsText();
    RegisterBackButton();
    setTitle("Main Menu");
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayBackgroundMusic("Music");
    } else {
        Debug::LogWarning("UIManager: no sound service is live; the menu music does not play");
    }
    // The settings panel reads the same key with its own default.
    QualitySettings::setQualityLevel(Prefs::getInt("QualityLevel", 1));
    SetCamera();
}

// Removal names the same object and method pair that RegisterBackButton handed over.
void UIManager::onDisable() {
    if (BackButtonEvents) BackButtonEvents->remove(*this, &UIManager::MainMenuBack);
}

void UIManager::onDestroy() {
    // A controller that was replaced leaves the newer one registered.
    if (!Instance || Instance.get() == this) Instance.reset();
}

void UIManager::UpdateCoinsText() {
    if (!Cointext) return missing("Cointext");
    Cointext->text = std::to_string(Prefs::getInt(PrefManager::Coin, 0));
}

// A negative Value lowers the balance without checking that it is covered; DetectMoney is the path
// that checks first.
void UIManager::CoinHandling(int Value) {
    Prefs::setInt(PrefManager::Coin, saturatingAdd(Prefs::getInt(PrefManager::Coin, 0), Value));
    UpdateCoinsText();
}

// Checks and pays in one call, so a true result means the coins are already gone and the caller
// must deliver the item. With 500 coins, a price of 200 leaves 300 and a price of 500 leaves 0; a
// price of 501 shows the notice, returns false and leaves the store untouched.
bool UIManager::DetectMoney(int price) {
    const int coins = Prefs::getInt(PrefManager::Coin, 0);
    if (coins < price) {
        show(notEnoughCoins, true, "notEnoughCoins");
        return false;
    }
    // A negative price would add; held within range like every other change of the balance.
    Prefs::setInt(PrefManager::Coin, saturatingAdd(coins, -static_cast<std::int64_t>(price)));
    UpdateCoinsText();
    return true;
}

// The continuation captures nothing, so it does not depend on this controller still existing when
// the check finishes.
void UIManager::InitialiazeAnalytics() {
    AnalyticsApp::checkAndFixDependenciesAsync().continueWith([](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            AnalyticsApp::defaultInstance();
        } else {
            Debug::LogError("Could not resolve all analytics dependencies: " + std::string(toString(status)));
        }
    });
}

void UIManager::RegisterBackButton() { pointBackTo(&UIManager::MainMenuBack); }

void UIManager::ModeButton() {
    show(MainPanel, false, "MainPanel");
    show(ModePanel, true, "ModePanel");
    show(LevelSelection, false, "LevelSelection");
    show(profileTopBar, false, "profileTopBar");
    show(exitGamePanel, false, "exitGamePanel");
    setTitle("Mode  Selection");
    pointBackTo(&UIManager::ReturnToMainPanel);
    PlayButtonClickSoundMainMenu();
    Analytics::logEvent("Start_Pressed");
}

void UIManager::ProfileButton() {
    show(MainPanel, false, "MainPanel");
    show(ProfilePanel, true, "ProfilePanel");
    show(exitGamePanel, false, "exitGamePanel");
    PlayButtonClickSoundMainMenu();
    Analytics::logEvent("Profile_Btn");
}

void UIManager::SetingButtonEvent() { Analytics::logEvent("Setting_Btn"); }

void UIManager::GarageBtnFun() {
    show(MainPanel, false, "MainPanel");
    show(GaragePanel, true, "GaragePanel");
    // Runs after the garage panel is switched on, with the index of the current car rather than
    // the equipped one.
    CarSelection(CurCarIndex);
    show(profileTopBar, false, "profileTopBar");
    setTitle("Garage");
    pointBackTo(&UIManager::ReturnToMainPanel);
    show(exitGamePanel, false, "exitGamePanel");
    PlayButtonClickSoundMainMenu();
    Analytics::logEvent("Main_Garage_Btn");
}

// The shared way back from the sub-screens: it hides their panels whichever was open, so it need
// not know where it was called from.
void UIManager::ReturnToMainPanel() {
    show(GaragePanel, false, "GaragePanel");
    show(MainPanel, true, "MainPanel");
    show(ModePanel, false, "ModePanel");
    show(ProfilePanel, false, "ProfilePanel");
    show(exitGamePanel, false, "exitGamePanel");
    show(profileTopBar, true, "profileTopBar");
    setTitle("Main Menu");
    // From here the next back press opens the exit prompt instead of returning to this panel
    // again.
    pointBackTo(&UIManager::MainMenuBack);
    SetCamera();
}

void UIManager::MainMenuBack() { show(exitGamePanel, true, "exitGamePanel"); }

void UIManager::ExitGame() {
    App::quit();
    PlayButtonClickSoundMainMenu();
    Analytics::logEvent("Exit_Btn_MainMenu");
}

// Sets only the orbit angles; the camera builds its pose from them in its late update.
void UIManager::SetCamera() {
    if (!MyCamera) return missing("MyCamera");
    MyCamera->rotationYAxis = kMenuYaw;
    MyCamera->rotationXAxis = kMenuPitch;
}

void UIManager::BackButtonPressed() {
    // The notice is the top of the screen: back dismisses it, as its OK does, rather than leaving
    // it up over the screen back leads to.
    if (notEnoughCoins && notEnoughCoins->activeInHierarchy()) {
        notEnoughCoins->setActive(false);
        PlayButtonClickSoundBackButton();
        return;
    }
    if (BackButtonEvents) {
        BackButtonEvents->PressBackButton();
    } else {
        missing("BackButtonEvents");
    }
    PlayButtonClickSoundBackButton();
}

void UIManager::PlayButtonClickSoundMainMenu() { playUi("ButtonClickMainMenu"); }
void UIManager::PlayButtonClickSoundGarage() { playUi("ButtonClickGarage"); }
void UIManager::PlayButtonClickSoundModes() { playUi("ButtonClickModeSelection"); }
void UIManager::PlayButtonClickSoundBackButton() { playUi("ButtonClickBackButton"); }
void UIManager::PlayButtonClickSoundBuyButton() { playUi("ButtonClickBuyButton"); }

void UIManager::show(const Object& object, bool visible, std::string_view field) {
    if (!object) return missing(field);
    object->setActive(visible);
}

void UIManager::setTitle(std::string_view title) {
    if (!topBarTitle) return missing("topBarTitle");
    topBarTitle->text = upperCased(title);
}

// The handler is bound to this controller, so whoever removes it must pass the same object and
// method.
void UIManager::pointBackTo(void (UIManager::*handler)()) {
    if (!BackButtonEvents) return missing("BackButtonEvents");
    BackButtonEvents->set(*this, handler);
}

// Looks the sound service up on each call, so no pointer to it is kept that could outlive it.
void UIManager::playUi(std::string_view sound) {
    if (SoundManager* service = SoundManager::Instance()) {
        service->PlayUISound(sound);
    } else {
        Debug::LogWarning("UIManager: no sound service is live; \"" + std::string(sound) + "\" does not play");
    }
}
