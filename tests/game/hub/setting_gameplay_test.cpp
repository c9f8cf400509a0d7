/*
 * Exercises the in-game settings panel: which markers and slider values it shows on opening, and
 * what its change handlers store and apply. The fixture fills in the hub's panel by hand and
 * leaves it closed, so each test can prepare stored preferences and volumes before activating it.
 * Two parameterized suites cover the stored choices, including out-of-range ones, and the effects
 * push with one output removed at a time. Other tests check how the hub applies a stored steering
 * mode while building and when it first pushes the effects volume.
 */
#include "engine/media/quality_settings.h"
#include "engine/ui/slider.h"
#include "game/control/horse_custom_script.h"
#include "packages/character/footsteps.h"

#include "tests/game/hub/hub_fixture.h"

namespace hubtest {
namespace {

// GoogleTest finds this overload through the rows' namespace and prints a failing parameter by its
// name instead of its raw bytes. The constraint keeps it to types that have a name member.
template <class Row>
    requires requires(const Row& r) { r.name; }
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

constexpr int kNone = -1;                 // no marker shown
// Kept apart from -1, because -1 is itself a value that one of the rows stores.
constexpr int kUnset = -1000;             // the key was never stored

class SettingGameplayTest : public HubTest {
protected:
    // The hub's panel with a marker per steering mode and per quality level, its two sliders and
    // its own output; closed, as the scene starts it.
    SettingGameplay& panelOf(GameManager& hub) {
        SettingGameplay& panel = *hub.SettingsGamePlay;
        GameObject& go = panel.gameObject();
        // Closed before anything is filled in, so that a later setActive(true) is a real opening
        // which finds markers, sliders and output in place.
        go.setActive(false);
        for (int i = 0; i < 3; ++i) panel.ControlsSelections.push_back(GameObject::create("Mode" + std::to_string(i), &go.transform()));
        for (int i = 0; i < 3; ++i) panel.QuailtySelection.push_back(GameObject::create("Quality" + std::to_string(i), &go.transform()));
        auto slider = [&](const char* name) {
            return engine::Ref<engine::Slider>(engine::RectTransform::create(name, &go.transform()).gameObject().addComponent<engine::Slider>());
        };
        panel.SoundsSlider = slider("SoundsSlider");
        panel.MusicSlider = slider("MusicSlider");
        panel.Sound = go.addComponent<engine::AudioSource>();
        return panel;
    }
    // Returns the index of the single marker that is on, kNone when all are off, or -2 when
    // several are. It reads each marker's own flag, so the answer does not depend on the panel
    // being open.
    static int marked(const std::vector<engine::Ref<GameObject>>& markers) {
        int found = kNone;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            if (!markers[i]->activeSelf()) continue;
            if (found != kNone) return -2;  // more than one
            found = static_cast<int>(i);
        }
        return found;
    }
    SoundManager& sound() { return *SoundManager::Instance(); }

    // An open-world build (it always has a horse) with every output of the effects push: the car,
    // the character's footsteps, the panel's own source, the horse and both ambience sources.
    GameManager& builtWithOutputs() {
        ModeSelection::Modes = Modes::OpenWorldMode;
        GameManager& hub = makeHub();
        hub.HourseAudioSource = GameObject::create("HorseHouseAmbience").addComponent<engine::AudioSource>();
        hub.WindFandAudioSource = GameObject::create("WindFanAmbience").addComponent<engine::AudioSource>();
        settle();
        // The outputs added below hang on the character and the horse, so the build has to have
        // produced them by now.
        EXPECT_TRUE(hub.vehicle && hub.Character && hub.Horse);
        GameObject& character = hub.Character->gameObject();
        auto& steps = character.addComponent<pkg::character::Footsteps>();
        steps.audio = character.addComponent<engine::AudioSource>();
        auto& horseSounds = hub.Horse->addComponent<engine::AudioSource>();
        auto& horseSteps = hub.Horse->addComponent<pkg::character::Footsteps>();
        horseSteps.audio = hub.Horse->addComponent<engine::AudioSource>();
        auto& horse = hub.Horse->addComponent<HorseCustomScript>();
        horse.horseAudioSourceAnimator = horseSounds;
        horse.HorseEffectsAudioSourceVolume = horseSteps;
        // The returned panel is dropped on purpose: callers reach it through hub.SettingsGamePlay,
        // still closed.
        panelOf(hub);
        return hub;
    }
};

struct OpeningRow {
    const char* name;
    int controls;  // stored "Controls", or kUnset
    int quality;   // stored "QualityLevel", or kUnset
    int controlMarker, qualityMarker;  // the one marker shown; kNone: all off
};

class SettingOpeningTest : public SettingGameplayTest, public ::testing::WithParamInterface<OpeningRow> {};

TEST_P(SettingOpeningTest, MarksTheStoredChoices) {
    const OpeningRow& row = GetParam();
    ModeSelection::Modes = static_cast<Modes>(-1);  // a hub that builds nothing
    GameManager& hub = makeHub();
    SettingGameplay& panel = panelOf(hub);
    // A state no opening leaves: every marker on.
    for (auto* list : {&panel.ControlsSelections, &panel.QuailtySelection}) {
        for (auto& marker : *list) marker->setActive(true);
    }
    if (row.controls != kUnset) Prefs::setInt("Controls", row.controls);
    if (row.quality != kUnset) Prefs::setInt("QualityLevel", row.quality);
    // Cleared after the setup, so the warning count further down covers the opening alone.
    log().clear();
    // Two different volumes, so sliders wired to each other's source would show up.
    sound().sfxAudioSource->setVolume(0.3f);
    sound().musicAudioSource->setVolume(0.7f);

    panel.gameObject().setActive(true);

    EXPECT_EQ(marked(panel.ControlsSelections), row.controlMarker);
    EXPECT_EQ(marked(panel.QuailtySelection), row.qualityMarker);
    EXPECT_FLOAT_EQ(panel.SoundsSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(panel.MusicSlider->value(), 0.7f);
    // Opening shows the volumes without pushing them anywhere.
    EXPECT_FLOAT_EQ(panel.Sound->volume(), 1.0f);
    // Checked in both directions: a bad stored value must warn, and a valid one must not. With
    // three markers only 0 to 2 fit, so a stored 3 or -1 has none.
    const bool outOfRange = row.controlMarker == kNone || row.qualityMarker == kNone;
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "has no marker") > 0, outOfRange);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, SettingOpeningTest,
    ::testing::Values(OpeningRow{"NothingStored", kUnset, kUnset, 0, 0},
                      OpeningRow{"Buttons", 0, 1, 0, 1},
                      OpeningRow{"Wheel", 1, 2, 1, 2},
                      OpeningRow{"TiltShowsOnlyTheTiltMarker", 2, 0, 2, 0},
                      // From an older or damaged install: that list stays all off, the other is marked.
                      OpeningRow{"ControlsThree", 3, 1, kNone, 1},
                      OpeningRow{"ControlsNegative", -1, 1, kNone, 1},
                      OpeningRow{"QualityFive", 1, 5, 1, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingGameplayTest, ChoosingTheSteeringWheelStoresItAndAppliesItAtOnce) {
    ModeSelection::Modes = Modes::OpenWorldMode;
    GameManager& hub = makeHub();
    settle();
    SettingGameplay& panel = panelOf(hub);
    panel.gameObject().setActive(true);
    // Pins the starting mode, so the steering wheel seen later can only come from the choice made
    // here.
    ASSERT_EQ(hub.vehicleCanvas->steeringType, pkg::vehicle::SteeringType::Buttons);
    Prefs::setInt("TutorialCar", 1);

    panel.ChangeControls(1);

    EXPECT_EQ(Prefs::getInt("Controls", 0), 1);
    EXPECT_EQ(marked(panel.ControlsSelections), 1);
    EXPECT_EQ(hub.vehicleCanvas->steeringType, pkg::vehicle::SteeringType::SteeringWheel);
    EXPECT_FALSE(hub.LeftBtnJeep->activeSelf());
    EXPECT_TRUE(hub.steeringJeep->activeSelf());
}

TEST_F(SettingGameplayTest, AStoredSteeringModeOutOfRangeLeavesTheControlsAndSaysSoOnce) {
    // Stored before the hub is made, because this test is about the mode the hub reads while
    // building, not about the panel.
    Prefs::setInt("Controls", 3);
    ModeSelection::Modes = Modes::OpenWorldMode;
    GameManager& hub = makeHub();
    settle();
    ASSERT_TRUE(hub.vehicleCanvas);
    EXPECT_EQ(hub.vehicleCanvas->steeringType, pkg::vehicle::SteeringType::Buttons);  // as the canvas came
    EXPECT_TRUE(hub.LeftBtnJeep->activeSelf());
    // The mode is read from storage and refused, so the canvas keeps the buttons it came with and
    // the log names the bad value.
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "steering mode 3 is not one of 0 to 2"), 1u);
}

TEST_F(SettingGameplayTest, ChoosingAQualityStoresAndAppliesIt) {
    ModeSelection::Modes = static_cast<Modes>(-1);
    SettingGameplay& panel = panelOf(makeHub());
    panel.gameObject().setActive(true);
    // One call has three effects to check: the stored preference, the active quality level and the
    // marker shown.
    panel.ChangeQuality(2);
    EXPECT_EQ(Prefs::getInt("QualityLevel", 0), 2);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_EQ(marked(panel.QuailtySelection), 2);
}

TEST_F(SettingGameplayTest, TheMusicSliderSetsOnlyTheMusic) {
    ModeSelection::Modes = static_cast<Modes>(-1);
    SettingGameplay& panel = panelOf(makeHub());
    sound().sfxAudioSource->setVolume(0.3f);
    // The value is set silently and the handler called by hand, so the test does not depend on how
    // the slider's change event is wired.
    panel.MusicSlider->setValueWithoutNotify(0.25f);
    panel.ChangeMusicValueThroughSlider();
    EXPECT_FLOAT_EQ(sound().musicAudioSource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sound().sfxAudioSource->volume(), 0.3f);
}

// The effects outputs of the scene, each one a row that can be taken away.
enum class Output { None, Car, Footsteps, PanelSound, Horse, HorseHouse, WindFan };

struct PushRow {
    const char* name;
    Output missing;
};

// Each row removes one output before the push. The rest must still be silenced, so a missing one
// may neither crash the push nor cut it short.
class SettingPushTest : public SettingGameplayTest, public ::testing::WithParamInterface<PushRow> {};

TEST_P(SettingPushTest, TheEffectsSliderAtZeroSilencesEveryOutputThatExists) {
    const PushRow& row = GetParam();
    GameManager& hub = builtWithOutputs();
    SettingGameplay& panel = *hub.SettingsGamePlay;
    // Fetched before the switch, since some rows clear the very references these components are
    // reached through.
    auto* steps = hub.Character->getComponent<pkg::character::Footsteps>();
    auto* horse = hub.Horse->getComponent<HorseCustomScript>();
    // The interface and music volumes are noted first, because the effects slider must leave both
    // as they were.
    const float ui = sound().UiAudioSource->volume();
    const float musicVolume = sound().musicAudioSource->volume();
    switch (row.missing) {
        case Output::None: break;
        // This clears only the hub's reference and the car itself lives on, whereas the horse row
        // destroys the object.
        case Output::Car: hub.vehicle.reset(); break;
        case Output::Footsteps: hub.Character.reset(); break;
        case Output::PanelSound: panel.Sound.reset(); break;
        case Output::Horse: GameObject::destroy(hub.Horse.get()); break;
        case Output::HorseHouse: hub.HourseAudioSource.reset(); break;
        case Output::WindFan: hub.WindFandAudioSource.reset(); break;
    }
    panel.gameObject().setActive(true);

    // Set after the opening, which loads the slider from the current effects volume and would
    // overwrite an earlier zero.
    panel.SoundsSlider->setValueWithoutNotify(0.0f);
    panel.ChangeSoundSlider();

    EXPECT_FLOAT_EQ(sound().sfxAudioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(sound().musicAudioSource->volume(), musicVolume);
    EXPECT_FLOAT_EQ(sound().UiAudioSource->volume(), ui);
    // Read only for outputs that exist: a missing one is gone, not silenced.
    auto silenced = [&](Output output, const std::function<float()>& volume) {
        // The volume comes in as a function so that it is read only past this check. In the horse
        // row, for example, the horse pointer is no longer valid and must not be followed.
        if (output == row.missing) return;
        EXPECT_FLOAT_EQ(volume(), 0.0f) << "output " << static_cast<int>(output);
    };
    // Reached through the selected car rather than hub.vehicle, the reference that the car row
    // clears.
    silenced(Output::Car, [&] { return hub._selectedCar->getComponent<pkg::vehicle::VehicleController>()->sound.masterVolume(); });
    silenced(Output::Footsteps, [&] { return steps->volume(); });
    silenced(Output::PanelSound, [&] { return panel.Sound->volume(); });
    // The horse has two outputs, its voice source and its footsteps, and one row covers both.
    silenced(Output::Horse, [&] { return horse->horseAudioSourceAnimator->volume(); });
    silenced(Output::Horse, [&] { return horse->HorseEffectsAudioSourceVolume->volume(); });
    silenced(Output::HorseHouse, [&] { return hub.HourseAudioSource->volume(); });
    silenced(Output::WindFan, [&] { return hub.WindFandAudioSource->volume(); });
}

INSTANTIATE_TEST_SUITE_P(
    Missing, SettingPushTest,
    ::testing::Values(PushRow{"NothingMissing", Output::None}, PushRow{"NoCar", Output::Car},
                      PushRow{"NoCharacter", Output::Footsteps}, PushRow{"NoPanelSound", Output::PanelSound},
                      PushRow{"NoHorse", Output::Horse}, PushRow{"NoHorseHouseAmbience", Output::HorseHouse},
                      PushRow{"NoWindFanAmbience", Output::WindFan}),
    [](const auto& info) { return std::string(info.param.name); });

// Brackets the delay from both sides: at 0.9 s after the input canvas lands the source still has
// its initial volume of 1, and at 1.1 s it has the effects volume. A push that came at once or
// much later would fail one of the two checks.
TEST_F(SettingGameplayTest, TheHubPushesTheEffectsVolumeOneSecondAfterTheInputCanvas) {
    ModeSelection::Modes = Modes::OpenWorldMode;
    GameManager& hub = makeHub();
    // Both ambience sources are assigned before any stepping, so they are in place when the
    // delayed push runs.
    hub.HourseAudioSource = GameObject::create("HorseHouseAmbience").addComponent<engine::AudioSource>();
    hub.WindFandAudioSource = GameObject::create("WindFanAmbience").addComponent<engine::AudioSource>();
    stepUntilLanded("input");
    runtime.stepFor(0.9f);
    EXPECT_FLOAT_EQ(hub.WindFandAudioSource->volume(), 1.0f);
    runtime.stepFor(0.2f);
    EXPECT_FLOAT_EQ(hub.WindFandAudioSource->volume(), 0.3f);  // the service's effects volume
    EXPECT_FLOAT_EQ(hub.HourseAudioSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(hub.vehicle->sound.masterVolume(), 0.3f);
}

}  // namespace
}  // namespace hubtest
