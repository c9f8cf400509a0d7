#include "content/menu_scene.h"

#include "content/figure_looks.h"
#include "content/game_content.h"
#include "content/garage_panel.h"
#include "content/phone_call.h"
#include "content/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_listener.h"
#include "engine/media/audio_source.h"
#include "engine/media/quality_settings.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "game/core/mode_selection.h"
#include "game/core/sound_manager.h"
#include "game/core/text_format.h"
#include "game/menu/async_scene_loading.h"
#include "game/menu/back_button_func.h"
#include "game/menu/daily_reward_listener.h"
#include "game/menu/grage_manager.h"
#include "game/menu/mission_selection.h"
#include "game/menu/my_camera_positions.h"
#include "game/menu/my_setting_script.h"
#include "game/menu/orbit_movement.h"
#include "game/menu/ui_manager.h"
#include "game/menu/user_profile_script.h"
#include "packages/daily_reward/daily_reward_service.h"
#include "packages/daily_reward/timer_button.h"

#include <cstdint>
#include <string>

namespace content {

namespace {
// One row serves two steps: registration creates `clip` with its length in `seconds`, and the
// scene builder lists that clip under `name` with its `loop` flag. The `clip` string is the link
// between the two.
struct SoundRow {
    const char* name;
    const char* clip;
    float seconds;
    bool loop;
};

// The sound table: the menu music, the interface clicks, and the voices of the dialogue lines.
const SoundRow kSounds[] = {
    {"Music", "menu_theme", 142.0f, true},
    {"ButtonClickMainMenu", "click_main", 0.25f, false},
    {"ButtonClickGarage", "click_garage", 0.25f, false},
    {"ButtonClickModeSelection", "click_mode", 0.25f, false},
    {"ButtonClickBackButton", "click_back", 0.2f, false},
    {"ButtonClickBuyButton", "click_buy", 0.4f, false},
};
using Slot = engine::Ref<engine::GameObject> UIManager::*;
using Operation = void (UIManager::*)();
using ui::Box;

constexpr glm::vec2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1.0f, 0.5f}, kBottom{0.5f, 0.0f};

// The menu's screens directly on its canvas. The garage, mode, profile and loading screens are
// shells their own behaviours fill.
struct PanelRow {
    // Pointer to the controller's member that receives the created panel, which lets one loop fill
    // differently named fields.
    Slot field;
    const char* name;
    Box box;
    bool active;
    bool seeThrough = false;  // the car shows through, and drags beside the buttons turn the camera
};

// A panel that the button tables or a builder refer to needs its row here, because this table is
// what fills the controller's field.
const PanelRow kPanels[] = {
    {&UIManager::profileTopBar, "profileTopBar", {kTop, {0, -60}, {1920, 120}}, true},
    {&UIManager::MainPanel, "MainPanel", ui::kFill, true, true},
    {&UIManager::ModePanel, "ModePanel", ui::kFill, false},
    {&UIManager::LevelSelection, "LevelSelection", ui::kFill, false},
    {&UIManager::ProfilePanel, "ProfilePanel", ui::kFill, false},
    {&UIManager::GaragePanel, "GaragePanel", ui::kFill, false, true},
    {&UIManager::CustomizationPanel, "CustomizationPanel", ui::kFill, false, true},
    {&UIManager::LoadingPanel, "LoadingPanel", ui::kFill, false},
    {&UIManager::exitGamePanel, "exitGamePanel", {kCentre, {0, 0}, {900, 500}}, false},
    {&UIManager::notEnoughCoins, "notEnoughCoins", {kCentre, {0, 0}, {800, 300}}, false},
};

// Buttons and the controller operations they call; null panel: on the canvas.
struct ButtonRow {
    Slot panel;
    const char* name;
    Box box;
    const char* label;
    Operation onTap;
};

// Two MainPanel rows, SettingsButton and GarageButton, are looked up again by name to receive a
// second binding. Renaming them here means changing those lookups too.
const ButtonRow kButtons[] = {
    {&UIManager::MainPanel, "ModeButton", {kCentre, {0, 150}, {420, 130}}, "START", &UIManager::ModeButton},
    {&UIManager::MainPanel, "ProfileButton", {kCentre, {0, 0}, {420, 110}}, "PROFILE", &UIManager::ProfileButton},
    {&UIManager::MainPanel, "SettingsButton", {kCentre, {0, -130}, {420, 110}}, "SETTINGS", &UIManager::SetingButtonEvent},
    {&UIManager::MainPanel, "GarageButton", {kCentre, {0, -260}, {420, 110}}, "GARAGE", &UIManager::GarageBtnFun},
    {&UIManager::ProfilePanel, "ProfileBackButton", {kBottom, {0, 110}, {300, 100}}, "BACK", &UIManager::ReturnToMainPanel},
    {&UIManager::exitGamePanel, "ExitButton", {kCentre, {-160, -140}, {260, 110}}, "YES", &UIManager::ExitGame},
    {nullptr, "BackButton", {kTopLeft, {90, -200}, {120, 120}}, "<", &UIManager::BackButtonPressed},
};

// Panels the scene data closes by itself: the exit question and the coin notice.
struct DismissRow {
    Slot panel;
    const char* name;
    Box box;
    const char* label;
};

// These buttons switch their panel off directly, without calling a controller operation, so the
// controller is not told about it.
const DismissRow kDismissals[] = {
    {&UIManager::exitGamePanel, "ExitNoButton", {kCentre, {160, -140}, {260, 110}}, "NO"},
    {&UIManager::notEnoughCoins, "notEnoughCoinsOk", {kBottom, {0, 70}, {260, 100}}, "OK"},
};

// What each question or notice says above its answers.
struct MessageRow {
    Slot panel;
    const char* name;
    Box box;
    const char* message;
};

const MessageRow kMessages[] = {
    {&UIManager::exitGamePanel, "ExitGameText", {kCentre, {0, 80}, {800, 120}}, "DO YOU WANT TO EXIT THE GAME?"},
    {&UIManager::notEnoughCoins, "notEnoughCoinsText", {kCentre, {0, 50}, {700, 100}}, "NOT ENOUGH COINS"},
};

// The title and the coin balance over every screen but the loading one: profileTopBar is the
// main panel's alone, and the garage, where coins are spent, needs the balance too.
void buildTopBar(UIManager& menu, engine::Transform& canvas) {
    engine::Transform& bar = ui::element("TopBar", canvas, {kTop, {0, -60}, {1920, 120}}).transform();
    bar.setSiblingIndex(menu.LoadingPanel->transform().siblingIndex());
    menu.topBarTitle = ui::text("topBarTitle", bar, {kCentre, {0, 0}, {800, 100}}, "", ui::kTitleSize);
    ui::image("CoinIcon", bar, {kTopRight, {-390, -60}, {70, 70}}, "coin");
    menu.Cointext = ui::text("Cointext", bar, {kTopRight, {-200, -60}, {300, 80}}, "0");
}

// The daily-reward timers the service keeps. Only the first pays (the listener's rule), so the
// strip shows that one button: a "Claim" on screen always pays.
const char* const kRewardTimers[] = {"RewardButton",  "RewardButton1", "RewardButton2", "RewardButton3",
                                     "RewardButton4", "RewardButton5", "RewardButton6"};
// In seconds: 86400, the length given to each reward timer.
constexpr std::int64_t kDay = 24 * 60 * 60;

void buildDailyReward(UIManager& menu) {
    auto& panel = ui::element("DailyRewardPanel", menu.MainPanel->transform(), {kBottom, {0, 110}, {760, 180}});
    menu.DailyRewardPanel = panel.gameObject();
    auto& service = panel.gameObject().addComponent<pkg::daily_reward::DailyRewardService>();
    for (const char* name : kRewardTimers) service.timers.push_back({name, kDay});
    panel.gameObject().addComponent<DailyRewardListener>().service = service;
    ui::text("DailyRewardText", panel.transform(), {kLeft, {270, 0}, {520, 80}},
             "DAILY REWARD: " + std::to_string(DailyRewardListener::kReward) + " COINS");
    const char* name = kRewardTimers[DailyRewardListener::kPaidButton];
    engine::Button& b = ui::button(name, panel.transform(), {kRight, {-100, 0}, {180, 160}}, "");
    auto& timer = b.gameObject().addComponent<pkg::daily_reward::TimerButton>();
    timer.id = DailyRewardListener::kPaidButton;
    timer.checkName = "RewardButton";
    timer.service = service;
    timer.timeLabel = ui::text(std::string(name) + "Time", b.transform(), {kBottom, {0, 20}, {170, 40}}, "", ui::kFigureSize);
    timer.lockIcon = ui::image(std::string(name) + "Lock", b.transform(), {kCentre, {0, 10}, {60, 60}}, "lock").gameObject();
    timer.yesImage = ui::image(std::string(name) + "Yes", b.transform(), {kTopRight, {-20, -20}, {40, 40}}, "yes").gameObject();
}

// The mode screen: story on the left, open world on the right behind its lock until "Xp" frees it.
void buildModePanel(UIManager& menu) {
    engine::GameObject& panel = *menu.ModePanel;
    auto& modes = panel.addComponent<ModeSelection>();
    ui::button("StoryModeButton", panel.transform(), {kCentre, {-400, 0}, {600, 420}}, "STORY MODE")
        .onClick.add(modes, &ModeSelection::AssignEnums, 0);
    engine::Button& openWorld =
        ui::button("OpenWorldModeButton", panel.transform(), {kCentre, {400, 0}, {600, 420}}, "OPEN WORLD");
    openWorld.onClick.add(modes, &ModeSelection::AssignEnums, 1);
    openWorld.interactable = false;
    modes.ModeButton = openWorld;
    // Locks sit in their button's top-left corner, clear of the label.
    modes.LockImage = ui::image("OpenWorldLock", openWorld.transform(), {kTopLeft, {75, -75}, {100, 100}}, "lock").gameObject();
}

// The four story missions in a row; every mission starts locked, its statistics showing dashes
// until it is completed.
void buildMissionList(UIManager& menu) {
    engine::GameObject& panel = *menu.LevelSelection;
    auto& list = panel.addComponent<MissionSelection>();
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        const Box box{kCentre, {-660.0f + 440.0f * static_cast<float>(i), 40.0f}, {400, 520}};
        engine::Button& b = ui::button("MissionButton" + n, panel.transform(), box, "MISSION " + n);
        b.onClick.add(list, &MissionSelection::SelectMissionToPlay, i);
        b.onClick.add(list, &MissionSelection::PlaySound);
        b.interactable = false;
        list.MissionImages.push_back(b);
        list.SelctionImages.push_back(ui::image("MissionSelected" + n, b.transform(), {kCentre, {0, 0}, {420, 540}}, "glow").gameObject());
        list.LockImages.push_back(ui::image("MissionLock" + n, b.transform(), {kTopLeft, {60, -60}, {80, 80}}, "lock").gameObject());
        auto& done = ui::image("MissionCompleted" + n, b.transform(), {kTopRight, {-50, -50}, {80, 80}}, "tick");
        done.gameObject().setActive(false);
        list.MissionCompletedImages.push_back(done.gameObject());
        auto& unlocked = ui::text("MissionUnlocked" + n, b.transform(), {kBottom, {0, 170}, {360, 50}}, "UNLOCKED");
        unlocked.gameObject().setActive(false);
        list.UnlockedTextObj.push_back(unlocked.gameObject());
        list.MissionsDistanceText.push_back(ui::text("MissionDistance" + n, b.transform(), {kBottom, {0, 100}, {360, 50}}, "--KM"));
        list.MissionTimeText.push_back(ui::text("MissionTime" + n, b.transform(), {kBottom, {0, 40}, {360, 50}}, "--:--:--"));
        list.SelctionImages.back()->setActive(false);
    }
    engine::Button& start = ui::button("StartMissionButton", panel.transform(), {kBottom, {0, 110}, {420, 130}}, "START");
    start.onClick.add(list, &MissionSelection::SceneLoading);
    start.onClick.add(list, &MissionSelection::PlaySound);
    start.gameObject().setActive(false);
    list.StartMissionBtn = start.gameObject();
}

void buildLoadingPanel(UIManager& menu) {
    engine::GameObject& panel = *menu.LoadingPanel;
    // The script gets the scene to load and the bar to fill. The panel itself starts inactive, as
    // its row in the panel table says.
    auto& loading = panel.addComponent<AsyncSceneLoading>();
    loading.SceneName = kGameplayScene;
    engine::Image& fill = ui::image("LoadingFill", panel.transform(), {kBottom, {0, 120}, {1400, 40}}, "loading_bar");
    fill.setFillAmount(0.0f);
    loading.FillImage = fill;
}

// A button the canvas rows placed on a panel, for a second binding.
engine::Button& button(const engine::Ref<engine::GameObject>& panel, const char* name) {
    // Both lookups are dereferenced directly, so the panel must already hold a child of this name
    // with a Button. That is true once the kButtons loop has run.
    return *panel->transform().find(name)->gameObject().getComponent<engine::Button>();
}

// The profile: lifetime distance and experience, each a figure over its bar.
void buildProfilePanel(UIManager& menu) {
    engine::GameObject& panel = *menu.ProfilePanel;
    auto& profile = panel.addComponent<UserProfileScript>();
    ui::text("ProfileTitle", panel.transform(), {kTop, {0, -200}, {800, 90}}, "PROFILE", ui::kTitleSize);
    const auto row = [&](const std::string& name, const char* label, float y) {
        ui::text(name + "Label", panel.transform(), {kCentre, {-500, y}, {400, 70}}, label);
        ui::image(name + "Bar", panel.transform(), {kCentre, {150, y - 60}, {900, 36}}, "bar_back");
        engine::Image& fill = ui::image(name + "FillImage", panel.transform(), {kCentre, {150, y - 60}, {900, 36}}, "bar_fill");
        fill.setFillAmount(0.0f);
        return std::pair{&ui::text(name + "Value", panel.transform(), {kCentre, {150, y}, {400, 70}}, "0"), &fill};
    };
    const auto [distance, distanceFill] = row("Distance", "DISTANCE (KM)", 140.0f);
    const auto [xp, xpFill] = row("Xp", "EXPERIENCE", -80.0f);
    profile.DistanceValue = *distance;
    profile.DistanceFillImage = *distanceFill;
    profile.XpValue = *xp;
    profile.XpFillImage = *xpFill;
}

// Indexed like "Controls": 0 buttons, 1 steering wheel, 2 tilt.
const char* const kSteeringModes[] = {"BUTTONS", "STEERING", "TILT"};
// The order fixes the page indices used further down: 0 controls, 1 graphics, 2 sound. Reordering
// the tabs means moving the content of the pages as well.
const char* const kTabs[] = {"CONTROLS", "GRAPHICS", "SOUND"};

// Makes a label and a slider in one row of the page. The label goes out through `labelField` and
// the slider is the return value, so the caller can store both in the settings script. `changed`
// takes no argument, so the slider's new value is not forwarded to it.
engine::Slider& volumeSlider(MySettingScript& settings, engine::Transform& page, const char* name, const char* label, float y,
                             void (MySettingScript::*changed)(), engine::Ref<engine::Text>& labelField) {
    labelField = ui::text(std::string(name) + "Label", page, {kCentre, {-450, y}, {300, 60}}, label);
    engine::Slider& slider = ui::slider(name, page, {kCentre, {100, y}, {700, 60}});
    // The listener outlives this call, so it captures this Ref and the method pointer by value.
    // The Ref is tested before the method is called.
    const engine::Ref<MySettingScript> self = settings;
    slider.onValueChanged.add([self, changed](float) {
        if (self) (self.get()->*changed)();
    });
    return slider;
}

// The settings: a tab row over three pages (steering mode, graphics quality, the three volumes).
void buildSettingsPanel(UIManager& menu, engine::Transform& canvas) {
    // Starts inactive and has no row in kPanels. It is opened and closed only by the two setActive
    // bindings at the end of this function.
    engine::GameObject& panel = ui::panel("SettingsPanel", canvas, {kCentre, {0, -40}, {1500, 860}}, false);
    engine::Transform& t = panel.transform();
    auto& settings = panel.addComponent<MySettingScript>();
    for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i) {
        const std::string n = std::to_string(i);
        const Box box{kTop, {-450.0f + 450.0f * static_cast<float>(i), -90.0f}, {400, 100}};
        // The tab and its page are added in the same pass, so the i passed to SelectPanel is the
        // index of both.
        settings.PanelOpenBtnSelections.push_back(ui::choice("SettingsTab" + n, t, box, kTabs[i], settings, &MySettingScript::SelectPanel, i));
        engine::GameObject& page = ui::element("SettingsPage" + n, t, {kCentre, {0, -60}, {1400, 600}}).gameObject();
        // All three pages start hidden, and nothing in this function opens one.
        page.setActive(false);
        settings.PanelsToActive.push_back(page);
    }
    engine::Transform& controls = settings.PanelsToActive[0]->transform();
    for (int i = 0; i < static_cast<int>(std::size(kSteeringModes)); ++i) {
        const Box box{kCentre, {-420.0f + 420.0f * static_cast<float>(i), 0.0f}, {360, 140}};
        settings.ControlsSelections.push_back(ui::choice("MenuControls" + std::to_string(i), controls, box, kSteeringModes[i], settings,
                                                           &MySettingScript::ChangeControlsByIndex, i));
    }
    // One choice per quality level the project defines.
    engine::Transform& graphics = settings.PanelsToActive[1]->transform();
    const auto& levels = QualitySettings::names();
    // Divides a width of 1200 evenly among the levels. With three levels the spacing is 400, the
    // centres fall at -400, 0 and 400, and the buttons are 360 wide. With six they are 160 wide.
    const float spacing = 1200.0f / static_cast<float>(levels.size());
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const Box box{kCentre, {-600.0f + spacing * (static_cast<float>(i) + 0.5f), 0.0f}, {spacing - 40.0f, 140}};
        // The index passed on is the level's position in QualitySettings::names(), so the buttons
        // must keep that order.
        settings.GraphicSelections.push_back(ui::choice("MenuQuality" + levels[static_cast<std::size_t>(i)], graphics, box,
                                                          upperCased(levels[static_cast<std::size_t>(i)]), settings,
                                                          &MySettingScript::ChangeQualitySettings, i));
    }
    engine::Transform& sound = settings.PanelsToActive[2]->transform();
    settings.MusicSlider = volumeSlider(settings, sound, "MenuMusicSlider", "MUSIC", 150,
                                        &MySettingScript::ChangeValueOfMusicThroughSlider, settings.MusicText);
    settings.SoundSlider = volumeSlider(settings, sound, "MenuSoundSlider", "SOUND", 0,
                                        &MySettingScript::ChangeValueOfSoundThroughSlider, settings.SoundmusicText);
    settings.UISlider = volumeSlider(settings, sound, "MenuUISlider", "INTERFACE", -150,
                                     &MySettingScript::ChangeValueOfUISoundThroughSlider, settings.UIText);
    ui::button("SettingsCloseButton", t, {kBottom, {0, 80}, {300, 100}}, "CLOSE").onClick.add(panel, &engine::GameObject::setActive, false);
    // Added on top of the controller operation the button table already bound, so one tap runs
    // both.
    button(menu.MainPanel, "SettingsButton").onClick.add(panel, &engine::GameObject::setActive, true);
}

// The garage's lineup owner and the orbit camera around the spot where the garage shows its car.
void buildMenuCamera(UIManager& menu) {
    engine::GameObject& spot = engine::GameObject::create("CarPosition");
    dressGarage(spot);
    menu.CarsGarage = engine::GameObject::create("Garage").addComponent<GrageManager>();
    engine::GameObject& camera = engine::GameObject::create("MenuCamera");
    camera.tag = "MainCamera";
    camera.addComponent<engine::Camera>();
    camera.addComponent<engine::AudioListener>();
    auto& orbit = camera.addComponent<OrbitMovement>();
    orbit.target = spot;
    orbit.distance = 6.0f;
    // Touches drive the "Mouse X"/"Mouse Y" axes (0.1 a pixel), and each frame's push coasts on
    // for 1 / (frame time x smoothTime) frames: at 60 frames a second a pixel turns the camera
    // 0.06 x speed degrees, so a swipe across the 1920-pixel screen turns it about half a turn.
    orbit.xSpeed = orbit.ySpeed = 1.5f;
    menu.MyCamera = orbit;
    auto& positions = camera.addComponent<My_Camera_Positions>();
    button(menu.MainPanel, "GarageButton").onClick.add(positions, &My_Camera_Positions::OnEnableCamera);
    buildGarage(menu, spot);
}

void buildMenuCanvas() {
    auto& canvas = ui::canvas("MenuCanvas", nullptr, 10);
    auto& menu = canvas.gameObject().addComponent<UIManager>();
    menu.BackButtonEvents = engine::GameObject::create("BackButtonEvents").addComponent<BackButtonFunc>();
    for (const PanelRow& row : kPanels) {
        engine::GameObject& panel = ui::panel(row.name, canvas.transform(), row.box, row.active);
        if (row.seeThrough) {
            engine::Image& background = *panel.getComponent<engine::Image>();
            background.color.w = 0.0f;
            background.raycastTarget = false;
        }
        menu.*row.field = panel;
    }
    for (const ButtonRow& row : kButtons) {
        engine::Transform& parent = row.panel ? (menu.*row.panel)->transform() : canvas.transform();
        ui::button(row.name, parent, row.box, row.label).onClick.add(menu, row.onTap);
    }
    for (const DismissRow& row : kDismissals) {
        engine::GameObject& panel = *(menu.*row.panel);
        ui::button(row.name, panel.transform(), row.box, row.label).onClick.add(panel, &engine::GameObject::setActive, false);
    }
    for (const MessageRow& row : kMessages) ui::text(row.name, (menu.*row.panel)->transform(), row.box, row.message);
    buildTopBar(menu, canvas.transform());
    buildDailyReward(menu);
    buildModePanel(menu);
    buildMissionList(menu);
    buildLoadingPanel(menu);
    buildProfilePanel(menu);
    buildSettingsPanel(menu, canvas.transform());
    buildMenuCamera(menu);
    // The exit question opens over whatever the main panel has open (the profile, the settings,
    // a coin notice left from the garage): drawn last, it takes the touches on YES and NO there.
    menu.exitGamePanel->transform().setAsLastSibling();
}

}  // namespace

// Has to run before buildMenuScene, which fetches these clips by name. The phone call voices are
// registered here too, since the same sound list takes them in.
void registerSounds() {
    for (const SoundRow& row : kSounds) engine::AudioClip::create(row.clip, row.seconds);
    registerPhoneCallVoices();
}

void buildMenuScene() {
    auto& go = engine::GameObject::create("SoundManager");
    auto& music = go.addComponent<engine::AudioSource>();
    auto& sfx = go.addComponent<engine::AudioSource>();
    auto& ui = go.addComponent<engine::AudioSource>();
    // None of the three sources may start by itself, so that playback is left to the sound
    // service.
    music.playOnAwake = sfx.playOnAwake = ui.playOnAwake = false;
    music.setVolume(0.6f);
    auto& service = go.addComponent<SoundManager>();
    service.musicAudioSource = music;
    service.sfxAudioSource = sfx;
    service.UiAudioSource = ui;
    service.MusicVolumeSfxPlaying = 0.2f;
    // Entries keep the table's order and get a volume of 1.0, with the phone call voices appended
    // behind them.
    for (const SoundRow& row : kSounds) {
        service.SoundsList.push_back({row.name, engine::AudioClip::get(row.clip), 1.0f, row.loop});
    }
    addPhoneCallVoices(service.SoundsList);
    // After the sound service: the controller's start plays the menu music through it.
    buildMenuCanvas();
}

}  // namespace content
