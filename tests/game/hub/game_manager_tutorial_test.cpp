// The hub's first-time steps on a hand-wired scene: the first joystick drag, the call panels and
// holding the character, the split screen's end, the race press, the steering hints and the
// horse-mount hint.
#include "tests/game/hub/car_scene_fixture.h"

#include "engine/media/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/drive_mode_panel.h"
#include "game/core/sound_manager.h"
#include "game/story/h_mission_manger.h"
#include "game/story/rock_pull_script.h"
#include "packages/vehicle/touch_input_provider.h"

#include <vector>

namespace cartest {
namespace {

using Steering = pkg::vehicle::SteeringType;

// Wires the hub by hand in story mode at mission index 0, with a named object behind each field
// the steps touch. The tests call a hub method or invoke a button, let time run to just before and
// just after a delay, then read object states, stored prefs and the character's or car's body.
// Prefs outlive a hub, so a table that needs a first-time state for each row goes through
// freshScene and writes its own prefs afterwards.
class TutorialStepsTest : public CarSceneTest {
protected:
    engine::Ref<GameObject> object(const char* name, bool active) {
        GameObject& go = GameObject::create(name);
        go.setActive(active);
        return engine::Ref<GameObject>(go);
    }
    // The base SetUp runs first, since the lines after it write through the hub. Objects start in
    // the state opposite to the one most checks look for: joystick hints on, later hints and
    // panels off, timer and pause button on. A check then sees a real change and not a leftover.
    void SetUp() override {
        CarSceneTest::SetUp();
        ModeSelection::Modes = Modes::StoryMode;
        PrefManager::MissionIndex = 0;
        for (auto f : {&GameManager::JoyStickTut, &GameManager::GlowJoyStick}) hub->*f = object("hint", true);
        for (auto f : {&GameManager::CharCameraSwipeLeft, &GameManager::TutCallImage, &GameManager::SplitScreen,
                       &GameManager::HorseLockPanel, &GameManager::ObjTextParent, &GameManager::steeringJeep,
                       &GameManager::SteeringTut, &GameManager::SteeringGlow, &GameManager::LeftBtnJeep,
                       &GameManager::RightBtnJeep, &GameManager::LeftRightJeepText, &GameManager::LeftJeepGlow,
                       &GameManager::RightJeepGlow, &GameManager::MountTut, &GameManager::MountGlow}) {
            hub->*f = object("hidden", false);
        }
        for (auto f : {&GameManager::MissionTimerParent, &GameManager::PasueButton, &GameManager::objectivePanel,
                       &GameManager::RaceTutForWinch}) {
            hub->*f = object("shown", true);
        }
        GameObject& stick = GameObject::create("JoyStickArea");
        hub->JoyStickImage = {stick.addComponent<engine::Image>()};
        hub->vehicleCanvas = GameObject::create("InputCanvas").addComponent<pkg::vehicle::TouchInputProvider>();
        // The object behind BreakBtnJeep is already there after the base SetUp and only gains a
        // Button here, because the race press test reads and writes its interactable flag.
        hub->BreakBtnJeep->addComponent<engine::Button>();
    }
    // A new scene load for the next row of a table: a fresh hub with its per-scene guards clear.
    void freshScene() {
        // The old hub is destroyed and one step is run before SetUp builds the next one, so the
        // two do not overlap.
        GameObject::destroy(&hub->gameObject());
        step();
        SetUp();
        // These prefs would carry over from the previous row and make the new hub skip its
        // first-time steps. Callers must write their own values after this call, or they are set
        // back to 0.
        for (const char* key : {"ActiveCharCont", "IsPhoneFistTime", "LeftRightTut", "ActiveRaceAndGas", "TutorialCar"}) {
            Prefs::setInt(key, 0);
        }
    }
    // True only when all five holds are in place. A false result means at least one is released,
    // not all of them, so a test of a full release has to check them one by one.
    bool frozen() const {
        return characterBody->isKinematic && controller->lockMovement && controller->lockAnimMovement &&
               controller->lockAnimRotation && !hub->JoyStickImage[0]->raycastTarget;
    }
};

TEST_F(TutorialStepsTest, FirstDragOnAFreshProfileEndsTheJoystickHint) {
    hub->ActiveCharControls();
    EXPECT_FALSE(on(hub->JoyStickTut));
    EXPECT_FALSE(on(hub->GlowJoyStick));
    EXPECT_TRUE(on(hub->CharCameraSwipeLeft));
    EXPECT_EQ(Prefs::getInt("JostickTutEnd", 0), 1);
    // Switched off by hand, so that a second showing would be seen. The 3 s wait further down runs
    // past the 2.5 s delay of a later call.
    hub->CharCameraSwipeLeft->setActive(false);
    hub->ActiveCharControls();
    EXPECT_FALSE(on(hub->CharCameraSwipeLeft)) << "once per scene";
    stepFor(3.0f);
    EXPECT_FALSE(on(hub->CallPanel)) << "no call from the drag on a first play";
}

// "ActiveCharCont" and "IsPhoneFistTime" as the first drag of a scene finds them.
TEST_F(TutorialStepsTest, FirstDragTable) {
    const struct {
        int charCont, phoneDone;
        bool laterCall;     // the call panel 2.5 s after the drag
        bool joystickEnds;  // the on-foot lesson starts again
        const char* row;
    } rows[] = {
        {0, 0, false, true, "fresh profile: the on-foot lesson"},
        {1, 1, true, false, "a later load: the friend calls"},
        {1, 0, false, true, "quit before the sprint press: a first play again, not a silent soft lock"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        freshScene();
        // Written after freshScene, which zeroes both keys.
        Prefs::setInt("ActiveCharCont", row.charCont);
        Prefs::setInt("IsPhoneFistTime", row.phoneDone);
        hub->ActiveCharControls();
        EXPECT_EQ(!on(hub->JoyStickTut), row.joystickEnds);
        // The two waits bracket the 2.5 s delay: at 2.45 s the panel must still be off in every
        // row, and at 2.55 s it is on only in the row where both prefs are 1.
        stepFor(2.45f);
        EXPECT_FALSE(on(hub->CallPanel));
        stepFor(0.1f);
        EXPECT_EQ(on(hub->CallPanel), row.laterCall);
        EXPECT_EQ(on(hub->TutCallImage), false) << "the drag hint is the first call's";
        EXPECT_EQ(frozen(), row.laterCall);
        EXPECT_TRUE(on(hub->MissionTimerParent)) << "the timer stays through a later call";
        EXPECT_EQ(on(hub->PasueButton), !row.laterCall);
        EXPECT_EQ(hub->CharacUICanvas->enabled(), !row.laterCall);
    }
}

TEST_F(TutorialStepsTest, FirstCallComesOnceAtTheEndOfTheOnFootLesson) {
    // SetUp leaves this panel off, so it is switched on here to show that the call hides it.
    hub->HorseLockPanel->setActive(true);
    hub->ActivePhoneCall_Panel();
    // At 1.45 s there is no panel and at 1.55 s there is, which places the delay at about 1.5 s,
    // shorter than that of a later call.
    stepFor(1.45f);
    EXPECT_FALSE(on(hub->CallPanel));
    stepFor(0.1f);
    EXPECT_TRUE(on(hub->CallPanel));
    EXPECT_TRUE(on(hub->TutCallImage));
    EXPECT_EQ(Prefs::getInt("IsPhoneFistTime", 0), 1);
    EXPECT_TRUE(frozen());
    EXPECT_EQ(controller->inputMagnitude, 0.0f);
    for (const auto& o : {hub->MissionTimerParent, hub->PasueButton, hub->objectivePanel, hub->HorseLockPanel}) {
        EXPECT_FALSE(on(o)) << o->name;
    }
    EXPECT_FALSE(hub->CharacUICanvas->enabled());
    // Only the canvas component is disabled. Its object stays active, so the rest of what sits on
    // it is not switched off with it.
    EXPECT_TRUE(hub->CharacUICanvas->gameObject().activeSelf());

    // A repeated sprint press, then a later-call drag: neither shows the panel again.
    hub->CallPanel->setActive(false);
    hub->ActivePhoneCall_Panel();
    // With IsPhoneFistTime already 1 from the first call, this gives the drag the same prefs as
    // the table row in which the friend calls. The panel still stays away, because a call has
    // already been shown in this scene.
    Prefs::setInt("ActiveCharCont", 1);
    hub->ActiveCharControls();
    stepFor(3.0f);
    EXPECT_FALSE(on(hub->CallPanel));
}

// Everything the end of the split screen must restore is first put in the wrong state: volume at
// 1.0 against a remembered 0.4, the indicator off, the character frozen and crouching. Each check
// afterwards therefore depends on the hub's delayed step.
TEST_F(TutorialStepsTest, SplitScreenEndGivesTheCharacterBackAndShowsTheObjective) {
    GameObject& root = GameObject::create("Mission");
    auto& mission = root.addComponent<HMissionManger>();
    mission.ObjectiveAtStart = "drive to the rock";
    mission.CarPartcile = object("CarPartcile", false);
    hub->MissionsVarRef = mission;
    hub->ObjText = GameObject::create("ObjText").addComponent<engine::Text>();
    SoundManager& sound = GameObject::create("Sound").addComponent<SoundManager>();
    sound.sfxAudioSource = sound.gameObject().addComponent<engine::AudioSource>();
    sound.sfxAudioSource->setVolume(1.0f);
    hub->AudioSourceValueBeforeSound = 0.4f;
    hub->Indicator->setActive(false);
    // Freezing through the hub's own method sets the locks that the delayed step has to undo.
    hub->SetCharRigidBodyFreeze();
    controller->isCrouching = true;
    hub->SplitScreen->setActive(true);

    hub->SplitScreenDeactiveMission1();
    // The screen must still be up at 17.25 s and gone at 17.35 s, so a change to the length of the
    // split screen has to be matched here.
    stepFor(17.25f);
    EXPECT_TRUE(on(hub->SplitScreen));
    stepFor(0.1f);
    EXPECT_FALSE(on(hub->SplitScreen));
    EXPECT_FALSE(characterBody->isKinematic);
    EXPECT_FALSE(controller->lockMovement || controller->lockAnimMovement || controller->lockAnimRotation);
    EXPECT_FALSE(controller->isCrouching);
    EXPECT_TRUE(hub->JoyStickImage[0]->raycastTarget);
    EXPECT_EQ(characterBody->constraints, 112);
    EXPECT_TRUE(on(hub->MissionTimerParent));
    EXPECT_TRUE(on(hub->PasueButton));
    EXPECT_TRUE(hub->CharacUICanvas->enabled());
    EXPECT_FLOAT_EQ(sound.sfxAudioSource->volume(), 0.4f);
    EXPECT_TRUE(on(hub->Indicator));
    EXPECT_TRUE(on(mission.CarPartcile));
    EXPECT_TRUE(on(hub->ObjTextParent));
    // The mission's text is stored in lower case and shown in capitals.
    EXPECT_EQ(hub->ObjText->text, "DRIVE TO THE ROCK");
    // The text appeared at most 0.1 s before this wait, so 5.1 s more is enough to pass its 5 s
    // life.
    stepFor(5.1f);
    EXPECT_FALSE(on(hub->ObjTextParent)) << "the objective text goes 5 s later";
    // The button works as a toggle: the text is off after its time ran out, the first press shows
    // it and the second hides it.
    hub->ObjectiveButton();
    EXPECT_TRUE(on(hub->ObjTextParent));
    hub->ObjectiveButton();
    EXPECT_FALSE(on(hub->ObjTextParent));
}

TEST_F(TutorialStepsTest, ObjectiveAtTheCarOnlyInStoryModeAndGuidanceUpToMissionThree) {
    hub->ObjText = GameObject::create("ObjText").addComponent<engine::Text>();
    // The index counts from 0, so 2 is mission three, the last with guidance, and 3 is the first
    // without. The objective text is shown for both.
    for (int mission : {2, 3}) {
        PrefManager::MissionIndex = mission;
        hub->Indicator->setActive(false);
        hub->CarSitTutorail();
        EXPECT_EQ(on(hub->Indicator), mission <= 2) << mission;
        EXPECT_TRUE(on(hub->ObjTextParent));
    }
    ModeSelection::Modes = Modes::OpenWorldMode;
    // The story mode calls left the text on, so it is cleared to show that the open world call
    // does not bring it back.
    hub->ObjTextParent->setActive(false);
    hub->CarSitTutorail();
    EXPECT_FALSE(on(hub->ObjTextParent));
}

// One race press from each stored state: the car is held (10) before the press.
TEST_F(TutorialStepsTest, RacePressTable) {
    // The rows cover three separate ways to free the car: HookParticle at 0, DriveType at 1, or
    // the rock on its point. DriveType at 1 is used up by the press and stored as 2, while 0 and 2
    // are left as they are.
    const struct {
        int hookParticle, driveType;
        bool rockOnPoint;
        bool freed;
        int driveTypeAfter;
        const char* row;
    } rows[] = {
        {0, 0, false, true, 0, "winch hook not placed yet: freed"},
        {1, 0, false, false, 0, "hook placed, no drive-mode press: still held"},
        {1, 1, false, true, 2, "drive-mode button pressed since the last race: freed, stored 2"},
        {1, 2, false, false, 2, "the press after that: held"},
        {0, 1, false, true, 2, "both"},
        {1, 0, true, true, 0, "the rock on its point, the friend aboard: freed"},
        {1, 2, true, true, 2, "the rock on its point frees the car whatever the drive-mode flag"},
    };
    auto& rock = GameObject::create("Rock").addComponent<RockPullScript>();
    // The hub has found the rock by the end of this step. The assert below makes sure of it, since
    // the last two rows would mean nothing without that link.
    step();
    ASSERT_EQ(hub->RockPull.get(), &rock);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        Prefs::setInt("HookParticle", row.hookParticle);
        Prefs::setInt("DriveType", row.driveType);
        rock.IsStoneonPoint = row.rockOnPoint;
        // The car is held again for every row, because a row that freed it leaves the constraints
        // at 0. Any value other than 0 counts as held here.
        carBody->constraints = 10;
        hub->RaceBtnPressed();
        EXPECT_TRUE(hub->IsRacePressed);
        EXPECT_EQ(carBody->constraints == 0, row.freed);
        EXPECT_EQ(Prefs::getInt("DriveType", 0), row.driveTypeAfter);
        // Waiting past 0.35 s also clears the pressed flag before the next row.
        stepFor(0.4f);
        EXPECT_FALSE(hub->IsRacePressed) << "cleared 0.35 s later";
    }
    ModeSelection::Modes = Modes::OpenWorldMode;
    // HookParticle at 0 would free the car in story mode, as in the first row, and the last row
    // also left the rock on its point. Only the mode can keep the constraints at 10.
    Prefs::setInt("HookParticle", 0);
    carBody->constraints = 10;
    hub->RaceBtnPressed();
    EXPECT_FALSE(hub->IsRacePressed);
    EXPECT_EQ(carBody->constraints, 10) << "open world: the race press is not a lesson";
}

// The four-wheel stage: each drive-mode press lets the next race press free the held car.
TEST_F(TutorialStepsTest, DriveModeThenRaceFreesTheCarEachTime) {
    // With the hook marked as placed and no rock in this scene, the drive-mode press is the only
    // thing left that can free the car.
    Prefs::setInt("HookParticle", 1);
    GameObject& panelObject = GameObject::create("DriveModePanel");
    auto& panel = panelObject.addComponent<DriveModePanel>();
    panel.fourWheelDrive = GameObject::create("FourWheelsBtn").addComponent<engine::Button>();
    step();  // the panel binds its button as it starts
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        carBody->constraints = 10;
        panel.fourWheelDrive->onClick.invoke();
        // In round two this pref starts at 2, left by the race press of round one, so reading 1
        // here shows that the button arms the release again.
        EXPECT_EQ(Prefs::getInt("DriveType", 0), 1);
        EXPECT_EQ(carBody->constraints, 10) << "the drive-mode press itself holds on";
        hub->RaceBtnPressed();
        EXPECT_EQ(carBody->constraints, 0);
        EXPECT_EQ(Prefs::getInt("DriveType", 0), 2);
        // The first race press turned DriveType from 1 into 2, so this second one finds nothing to
        // use and the car stays at 10.
        carBody->constraints = 10;
        hub->RaceBtnPressed();
        EXPECT_EQ(carBody->constraints, 10) << "a second race press without the drive-mode button";
        // Lets the 0.35 s race press run out before the next round begins.
        stepFor(0.4f);
    }
}

TEST_F(TutorialStepsTest, RacePressHidesTheHintsAndFreesTheBrakeAfterTheFourWheelLesson) {
    Prefs::setInt("HookParticle", 1);
    // Three texts against one glow: only index 0 has a partner, so indexes 1 and 2 must stay on.
    hub->RaceGasTexts = {object("RaceText", true), object("GasText", true), object("Extra", true)};
    hub->RaceGasGlow = {object("RaceGlow", true)};  // shorter than the texts
    hub->BreakBtnJeep->getComponent<engine::Button>()->interactable = false;
    // Set before the press, together with a brake button that cannot be used, so that the press is
    // what makes the brake usable again.
    hub->IsRacePressedNew = true;
    hub->RaceBtnPressed();
    EXPECT_FALSE(on(hub->RaceGasTexts[0]));
    EXPECT_FALSE(on(hub->RaceGasGlow[0]));
    EXPECT_TRUE(on(hub->RaceGasTexts[1])) << "the lists are walked to the shorter: a text without its glow is left";
    EXPECT_TRUE(on(hub->RaceGasTexts[2]));
    EXPECT_FALSE(on(hub->RaceTutForWinch));
    EXPECT_TRUE(hub->BreakBtnJeep->getComponent<engine::Button>()->interactable);

    // A glow list longer than the texts: the extra glow is neither shown nor touched.
    hub->RaceGasTexts = {object("RaceText", false)};
    // One text against two glows: the walk ends after index 0, so the spare glow keeps the state
    // it was given.
    hub->RaceGasGlow = {object("RaceGlow", false), object("Spare", true)};
    hub->RaceBtnPressed();
    EXPECT_TRUE(on(hub->RaceGasGlow[1]));
}

// The steering hint after the first race press, by the car's steering type.
TEST_F(TutorialStepsTest, SteeringHintPerSteeringMode) {
    using Field = engine::Ref<GameObject> GameManager::*;
    // The two lists hold what each steering type brings up. Tilt expects both lists to stay
    // hidden.
    const std::vector<Field> wheel = {&GameManager::steeringJeep, &GameManager::SteeringTut, &GameManager::SteeringGlow};
    const std::vector<Field> buttons = {&GameManager::LeftBtnJeep, &GameManager::RightBtnJeep, &GameManager::LeftRightJeepText,
                                        &GameManager::LeftJeepGlow, &GameManager::RightJeepGlow};
    const struct {
        Steering type;
        bool wheelShown, buttonsShown;
        const char* row;
    } rows[] = {
        {Steering::SteeringWheel, true, false, "wheel: the wheel with its hint"},
        {Steering::Buttons, false, true, "buttons: left and right with their hints"},
        {Steering::Tilt, false, false, "tilt: nothing to point at, but the lesson is done"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        freshScene();
        // Set after freshScene, which builds a new vehicleCanvas and would drop an earlier choice.
        hub->vehicleCanvas->steeringType = row.type;
        Prefs::setInt("HookParticle", 1);
        hub->RaceBtnPressed();
        // The hint is still missing at 0.3 s and has arrived by 0.4 s, so it comes a moment after
        // the press and not with it.
        stepFor(0.3f);
        for (Field f : wheel) EXPECT_FALSE(on(hub->*f));
        stepFor(0.1f);
        for (Field f : wheel) EXPECT_EQ(on(hub->*f), row.wheelShown) << (hub->*f)->name;
        for (Field f : buttons) EXPECT_EQ(on(hub->*f), row.buttonsShown) << (hub->*f)->name;
        // All three prefs are written whatever the steering type, including tilt, where no object
        // is shown.
        EXPECT_EQ(Prefs::getInt("LeftRightTut", 0), 1);
        EXPECT_EQ(Prefs::getInt("ActiveRaceAndGas", 0), 1);
        EXPECT_EQ(Prefs::getInt("TutorialCar", 0), 1) << "tilt too: the driving buttons must not stay hidden for ever";

        // This clears the texts and glows only. The wheel and the left and right buttons are not
        // in the list checked below, as they are controls and not hints.
        hub->DeactiveLeftRightTutText();
        for (Field f : {&GameManager::LeftRightJeepText, &GameManager::LeftJeepGlow, &GameManager::RightJeepGlow,
                        &GameManager::SteeringTut, &GameManager::SteeringGlow}) {
            EXPECT_FALSE(on(hub->*f));
        }
        // The next race press shows nothing again.
        hub->RaceBtnPressed();
        // Long enough for a second hint to appear if the press had started one.
        stepFor(0.4f);
        EXPECT_FALSE(on(hub->SteeringTut));
        EXPECT_FALSE(on(hub->LeftRightJeepText));
    }
}

TEST_F(TutorialStepsTest, MountHintFollowsTheMountButtonOnlyInTheHorseHouseOfMissionThree) {
    GameObject& mount = GameObject::create("HorseMount");
    // The button and its image share one object. The test offers the mount by enabling that image,
    // and the hint has to follow it.
    hub->HorseMount = mount.addComponent<engine::Button>();
    auto& image = mount.addComponent<engine::Image>();
    // The first row meets all four conditions. Each row after it breaks exactly one, so a failure
    // points to the condition that was ignored. HorseMountTut must be exactly 1: both 0 and 2
    // leave the hint alone.
    const struct {
        int mission, triggerFirst, mountTut;
        bool inHouse;
        bool follows;
        const char* row;
    } rows[] = {
        {2, 0, 1, true, true, "mission 3, in the house, mount step reached"},
        {1, 0, 1, true, false, "another mission"},
        {2, 1, 1, true, false, "the horse trigger lesson done"},
        {2, 0, 0, true, false, "mount step not reached"},
        {2, 0, 2, true, false, "mount step past"},
        {2, 0, 1, false, false, "outside the house"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        PrefManager::MissionIndex = row.mission;
        Prefs::setInt("HorseTriggerFirst", row.triggerFirst);
        Prefs::setInt("HorseMountTut", row.mountTut);
        hub->isInHorseHouseTrigger = row.inHouse;
        for (bool offered : {true, false}) {
            image.setEnabled(offered);
            // The hint starts opposite to the image. A row that follows must flip it, and a row
            // that does not must leave it opposite, so neither result can pass by chance.
            hub->MountTut->setActive(!offered);
            stepFor(0.03f);  // a physics step or more
            if (row.follows) {
                EXPECT_EQ(on(hub->MountTut), offered);
                // The glow needs no such preset in the first row: it is off from SetUp before the
                // first pass and on from that pass before the second.
                EXPECT_EQ(on(hub->MountGlow), offered);
            } else {
                EXPECT_EQ(on(hub->MountTut), !offered) << "left as it is";
            }
        }
    }
}

}  // namespace
}  // namespace cartest
