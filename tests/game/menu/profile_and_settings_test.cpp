// The menu's profile panel (lifetime distance and experience) and its settings panel (tabs,
// steering mode, quality, volumes), played through the menu scene's own buttons.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/log.h"
#include "engine/media/audio_source.h"
#include "engine/media/quality_settings.h"
#include "engine/ui/slider.h"
#include "game/core/scene_refs.h"
#include "game/core/sound_manager.h"
#include "game/menu/grage_manager.h"
#include "game/menu/my_setting_script.h"
#include "game/menu/user_profile_script.h"
#include "packages/vehicle/vehicle_controller.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::GameObject;
using menutest::MenuSceneTest;

// Opens the profile and settings panels with their own buttons and compares what they show with
// the stored prefs and the live services. Neither fixture starts the menu in SetUp, so a test can
// store values first and then see them read. The profile works from sums of stored figures; the
// settings panel works both ways, applying stored choices when it opens and storing new ones when
// they are tapped. Marks are read back through marked(), which turns a list of objects into one
// index.
constexpr int kNone = -1;

// The one shown entry of a mark list; -2 when more than one shows.
int marked(const SceneObjects& marks) {
    int found = kNone;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // Looks at the object's own switch, not at whether it is on screen: the marks sit on
        // different tab pages, and those on a closed page are hidden by their parent though still
        // switched on.
        if (!marks[i]->activeSelf()) continue;
        if (found != kNone) return -2;
        found = static_cast<int>(i);
    }
    return found;
}

// Leaves startMenu to the tests, so that distances and experience can be stored before the scene
// runs.
class Profile : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        runtime.prefs().setInt("RewardFirstTime", 1);
    }
    UserProfileScript& profile() { return *menu->ProfilePanel->getComponent<UserProfileScript>(); }
    // These are the three figures the panel adds up into its one distance.
    void setDistances(float horse, float jeep, float walked) {
        runtime.prefs().setFloat("HorseCoveredDistance", horse);
        runtime.prefs().setFloat("JeepCoveredDistance", jeep);
        runtime.prefs().setFloat("CharCoveredDistance", walked);
    }
};

// The distances add up to 1.5 + 2.25 + 0.25 = 4.0, and the bar is full at 1000, hence 0.004.
// Experience of 30 over 25 would be 1.2, so the bar is capped at 1 while the text still shows 30.
TEST_F(Profile, ShowsTheSummedDistanceAndTheExperienceWithTheirBars) {
    setDistances(1.5f, 2.25f, 0.25f);
    runtime.prefs().setInt("Xp", 30);
    startMenu();
    tap("ProfileButton");
    ASSERT_TRUE(menutest::shown(menu->ProfilePanel));
    EXPECT_EQ(profile().DistanceValue->text, "4.0");
    EXPECT_FLOAT_EQ(profile().DistanceFillImage->fillAmount(), 0.004f);
    EXPECT_EQ(profile().XpValue->text, "30");
    EXPECT_FLOAT_EQ(profile().XpFillImage->fillAmount(), 1.0f) << "full at 25 points";
}

// The first showing has nothing stored and reads as zero. The prefs then change while the panel is
// closed, and the second showing must pick them up: 12.05 is shown as 12.1, and 5 of 25 points
// fill 0.2 of the bar.
TEST_F(Profile, IsWorkedOutAfreshOnEveryShowing) {
    startMenu();
    tap("ProfileButton");
    EXPECT_EQ(profile().DistanceValue->text, "0.0");
    EXPECT_EQ(profile().XpValue->text, "0");
    EXPECT_FLOAT_EQ(profile().XpFillImage->fillAmount(), 0.0f);
    tap("ProfileBackButton");
    EXPECT_TRUE(menutest::shown(menu->MainPanel));

    setDistances(0.0f, 12.0f, 0.05f);
    runtime.prefs().setInt("Xp", 5);
    tap("ProfileButton");
    EXPECT_EQ(profile().DistanceValue->text, "12.1");
    EXPECT_EQ(profile().XpValue->text, "5");
    EXPECT_FLOAT_EQ(profile().XpFillImage->fillAmount(), 0.2f);
}

// Adding anything to a NaN gives a NaN, so the good 3.0 is lost with it and the whole sum shows as
// 0.0, with one warning for the sum and not one for each figure.
TEST_F(Profile, ADamagedOdometerShowsNothingTravelled) {
    setDistances(std::numeric_limits<float>::quiet_NaN(), 3.0f, 0.0f);
    startMenu();
    tap("ProfileButton");
    EXPECT_EQ(profile().DistanceValue->text, "0.0");
    EXPECT_FLOAT_EQ(profile().DistanceFillImage->fillAmount(), 0.0f);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "do not add up to a number"), 1u);
}

// The menu is started by each test, because some store choices first and one loads the scene again
// for each row.
class Settings : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        runtime.prefs().setInt("RewardFirstTime", 1);
    }
    // Finds the panel by name and uses it straight away, so call it only after open().
    MySettingScript& settings() { return *GameObject::find("SettingsPanel")->getComponent<MySettingScript>(); }
    void open() {
        tap("SettingsButton");
        ASSERT_NE(GameObject::find("SettingsPanel"), nullptr);
    }
    void close() { tap("SettingsCloseButton"); }
    // A key that was never stored reads as -1, which is no valid choice, so a stored 0 can be told
    // from a missing one.
    int stored(const char* key) { return runtime.prefs().getInt(key, kNone); }
    // Tab, steering mode and quality as the panel marks them.
    void expectMarked(int tab, int mode, int quality) {
        MySettingScript& s = settings();
        EXPECT_EQ(marked(s.PanelOpenBtnSelections), tab);
        EXPECT_EQ(marked(s.PanelsToActive), tab) << "the page goes with its tab";
        EXPECT_EQ(marked(s.ControlsSelections), mode);
        EXPECT_EQ(marked(s.GraphicSelections), quality);
    }
};

// With nothing stored, opening the panel is itself a change: it writes 0 for all three choices and
// lowers the quality from the 1 set at menu start to 0.
TEST_F(Settings, TheFirstOpeningStoresAndMarksTabModeAndQualityZero) {
    startMenu();
    EXPECT_EQ(QualitySettings::getQualityLevel(), 1) << "the menu start's default";
    open();
    expectMarked(0, 0, 0);
    EXPECT_EQ(stored("panelActive"), 0);
    EXPECT_EQ(stored("Controls"), 0);
    EXPECT_EQ(stored("QualityLevel"), 0);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 0) << "applied at once";
}

TEST_F(Settings, ChoicesAreStoredAndMarkedAgainOnTheNextOpening) {
    startMenu();
    open();
    // Taps need the button on screen, so the order follows the pages: the steering choices are on
    // tab 0, open at first, and the quality choices on tab 1.
    tap("MenuControls2");
    tap("SettingsTab1");  // each choice is on its own tab's page
    tap("MenuQualityHigh");
    tap("SettingsTab2");
    expectMarked(2, 2, 2);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    close();
    // Changed behind the panel's back while it is closed, so the 2 found after reopening can only
    // come from the stored value.
    QualitySettings::setQualityLevel(0);
    open();
    expectMarked(2, 2, 2);
    EXPECT_EQ(stored("panelActive"), 2);
    EXPECT_EQ(stored("Controls"), 2);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2) << "each opening applies the stored level";
}

// Values an older or damaged install may hold: the panel shows choice 0 for what has no mark and
// leaves the stored value alone.
TEST_F(Settings, StoredChoicesWithoutAMarkShowZeroAndStayStored) {
    const struct {
        const char* name;
        int tab, mode, quality;
        // What the panel marks, judged for each value on its own: in the last row the mode falls
        // back to 0 while tab 1 and quality 2 are kept. A mode of 3 is the first one past the
        // list.
        int shownTab, shownMode, shownQuality;
    } rows[] = {
        {"beyond every list", 7, 3, 99, 0, 0, 0},
        {"negative", -1, -5, -2, 0, 0, 0},
        {"only the mode damaged", 1, 1000, 2, 1, 0, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        runtime.prefs().setInt("panelActive", row.tab);
        runtime.prefs().setInt("Controls", row.mode);
        runtime.prefs().setInt("QualityLevel", row.quality);
        runtime.loadSceneNow(0);
        runtime.step(1.0f / 60.0f);
        // Each row loads the scene again in the same runtime, so the UIManager has to be fetched
        // anew; the one from the row before belongs to the replaced scene.
        menu = UIManager::Instance.get();
        open();
        expectMarked(row.shownTab, row.shownMode, row.shownQuality);
        EXPECT_EQ(stored("panelActive"), row.tab);
        EXPECT_EQ(stored("Controls"), row.mode);
        EXPECT_EQ(stored("QualityLevel"), row.quality);
        // The quality actually applied follows the marked choice, not the stored number, so a
        // stored 99 runs at level 0.
        EXPECT_EQ(QualitySettings::getQualityLevel(), row.shownQuality);
    }
}

// A bad number given while the panel is open is refused, unlike a bad stored one, which shows as
// 0. Mode 1 is picked first so that "unchanged" can be told from "reset to 0".
TEST_F(Settings, AChoiceWithoutAMarkChangesNothing) {
    startMenu();
    open();
    tap("MenuControls1");
    for (int bad : {3, -1}) {
        settings().ChangeControlsByIndex(bad);
        settings().SelectPanel(bad);
        settings().ChangeQualitySettings(bad);
    }
    expectMarked(0, 1, 0);
    EXPECT_EQ(stored("Controls"), 1);
    EXPECT_EQ(stored("panelActive"), 0);
    EXPECT_EQ(stored("QualityLevel"), 0);
    // Two bad numbers through three methods give six warnings.
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "nothing changes"), 6u);
}

// Works in both directions: opening copies the service volumes into the sliders, and moving a
// slider writes to its audio source at once. The 0.9 is set before opening for that reason.
TEST_F(Settings, TheSlidersShowAndSetTheServiceVolumes) {
    startMenu();
    SoundManager& sound = *SoundManager::Instance();
    sound.UiAudioSource->setVolume(0.9f);
    open();
    MySettingScript& s = settings();
    EXPECT_FLOAT_EQ(s.MusicSlider->value(), sound.musicAudioSource->volume());
    EXPECT_FLOAT_EQ(s.UISlider->value(), 0.9f);

    s.MusicSlider->setValue(0.25f);
    s.UISlider->setValue(0.5f);
    EXPECT_FLOAT_EQ(sound.musicAudioSource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sound.UiAudioSource->volume(), 0.5f);
}

// One slider drives both the effects source and the engine sound of each car in the garage's list,
// so the two cars are given vehicle controllers before it moves.
TEST_F(Settings, TheEffectsSliderSetsEveryGarageCarsEngineSound) {
    startMenu();
    GrageManager& garage = *menu->CarsGarage;
    for (const char* name : {"CarA", "CarB"}) {
        garage.PlayerCars.push_back(GameObject::create(name));
        garage.PlayerCars.back()->addComponent<pkg::vehicle::VehicleController>();
    }
    garage.PlayerCars.emplace_back();  // a car destroyed under the lineup is passed over
    open();
    settings().SoundSlider->setValue(0.3f);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->sfxAudioSource->volume(), 0.3f);
    // Stops at the two real cars; the third entry is the empty reference and has no controller to
    // read.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(garage.PlayerCars[i]->getComponent<pkg::vehicle::VehicleController>()->sound.masterVolume(), 0.3f);
    }
}

}  // namespace
