/*
 * Builds the hub in a test scene, steps frames while its loads land one after another, and checks
 * both the order of arrival and what the hub holds afterwards. Tests set the static mode, mission
 * index and stored preferences first, then create the hub, then let the build settle, because the
 * hub reads those values while it builds. The landing recorder supplies labels and a callback,
 * which show what was already set at each arrival. Table-driven cases then break one load, remove
 * one scene reference, vary the mission or car choice, or destroy the hub halfway.
 */
#include "tests/game/hub/hub_fixture.h"

namespace hubtest {
namespace {

// Table rows print as their names in failure messages.
template <class Row>
    requires requires(const Row& r) { r.name; }
// The constraint limits this template to types with a name member. The row types share this
// namespace, so argument-dependent lookup finds it for them.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The hub's build progress as one line: what is on, what is set.
std::string stage(const GameManager& hub, const std::string& label) {
    // Words are appended in a fixed order, whatever order the pieces arrived in. One string
    // therefore tells what is set, and only a sequence of strings tells when.
    std::string s = label + ":";
    if (on(hub.LoadingImage)) s += " loading";
    if (on(hub._my_Canvas)) s += " canvas";
    if (hub._selectedCar) s += " car";
    if (hub.Character) s += " character";
    if (hub.uiJeep) s += " heads-up";
    if (hub.vehicleCanvas) s += " input";
    if (hub.Horse) s += " horse";
    if (hub.openWorldMissionHandle) s += " open-world";
    if (hub.IsTimer) s += " timer";
    return s;
}

using HubBuildTest = HubTest;

TEST_F(HubBuildTest, StoryLoadsInOrderAndWiresTheScene) {
    PrefManager::MissionIndex = 2;  // a mission with a horse
    // The three distances are chosen to add up exactly: 1.5 + 2.25 + 0.25 = 4.0, the total
    // expected in LastDistance below.
    Prefs::setFloat("HorseCoveredDistance", 1.5f);
    Prefs::setFloat("JeepCoveredDistance", 2.25f);
    Prefs::setFloat("CharCoveredDistance", 0.25f);
    // The key starts with the created copy's object name, "(Clone)" included, so the value only
    // reaches the car if the hub builds the key from that name.
    Prefs::setFloat("Jeep(Clone)powerValue", 275.0f);
    GameManager& hub = makeHub();
    std::vector<std::string> stages;
    // Attached before settle() so that the first landing is caught too.
    landings.onLanded = [&](const std::string& label) { stages.push_back(stage(hub, label)); };
    settle();

    // The callback runs before the hub stores the copy that landed. That is why the "car" line
    // lists no car and the "character" line is the first to show one.
    EXPECT_EQ(stages, (std::vector<std::string>{
                          "story2: loading",
                          "car: loading",
                          "character: loading car",
                          "heads-up: loading car character",
                          "input: loading car character heads-up",
                          "horse: canvas car character heads-up input",  // the overlay went with the canvas step
                      }));
    // The timer was still off when the horse landed, so in a mission with a horse it starts only
    // after that last step.
    EXPECT_EQ(stage(hub, "built"), "built: canvas car character heads-up input horse timer");
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(landings.count("terrain"), 0u);  // the container's terrain entry is never loaded
    EXPECT_FLOAT_EQ(hub.LastDistance, 4.0f);

    // The reference below is bound to this object, so the test has to stop here if the story
    // template did not arrive.
    ASSERT_TRUE(hub.MissionsVarRef);
    const HMissionManger& mission = *hub.MissionsVarRef;
    EXPECT_EQ(mission.gameObject().name, "Story2(Clone)");

    // The car: car 0 at the mission's car point, frozen in x and z, tuned, camera rig off.
    GameObject& car = *hub._selectedCar;
    EXPECT_EQ(car.name, "Jeep(Clone)");
    expectLandedAt(hub._selectedCar, mission.carPos);
    EXPECT_EQ(hub.vehicle.get(), car.getComponent<pkg::vehicle::VehicleController>());
    EXPECT_EQ(hub._selectedCarRigidbody.get(), car.getComponent<engine::RigidBody>());
    // The value is 2 + 8, one bit for each of the two frozen axes.
    EXPECT_EQ(hub._selectedCarRigidbody->constraints, 10);
    EXPECT_FALSE(car.getComponent<Player_Script>()->_cameraPlayer->activeSelf());
    EXPECT_FLOAT_EQ(hub.vehicle->sound.masterVolume(), 0.3f);  // the effects volume
    EXPECT_FLOAT_EQ(hub.vehicle->engine.maxPower, 275.0f);
    EXPECT_FLOAT_EQ(hub.Power, 275.0f);  // read after the stored tuning

    // The character at its point, told which car it gets into.
    ASSERT_TRUE(hub.Character);
    GameObject& character = hub.Character->gameObject();
    expectLandedAt(character, mission.charPos);
    EXPECT_EQ(hub.CharacterAnim.get(), character.getComponent<engine::Animator>());
    EXPECT_TRUE(hub.CharAnim);
    ASSERT_TRUE(hub.EnterScript);
    EXPECT_EQ(&hub.EnterScript->gameObject(), &character);
    EXPECT_EQ(hub.EnterScript->currCar, hub._selectedCar);
    EXPECT_EQ(hub.EnterScript->currentVCarContol.get(), car.getComponent<VCarControl>());
    // The animator comes from the mission object, which is why an open-world build leaves it
    // unset.
    EXPECT_EQ(hub.HenryAnim, mission.CharAnim);

    // Both canvases wait, switched off, until the player gets in; their holders handed over.
    ASSERT_TRUE(hub.uiJeep);
    ASSERT_TRUE(hub.jeepInput);
    EXPECT_FALSE(hub.uiJeep->activeSelf());
    EXPECT_FALSE(hub.jeepInput->activeSelf());
    EXPECT_EQ(hub.vehicleCanvas.get(), hub.jeepInput->getComponent<pkg::vehicle::TouchInputProvider>());
    // Comparing the button's parent with the canvas shows that the hub took the buttons from this
    // very copy and not from some other object.
    EXPECT_EQ(&hub.WinchButton_Intialize->transform().parent()->gameObject(), hub.uiJeep.get());
    EXPECT_EQ(&hub.BreakBtnJeep->transform().parent()->gameObject(), hub.jeepInput.get());
    EXPECT_TRUE(hub.isInvoking(&GameManager::Sounds));  // due one second after the canvases

    expectLandedAt(hub.Horse, mission.HorsePos);
    EXPECT_FALSE(hub.openWorldMissionHandle);
    EXPECT_TRUE(on(hub.objectivePanel));  // only open world switches it off
}

// Mission 1 has no horse point, so there is no later step to wait for and the input canvas step
// itself has to start the timer.
TEST_F(HubBuildTest, WithoutAHorsePointNoHorseLoadsAndTheTimerStartsWithTheCanvases) {
    PrefManager::MissionIndex = 1;
    GameManager& hub = makeHub();
    // Stops at the frame of the landing. Calling settle() first would hide a timer that started
    // some frames late.
    stepUntilLanded("input");
    EXPECT_TRUE(hub.IsTimer);  // in the very frame the input canvas landed
    settle();
    EXPECT_EQ(landings.labels, (std::vector<std::string>{"story1", "car", "character", "heads-up", "input"}));
    EXPECT_FALSE(hub.Horse);
}

// Open world has no story template, so the car is the first load. The car, character and horse
// stand at points held by the hub, not by a mission.
TEST_F(HubBuildTest, OpenWorldLoadsInOrderAtTheScenePointsAndClosesTheObjectivePanel) {
    ModeSelection::Modes = Modes::OpenWorldMode;
    GameManager& hub = makeHub();
    std::vector<std::string> stages;
    bool objectiveAtHorse = false;
    landings.onLanded = [&](const std::string& label) {
        stages.push_back(stage(hub, label));
        // Sampled at the last landing. Together with the check after settle() it shows that the
        // panel stays open through all loads and closes only once the horse has landed.
        if (label == "horse") objectiveAtHorse = on(hub.objectivePanel);
    };
    settle();

    EXPECT_EQ(stages, (std::vector<std::string>{
                          "car: loading",
                          "character: loading car",
                          "heads-up: loading car character",
                          "input: loading car character heads-up",
                          "open-world: canvas car character heads-up input",
                          "horse: canvas car character heads-up input open-world",
                      }));
    EXPECT_EQ(stage(hub, "built"), "built: canvas car character heads-up input horse open-world");  // no story timer
    EXPECT_TRUE(objectiveAtHorse);
    EXPECT_FALSE(on(hub.objectivePanel));
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(hub.MissionsVarRef);
    EXPECT_FALSE(hub.HenryAnim);
    expectLandedAt(hub._selectedCar, hub.JeepPositionFreeMode);
    expectLandedAt(hub.Character->gameObject(), hub.CharPositionFreeMode);
    expectLandedAt(hub.Horse, hub.HorsePosOpenWorld);
    EXPECT_EQ(hub._selectedCarRigidbody->constraints, 10);
    EXPECT_EQ(hub.EnterScript->currCar, hub._selectedCar);
}

// --- Failed loads ---------------------------------------------------------------------------

enum class Step { StoryTemplate, Character, HeadsUp, Input, Horse, OpenWorld };

// One failing load and the state expected once the build has settled. The flags describe the end
// result, not the moment of the failure.
struct FailureRow {
    const char* name;
    Modes mode;
    Step step;
    bool broken;  // the copy lands but lacks the component the step looks up
    // What the build leaves set.
    bool car, character, headsUp, input, horse, openWorld;
    // The overlay is removed in the step that follows the input canvas, so it stays whenever that
    // canvas is not built, whether its own load or an earlier one failed.
    bool overlayStaysOn;
    // Independent of the overlay: in the HeadsUpCanvas row the horse still lands and the timer
    // runs although the overlay is on.
    bool timer;
};

class HubFailureTest : public HubTest, public ::testing::WithParamInterface<FailureRow> {
protected:
    // Returns a reference into the container, so the test can replace the entry the hub is going
    // to load. The story case uses index 2 to match the mission index set by the test.
    engine::AssetRef& entry(Step step) {
        switch (step) {
            case Step::StoryTemplate: return container->MissionStoryMode[2];
            case Step::Character: return container->Character;
            case Step::HeadsUp: return container->Car_UICanvas;
            case Step::Input: return container->Car_InputCanvas;
            case Step::Horse: return container->Horse;
            case Step::OpenWorld: return container->OpenWorldObject;
        }
        // Not reached for the six enumerators. It gives the function a return value on every path.
        return container->Horse;
    }
};

TEST_P(HubFailureTest, TheBuildSkipsWhatNeedsTheFailedLoad) {
    const FailureRow& row = GetParam();
    ModeSelection::Modes = row.mode;
    PrefManager::MissionIndex = 2;  // has a horse
    engine::AssetRef& failing = entry(row.step);
    // Two kinds of failure: a broken row swaps the entry for an asset that loads but lacks the
    // expected component, the others make the load itself fail. Both are arranged before the hub
    // exists, so the build runs into them.
    if (row.broken) {
        failing = {ids::Broken};
    } else {
        runtime.assets().failId(failing.id);
    }
    GameManager& hub = makeHub();
    settle();

    EXPECT_EQ(bool(hub._selectedCar), row.car);
    EXPECT_EQ(landings.count("car"), row.car ? 1u : 0u);

    // The character step and the intro that hangs on it.
    EXPECT_EQ(bool(hub.Character), row.character);
    EXPECT_EQ(bool(hub.CharacterAnim), row.character);
    EXPECT_EQ(bool(hub.EnterScript), row.character);
    EXPECT_EQ(hub.CharAnim, row.character);
    // Needs both the character step and a mission object, so it stays unset in open world even
    // when the character is there.
    EXPECT_EQ(bool(hub.HenryAnim), row.character && row.mode == Modes::StoryMode);
    EXPECT_EQ(hub.CameraTpAnim->enabled(), row.character);
    // Still pending because settle() ends before the camera hand-over is due, about 1.7 s after
    // the character's arrival.
    EXPECT_EQ(hub.isInvoking(&GameManager::ChangeCameraValue), row.character);
    EXPECT_EQ(on(hub.DayParent), row.character && row.mode == Modes::StoryMode);

    EXPECT_EQ(bool(hub.uiJeep), row.headsUp);
    EXPECT_EQ(bool(hub.jeepInput), row.input);
    EXPECT_EQ(bool(hub.vehicleCanvas), row.input);
    EXPECT_EQ(landings.count("input"), row.input ? 1u : 0u);  // after a heads-up failure it is not asked for
    EXPECT_EQ(bool(hub.Horse), row.horse);
    EXPECT_EQ(bool(hub.openWorldMissionHandle), row.openWorld);

    // The overlay, the main canvas and the delayed Sounds call change together in one step. A
    // build stuck behind the overlay therefore has no canvas and no Sounds call pending.
    EXPECT_EQ(on(hub.LoadingImage), row.overlayStaysOn);
    EXPECT_EQ(on(hub._my_Canvas), !row.overlayStaysOn);
    EXPECT_EQ(hub.isInvoking(&GameManager::Sounds), !row.overlayStaysOn);
    EXPECT_EQ(hub.IsTimer, row.timer);
    EXPECT_EQ(on(hub.objectivePanel), row.mode == Modes::StoryMode);
    EXPECT_FALSE(music->isPlaying());

    // A copy without its component goes, with one line that says why; a failed load says nothing.
    EXPECT_EQ(GameObject::find("Broken(Clone)"), nullptr);
    EXPECT_EQ(log().count(engine::LogLevel::Error, ""), row.broken ? 1u : 0u);
}

constexpr bool T = true, F = false;
// Flags follow the member order: broken, six pieces, overlay, timer. The "Horse" row, for
// instance, reads F, then T T T T F F, then F T: the load fails, car to input canvas are built,
// the overlay goes and the timer runs.
INSTANTIATE_TEST_SUITE_P(
    Loads, HubFailureTest,
    ::testing::Values(
        //          name                          mode                  step               broken car ch hud in horse ow  overlay timer
        // Nothing after the story template: the player waits behind the overlay.
        FailureRow{"StoryTemplate", Modes::StoryMode, Step::StoryTemplate, F, F, F, F, F, F, F, T, F},
        FailureRow{"StoryRootMissing", Modes::StoryMode, Step::StoryTemplate, T, F, F, F, F, F, F, T, F},
        // No character, no intro; everything else is built.
        FailureRow{"Character", Modes::StoryMode, Step::Character, F, T, F, T, T, T, F, F, T},
        FailureRow{"CharacterWithoutController", Modes::StoryMode, Step::Character, T, T, F, T, T, T, F, F, T},
        // No heads-up canvas: the input canvas is not loaded either and the overlay stays.
        FailureRow{"HeadsUpCanvas", Modes::StoryMode, Step::HeadsUp, F, T, T, F, F, T, F, T, T},
        FailureRow{"InputCanvas", Modes::StoryMode, Step::Input, F, T, T, T, F, T, F, T, T},
        FailureRow{"InputCanvasWithoutProvider", Modes::StoryMode, Step::Input, T, T, T, T, F, T, F, T, T},
        // No horse: the timer still starts.
        FailureRow{"Horse", Modes::StoryMode, Step::Horse, F, T, T, T, T, F, F, F, T},
        // Open world goes on past each failure and still closes the objective panel.
        FailureRow{"OpenWorldHeadsUpCanvas", Modes::OpenWorldMode, Step::HeadsUp, F, T, T, F, F, T, T, T, F},
        FailureRow{"OpenWorldObjects", Modes::OpenWorldMode, Step::OpenWorld, F, T, T, T, T, T, F, F, F},
        FailureRow{"OpenWorldHorse", Modes::OpenWorldMode, Step::Horse, F, T, T, T, T, F, T, F, F}),
    [](const ::testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

// --- Missing scene pieces ----------------------------------------------------------------------

struct MissingRow {
    const char* name;
    Modes mode;
    // Runs after the hub is created and before the build settles, so it takes away references the
    // build would otherwise use.
    std::function<void(GameManager&)> remove;
};

class HubMissingPieceTest : public HubTest, public ::testing::WithParamInterface<MissingRow> {};

// Expects the complete final state in every row. A missing reference may cost only the action that
// uses it, and the later loads must still arrive.
TEST_P(HubMissingPieceTest, OnlyTheStepThatNeedsItIsSkipped) {
    const MissingRow& row = GetParam();
    ModeSelection::Modes = row.mode;
    PrefManager::MissionIndex = 2;
    GameManager& hub = makeHub();
    row.remove(hub);
    settle();
    runtime.stepFor(2.5f);  // the intro and the delayed volume push run too

    const bool story = row.mode == Modes::StoryMode;
    EXPECT_EQ(stage(hub, "built"), story ? "built: canvas car character heads-up input horse timer"
                                         : "built: canvas car character heads-up input horse open-world");
    EXPECT_EQ(hub.EnterScript->currCar, hub._selectedCar);
    // Off in both modes: the story caption ends about 2 s after the character's arrival, before
    // the 2.5 s are over, and open world never shows one.
    EXPECT_FALSE(on(hub.DayParent));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HubMissingPieceTest,
    ::testing::Values(
        MissingRow{"SoundService", Modes::StoryMode,
                   [](GameManager&) { GameObject::destroy(&SoundManager::Instance()->gameObject()); }},
        MissingRow{"DayTextEntry", Modes::StoryMode, [](GameManager& hub) { hub.DayTexts.resize(1); }},
        MissingRow{"DayText", Modes::StoryMode, [](GameManager& hub) { hub.DayText.reset(); }},
        MissingRow{"WinchHolder", Modes::StoryMode, [](GameManager& hub) { hub.HookIntailize.reset(); }},
        MissingRow{"SettingsPanel", Modes::StoryMode, [](GameManager& hub) { hub.SettingsGamePlay.reset(); }},
        MissingRow{"OnFootInterface", Modes::StoryMode,
                   [](GameManager& hub) {
                       // Two of these three, the intro camera and the on-foot interface, are
                       // switched by the delayed camera hand-over, so this row also exercises that
                       // call with nothing to switch.
                       hub.ThirdPersonCamera.reset();
                       hub.CameraTpAnim.reset();
                       hub.CharacUICanvas.reset();
                   }},
        MissingRow{"OverlayAndObjectivePanel", Modes::OpenWorldMode,
                   [](GameManager& hub) {
                       // These are the two objects an open-world build switches off, the overlay
                       // with the canvas step and the panel at the very end.
                       hub.LoadingImage.reset();
                       hub.objectivePanel.reset();
                   }},
        MissingRow{"OpenWorldSpawnPoints", Modes::OpenWorldMode,
                   [](GameManager& hub) {
                       // Without their points the car, character and horse must still be created,
                       // since the expected string lists all three.
                       hub.JeepPositionFreeMode.reset();
                       hub.CharPositionFreeMode.reset();
                       hub.HorsePosOpenWorld.reset();
                   }}),
    [](const ::testing::TestParamInfo<MissingRow>& info) { return std::string(info.param.name); });

// --- Which story mission is built ------------------------------------------------------------

struct IndexRow {
    const char* name;
    bool restarted;
    int index;
    int built;  // -1: nothing
    int indexAfter;
};

class HubMissionIndexTest : public HubTest, public ::testing::WithParamInterface<IndexRow> {};

// A restart lowers the index by one but not below 0: 2 becomes 1 and 0 stays 0. The range check
// applies to the lowered value, so kStoryTemplates + 1 becomes kStoryTemplates and is still
// refused.
TEST_P(HubMissionIndexTest, BuildsTheMissionAtTheIndexAfterTheRestartRule) {
    const IndexRow& row = GetParam();
    PrefManager::isRestarted = row.restarted;
    PrefManager::MissionIndex = row.index;
    GameManager& hub = makeHub();
    settle();
    // A second round of frames after the build is finished, in which a repeated decrement or a
    // second build would show.
    settle();

    EXPECT_EQ(PrefManager::MissionIndex, row.indexAfter);  // decremented once, never again
    EXPECT_EQ(PrefManager::isRestarted, row.restarted);  // the flag is left set
    EXPECT_FALSE(music->isPlaying());
    std::size_t stories = 0;
    // Adds up the landings of every template. A total of 1 plus a count of 1 for the expected
    // label rules out any other mission.
    for (int i = 0; i < kStoryTemplates; ++i) stories += landings.count("story" + std::to_string(i));
    if (row.built < 0) {
        EXPECT_EQ(stories, 0u);
        EXPECT_FALSE(hub._selectedCar);
        EXPECT_TRUE(on(hub.LoadingImage));
        EXPECT_FALSE(hub.IsTimer);
        EXPECT_EQ(log().count(engine::LogLevel::Error, ""), 1u);
        // The message must contain the index after the restart rule, not the one the test set.
        EXPECT_EQ(log().count(engine::LogLevel::Error, std::to_string(row.indexAfter)), 1u);  // names the index
        return;
    }
    EXPECT_EQ(stories, 1u);
    EXPECT_EQ(landings.count("story" + std::to_string(row.built)), 1u);
    EXPECT_TRUE(hub.IsTimer);
    // The cast is sound only because negative values of built have returned above.
    EXPECT_EQ(hub.DayText->text, kDayTexts[static_cast<std::size_t>(row.built)]);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HubMissionIndexTest,
    ::testing::Values(
        // A replay from the result screen builds the mission just completed.
        IndexRow{"ReplayOfTheSecondMission", true, 2, 1, 1},
        // The first mission replays as itself: the index never goes below 0.
        IndexRow{"ReplayOfTheFirstMission", true, 0, 0, 0},
        IndexRow{"FreshStart", false, 2, 2, 2},
        // Outside the list: one error line, nothing built, the overlay stays.
        IndexRow{"PastTheLastMission", false, kStoryTemplates, -1, kStoryTemplates},
        IndexRow{"NegativeIndex", false, -1, -1, -1},
        IndexRow{"ReplayPastTheLastMission", true, kStoryTemplates + 1, -1, kStoryTemplates}),
    [](const ::testing::TestParamInfo<IndexRow>& info) { return std::string(info.param.name); });

// --- Which car is created --------------------------------------------------------------------

struct CarRow {
    const char* name;
    // When false, the preference is not written at all and value is ignored.
    bool stored;
    int value;
    const char* car;
};

class HubCarChoiceTest : public HubTest, public ::testing::WithParamInterface<CarRow> {};

// A number outside the lineup falls back to car 0 with a warning, and the stored number is kept.
// An unset preference also gives car 0, but without a warning.
TEST_P(HubCarChoiceTest, CreatesTheStoredCarOrCarZero) {
    const CarRow& row = GetParam();
    PrefManager::MissionIndex = 1;
    if (row.stored) Prefs::setInt(PrefManager::PlayerCarNumber, row.value);
    GameManager& hub = makeHub();
    settle();

    ASSERT_TRUE(hub._selectedCar);
    EXPECT_EQ(hub._selectedCar->name, row.car);
    EXPECT_EQ(landings.count("car"), 1u);
    // The default 77 is no car number used here, so reading it back proves the key is still
    // absent. A hub that stored its fallback would make this return 0.
    EXPECT_EQ(Prefs::getInt(PrefManager::PlayerCarNumber, 77), row.stored ? row.value : 77);  // never rewritten
    // Valid numbers run from 0 to the lineup size minus one, so the 3 and -1 rows each expect one
    // warning and the 2 row none.
    const bool outside = row.stored && (row.value < 0 || row.value >= static_cast<int>(std::size(kCars)));
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "lineup"), outside ? 1u : 0u);
    EXPECT_TRUE(hub.IsTimer);  // the rest of the build goes on
}

INSTANTIATE_TEST_SUITE_P(Rows, HubCarChoiceTest,
                         ::testing::Values(CarRow{"Unset", false, 0, "Jeep(Clone)"},
                                           CarRow{"ThirdCar", true, 2, "Buggy(Clone)"},
                                           // Left by another lineup: car 0, the stored choice kept.
                                           CarRow{"PastTheLineup", true, 3, "Jeep(Clone)"},
                                           CarRow{"Negative", true, -1, "Jeep(Clone)"}),
                         [](const ::testing::TestParamInfo<CarRow>& info) { return std::string(info.param.name); });

// --- The intro ---------------------------------------------------------------------------------

using HubIntroTest = HubTest;

TEST_F(HubIntroTest, StoryCaptionAndIntroCameraRunOnScaledTime) {
    PrefManager::MissionIndex = 1;
    // Set before the hub is made, so no intro time can pass while the loads are landing.
    Time::setTimeScale(0.0f);  // the loads go on, the intro clock does not
    GameManager& hub = makeHub();
    settle();
    ASSERT_TRUE(hub.Character);

    auto expectIntro = [&](bool camera, bool caption, const char* when) {
        // Adds the moment's description to any failure inside the lambda, which would otherwise
        // report the same line for every call.
        SCOPED_TRACE(when);
        EXPECT_EQ(hub.CameraTpAnim->enabled(), camera);
        // The on-foot interface is the exact opposite of the intro camera: one goes on in the same
        // step that turns the other off.
        EXPECT_EQ(hub.CharacUICanvas->enabled(), !camera);
        EXPECT_EQ(on(hub.DayParent), caption);
    };
    expectIntro(true, true, "at the character's arrival");
    EXPECT_EQ(hub.DayText->text, "day 2 - the tow");  // exactly as stored

    // A long wait at scale 0 that must change nothing. Delays measured in real time would have run
    // out long before.
    runtime.stepFor(30.0f);
    expectIntro(true, true, "30 s at time scale 0");

    Time::setTimeScale(1.0f);
    // Times add up from here: 1.6, 1.7, 1.95 and 2.05 s. The hand-over must fall between the first
    // two and the caption's end between the last two.
    runtime.stepFor(1.6f);
    expectIntro(true, true, "1.6 s");
    runtime.stepFor(0.1f);
    expectIntro(false, true, "1.7 s: the on-foot interface took over");
    runtime.stepFor(0.25f);
    expectIntro(false, true, "1.95 s");
    runtime.stepFor(0.1f);
    expectIntro(false, false, "2.05 s: the caption is gone");
}

TEST_F(HubIntroTest, OpenWorldShowsNoCaptionButHandsTheCameraOver) {
    ModeSelection::Modes = Modes::OpenWorldMode;
    GameManager& hub = makeHub();
    settle();
    EXPECT_TRUE(hub.CameraTpAnim->enabled());
    EXPECT_FALSE(on(hub.DayParent));
    // The text the scene started with, so open world neither shows the caption nor writes to it.
    EXPECT_EQ(hub.DayText->text, "caption");
    EXPECT_FALSE(hub.isInvoking(&GameManager::DeactiveDAYParent));
    // The same delay as in a story mission: the camera hand-over depends on the character, not on
    // the caption.
    runtime.stepFor(1.7f);
    EXPECT_FALSE(hub.CameraTpAnim->enabled());
    EXPECT_TRUE(hub.CharacUICanvas->enabled());
    EXPECT_FALSE(on(hub.DayParent));
}

// --- One hub per scene -------------------------------------------------------------------------

using HubSingletonTest = HubTest;

TEST_F(HubSingletonTest, ASecondHubRemovesItselfAndNeverBuilds) {
    GameManager& first = makeHub();
    // Declared outside the scope so the second hub's objects can still be checked after it closes.
    engine::Ref<GameObject> secondObject;
    engine::Ref<GameObject> secondOverlay;
    {
        engine::BuildScope scope;
        GameObject& object = GameObject::create("GameManager (1)");
        auto& second = object.addComponent<GameManager>();
        second._myContainer = container;
        second.LoadingImage = GameObject::create("SecondLoadingImage");
        // Starts switched off, so a second hub that began to build would give itself away by
        // turning it on.
        second.LoadingImage->setActive(false);
        secondObject = object;
        secondOverlay = second.LoadingImage;
    }
    // The reference reads empty as soon as the scope closes, although the object is only torn down
    // at the end of the next frame.
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(GameManager::_instance.get(), &first);
    settle();  // the second is torn down at the first frame's end

    EXPECT_EQ(GameManager::_instance.get(), &first);
    // One set of labels, all from the first hub. A build by the second would add its own entries.
    EXPECT_EQ(landings.labels, (std::vector<std::string>{"story0", "car", "character", "heads-up", "input"}));
    EXPECT_FALSE(secondOverlay->activeSelf());
    EXPECT_TRUE(first.IsTimer);
}

// Creates the new hub while the old one is destroyed but not yet torn down. The old teardown may
// clear the shared instance only if it still points to itself, otherwise the new hub would be
// lost.
TEST_F(HubSingletonTest, AHubOnItsWayOutMakesRoomForTheNextAndDoesNotUnregisterIt) {
    GameManager& first = makeHub();
    settle();
    GameObject::destroy(&first.gameObject());
    EXPECT_FALSE(GameManager::_instance);  // a destroyed hub counts as absent at once
    GameManager& next = makeHub();
    EXPECT_EQ(GameManager::_instance.get(), &next);
    step();  // the first one's teardown runs now
    EXPECT_EQ(GameManager::_instance.get(), &next);
}

// --- A hub destroyed mid-build ---------------------------------------------------------------

struct PendingRow {
    const char* name;
    const char* landedLast;  // destroyed once this has landed; empty: at the first frame
};

class HubDestroyedWhileLoadingTest : public HubTest, public ::testing::WithParamInterface<PendingRow> {};

TEST_P(HubDestroyedWhileLoadingTest, NothingContinuesAndNoLateCopyLands) {
    // Four frames per load leave a gap between one landing and the next, in which the hub can be
    // destroyed with a request in flight.
    runtime.assets().setLatencyFrames(4);
    PrefManager::MissionIndex = 2;
    GameManager& hub = makeHub();
    const std::string last = GetParam().landedLast;
    if (last.empty()) {
        step();
    } else {
        // The next load is requested once this one has landed, so stopping here leaves that next
        // load pending.
        stepUntilLanded(last);
    }
    // With nothing pending the checks below would pass without testing anything.
    ASSERT_GT(runtime.assets().pendingCount(), 0u);
    // A copy, since the recorder's own list would grow with any late landing.
    const std::vector<std::string> before = landings.labels;

    GameObject::destroy(&hub.gameObject());
    // Well beyond the four-frame latency, so a load still in flight has time to finish and, if not
    // dropped, to land.
    runtime.stepFrames(30);

    EXPECT_EQ(landings.labels, before);
    // Counts the copies in the world itself, which also shows that those landed earlier remain
    // after the hub is gone.
    EXPECT_EQ(runtime.world().findObjectsOfType<Landed>(true).size(), before.size());
    EXPECT_EQ(runtime.assets().pendingCount(), 0u);
    EXPECT_FALSE(GameManager::_instance);
}

// The rows follow mission 2's load order of story, car, character, heads-up, input and horse.
// Stopping after "car", for example, leaves the character pending.
INSTANTIATE_TEST_SUITE_P(Rows, HubDestroyedWhileLoadingTest,
                         ::testing::Values(PendingRow{"StoryTemplatePending", ""}, PendingRow{"CharacterPending", "car"},
                                           PendingRow{"InputCanvasPending", "heads-up"},
                                           PendingRow{"HorsePending", "input"}),
                         [](const ::testing::TestParamInfo<PendingRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hubtest
