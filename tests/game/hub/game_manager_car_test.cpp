// The hub's side of getting in and out: what switches at the press, at the delayed step 4 s
// later and when the character is seated or freed at 4.5 s; the saved car camera; the follow
// offsets; double presses; parts a scene lacks.
#include "tests/game/hub/car_scene_fixture.h"

#include "engine/core/log.h"
#include "game/story/stone_area_mission.h"

#include <glm/gtx/string_cast.hpp>

#include <functional>

namespace cartest {
namespace {

// Follow-camera offsets that the tests below expect. FollowOffsets reaches all four: kWide while
// the character gets in or out outside the house, kHouseSide at a press inside it, kHouse once
// seated there, and kDrive when seated outside, back on foot or driven out.
constexpr glm::vec3 kWide{-4.07f, 3.09f, -10.91f};
constexpr glm::vec3 kHouseSide{-2.0f, 1.78f, -3.88f};
constexpr glm::vec3 kHouse{0.0f, 1.78f, -3.88f};
constexpr glm::vec3 kDrive{0.0f, 1.7f, -7.15f};

// Passes when the two points are less than 0.001 apart, because eased and stepped positions carry
// float rounding. On failure it prints both vectors with the caller's label.
void expectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3f) << what << ": " << glm::to_string(actual) << " wanted "
                                                     << glm::to_string(expected);
}

// The scene at a moment after a press.
struct Moment {
    const char* name;
    // Measured from the press, not from the previous row. The loops only step forward, so a table
    // must list its moments in ascending order.
    float at;  // s after the press
    // The leaving test also reads this column for the shooter inventory, the character canvas and
    // the ThirdPersonUi parts, and inverted for the car's camera rig, since these switch together
    // at the 4 s step.
    bool onFootCamera;
    bool vehicleCanvases;
    // Raw constraint value of the car's body: in these tables 10 while the car is held and 0 once
    // it is released to drive.
    int carConstraints;
    // Separate from atSeat because the two part ways when leaving: driving turns false at the
    // press, but the character stays at the seat until 4.5 s.
    bool seated;        // VCarEnterExit::driving
    bool controllerOn;  // the character's own controller
    bool atSeat;        // else at the door pose
    bool enterButton;
};

using HubCarTest = CarSceneTest;


// Presses enter once and compares the scene with each row. The 4.49 s row pins the order: the
// delayed step at 4 s has already released the car while the character is still at the door, so
// the two steps cannot be merged unnoticed.
TEST_F(HubCarTest, EnteringTimeline) {
    const Moment moments[] = {
        // The press: frozen at the door, the car's follow camera replaces the on-foot one.
        {"at 0", 0.0f, false, false, 10, false, false, false, true},
        // The delayed step: the vehicle canvases and the car's release come before the seat.
        {"at 4", 4.0f, false, true, 0, false, false, false, true},
        {"at 4.49", 4.49f, false, true, 0, false, false, false, true},
        // Seated: the enter button goes.
        {"at 4.5", 4.5f, false, true, 0, true, false, true, false},
    };
    hub->EnterInCar();
    float now = 0.0f;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        // Steps only the difference to the last row, for example 0.49 s between 4 and 4.49. The
        // row at 0 takes no step, so it checks what the press changes within the call itself.
        if (m.at > now) stepFor(m.at - now);
        now = m.at;
        EXPECT_EQ(on(hub->ThirdPersonCamera), m.onFootCamera);
        EXPECT_EQ(on(hub->jeepInput), m.vehicleCanvases);
        EXPECT_EQ(on(hub->uiJeep), m.vehicleCanvases);
        // The character's canvas is the exact opposite of the vehicle canvases, so one set of
        // controls is up at every moment checked.
        EXPECT_EQ(hub->CharacUICanvas->enabled(), !m.vehicleCanvases);
        EXPECT_EQ(carBody->constraints, m.carConstraints);
        EXPECT_EQ(enterExit->driving, m.seated);
        EXPECT_EQ(controller->enabled(), m.controllerOn);
        expectNear(characterPosition(), m.atSeat ? seatPosition() : doorPosition(), "character");
        EXPECT_EQ(on(hub->EnterButton), m.enterButton);
        EXPECT_TRUE(rig->gameObject().activeSelf());
        EXPECT_EQ(shownCamera(), "FollowCamera");
        for (const auto& part : hub->ThirdPersonUi) EXPECT_FALSE(on(part));
    }
    // The end state needs checking only once, after the last row. The character must be kinematic,
    // frozen and parented to the seat so that it rides with the car instead of being moved by
    // physics.
    EXPECT_TRUE(characterBody->isKinematic);
    EXPECT_EQ(characterBody->constraints, engine::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(character->transform().parent(), &carControl->PlayerPositionSystem.Seat->transform());
    // This Rig belongs to the enter/exit script and is not the camera rig held in the fixture's
    // rig. It has to be on, with both hands targeting the car's points.
    EXPECT_TRUE(enterExit->Rig->enabled());
    EXPECT_EQ(enterExit->RightHand->target(), &carControl->IkTargetRight->transform());
    EXPECT_EQ(enterExit->LeftHand->target(), &carControl->IkTargetLeft->transform());
    // A stored 1 ends the first-time hint at the car, as the rows of EnterButtonAtTheCar show.
    EXPECT_EQ(Prefs::getInt("EnterFirstTime", 0), 1);
}

// The reverse trip from a seated start. The on-foot camera and interface return at 4 s, half a
// second before the controller is enabled and the character moves from the seat to the door pose.
TEST_F(HubCarTest, LeavingTimeline) {
    seat();
    ASSERT_TRUE(on(hub->ExitButton)) << "offered at rest in open world";
    const Moment moments[] = {
        // The press: the vehicle canvases go at once and the car is held.
        {"at 0", 0.0f, false, false, 10, false, false, true, false},
        // The delayed step: the on-foot interface is back before the character is freed.
        {"at 4", 4.0f, true, false, 10, false, false, true, false},
        {"at 4.49", 4.49f, true, false, 10, false, false, true, false},
        // Freed at the door pose.
        {"at 4.5", 4.5f, true, false, 10, false, true, false, true},
    };
    hub->ExitFromCar();
    float now = 0.0f;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        if (m.at > now) stepFor(m.at - now);
        now = m.at;
        EXPECT_EQ(on(hub->ThirdPersonCamera), m.onFootCamera);
        EXPECT_EQ(on(hub->shooterInventorey), m.onFootCamera);
        // The car's rig goes off in the same step that brings the on-foot camera on, so exactly
        // one of the two is active in each row.
        EXPECT_EQ(rig->gameObject().activeSelf(), !m.onFootCamera);
        EXPECT_EQ(on(hub->jeepInput), m.vehicleCanvases);
        EXPECT_EQ(on(hub->uiJeep), m.vehicleCanvases);
        EXPECT_EQ(hub->CharacUICanvas->enabled(), m.onFootCamera);
        EXPECT_EQ(carBody->constraints, m.carConstraints);
        EXPECT_EQ(enterExit->driving, m.seated);
        EXPECT_EQ(controller->enabled(), m.controllerOn);
        expectNear(characterPosition(), m.atSeat ? seatPosition() : doorPosition(), "character");
        EXPECT_EQ(on(hub->EnterButton), m.enterButton);
        EXPECT_EQ(on(hub->ExitButton), !m.controllerOn) << "it stays until the character is out";
        EXPECT_FALSE(on(hub->ExitCarText));
        for (const auto& part : hub->ThirdPersonUi) EXPECT_EQ(on(part), m.onFootCamera);
    }
    // Everything the seat imposed has to be undone: no parent, gravity and collisions on, and only
    // rotation frozen. A leftover parent would drag the character along with the car.
    EXPECT_EQ(character->transform().parent(), nullptr);
    EXPECT_FALSE(characterBody->isKinematic);
    EXPECT_TRUE(characterBody->useGravity);
    EXPECT_TRUE(characterBody->detectCollisions);
    EXPECT_EQ(characterBody->constraints, engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(enterExit->Rig->enabled());
    EXPECT_EQ(Prefs::getInt("ExitFirstTime", 0), 1);
}

// The hub forces the follow camera during each transition and restores the player's pick
// afterwards. The rows form one continuous run: each checks at 3.9 s, before the delayed step, and
// again 1 s later at 4.9 s, when the get-in or get-out is over.
TEST_F(HubCarTest, TheChosenCarCameraSurvivesLeavingAndEntering) {
    seat();
    rig->setCurrentCameraIndex(1);  // the player picks the orbital camera while driving
    ASSERT_EQ(shownCamera(), "FreeLookCamera");
    const struct {
        const char* name;
        // Null means no press: the row continues from the previous one and only lets more time
        // pass.
        void (GameManager::*press)();
        float after;
        const char* shown;
    } rows[] = {
        {"leaving: the follow camera while the character stands up", &GameManager::ExitFromCar, 3.9f, "FollowCamera"},
        {"leaving: the choice is back (under the switched-off rig)", nullptr, 1.0f, "FreeLookCamera"},
        {"entering: the follow camera while the character sits down", &GameManager::EnterInCar, 3.9f, "FollowCamera"},
        {"entering: the choice is back", nullptr, 1.0f, "FreeLookCamera"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.press) std::invoke(row.press, hub);
        stepFor(row.after);
        EXPECT_EQ(shownCamera(), row.shown);
        // The saved index must stay 1 even while the follow camera is shown; it is the only record
        // of what to restore.
        EXPECT_EQ(hub->cameraIndex, 1);
    }
    EXPECT_EQ(rig->currentCameraIndex(), 1);
}

// The enter button stays visible until the character is seated, so a repeated press is possible.
// Each row presses again at a different stage and checks that the first entry finishes
// undisturbed.
TEST_F(HubCarTest, ASecondEnterPressWhileEnteringOrSeatedIsIgnored) {
    rig->setCurrentCameraIndex(2);  // the interior camera, chosen on an earlier drive
    const struct {
        const char* name;
        float secondPressAt;  // s after the first
    } rows[] = {
        {"during the door animation", 2.0f},
        {"after the delayed step, before the seat", 4.2f},
        {"seated", 6.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        hub->EnterInCar();
        stepFor(row.secondPressAt);
        hub->EnterInCar();
        // Long enough for anything a repeat might schedule: a second press at 6 s would have its
        // delayed step at 10 s, and this runs to 16 s.
        stepFor(10.0f);
        EXPECT_TRUE(enterExit->driving);
        // A repeat would have saved the forced follow camera and restored that.
        EXPECT_EQ(hub->cameraIndex, 2);
        EXPECT_EQ(shownCamera(), "InteriorCamera");
        // Gets the character out again, with 5 s covering the 4.5 s exit, so that the next row
        // starts on foot.
        hub->ExitFromCar();
        stepFor(5.0f);
    }
}

// Ignoring the repeat matters because a second delayed step or get-out would act on a character
// who is already free.
TEST_F(HubCarTest, ASecondExitPressWhileLeavingIsIgnored) {
    const float rows[] = {2.0f, 4.2f};  // s after the first press: the door animation; after the delayed step
    for (float secondPressAt : rows) {
        SCOPED_TRACE(secondPressAt);
        seat();
        hub->ExitFromCar();
        stepFor(secondPressAt);
        hub->ExitFromCar();
        // Brings every row to 4.6 s after the first press: 2.0 + 2.6 or 4.2 + 0.4.
        stepFor(4.6f - secondPressAt);  // past the first delayed step and the get-out
        ASSERT_TRUE(controller->enabled());
        // A second delayed step would switch the on-foot camera on again.
        hub->ThirdPersonCamera->setActive(false);
        // A repeat at 2.0 s would run its delayed step at 6.0 s, one at 4.2 s at 8.2 s. Both fall
        // inside this wait, which ends at 14.6 s, so the camera switched off above would come back
        // on.
        stepFor(10.0f);
        EXPECT_FALSE(on(hub->ThirdPersonCamera)) << "the delayed step ran twice";
        EXPECT_EQ(character->transform().parent(), nullptr) << "a second get-out seated the character again";
        // Undoes the probe before the next row seats the character again.
        hub->ThirdPersonCamera->setActive(true);
    }
}

// One continuous drive in which each row starts from the offset the previous one left, so the rows
// cannot be reordered. The ease outside takes 1.5 s: at 0.75 s the offset is midway between start
// and wide, and after another 0.75 s it is wide.
TEST_F(HubCarTest, FollowOffsets) {
    const float margin = 2 * kFrame;  // an ease started by a delayed step begins a frame late
    const struct {
        const char* name;
        bool inHouse;
        void (GameManager::*press)();
        // Time since the previous row, not since the press. The third row ends at 0.75 + 0.75 +
        // 4.0 = 5.5 s plus the margin, which is the 4 s delayed step followed by a 1.5 s ease.
        float after;
        glm::vec3 offset;
    } rows[] = {
        {"entering outside: halfway out", false, &GameManager::EnterInCar, 0.75f, (kStartOffset + kWide) * 0.5f},
        {"entering outside: wide", false, nullptr, 0.75f, kWide},
        {"seated outside: eased in", false, nullptr, 4.0f + margin, kDrive},
        {"leaving: wide", false, &GameManager::ExitFromCar, 1.5f, kWide},
        {"on foot again: reset at once", false, nullptr, 3.0f + margin, kDrive},
        {"entering in the house: at once", true, &GameManager::EnterInCar, 0.0f, kHouseSide},
        {"seated in the house: close behind", true, nullptr, 4.5f + margin, kHouse},
        {"driving out of the house", false, &GameManager::HandleCharSitCamPosOutHouse, 1.5f, kDrive},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Must come before the press, since the offset taken at the press depends on whether the
        // hub believes the car is in the house.
        if (row.inHouse) hub->HandleCharSitCamPosInHouse();
        if (row.press) std::invoke(row.press, hub);
        // No frame is run for a zero, so the house row proves that the offset is set inside
        // EnterInCar itself, without an ease.
        if (row.after > 0.0f) stepFor(row.after);
        expectNear(offset(), row.offset, "follow offset");
    }
    // Driving out has to clear the flag that the house rows set; otherwise the next entry would
    // use the house offsets.
    EXPECT_FALSE(hub->isInHouseTrigger);
}

// No frame is stepped between the call and the checks, so a zero duration must finish inside
// StartOffsetChange and not wait for an update. The listener is confirmed off first, so its being
// on can only come from the call.
TEST_F(HubCarTest, AnEaseOfNoDurationSetsTheOffsetAndTheListenerAtOnce) {
    auto* listener = follow->getComponent<engine::AudioListener>();
    ASSERT_FALSE(listener->enabled());
    hub->StartOffsetChange(kDrive, 0.0f);
    expectNear(offset(), kDrive, "follow offset");
    EXPECT_TRUE(listener->enabled());
}

// Both the camera ease and the delayed steps must run on scaled time. The pause falls at 1 s, in
// the middle of the 1.5 s ease, so an offset that ignored the time scale would visibly move on.
TEST_F(HubCarTest, WhilePausedNothingMoves) {
    hub->EnterInCar();
    stepFor(1.0f);
    runtime.time().setTimeScale(0.0f);
    step();  // the ease writes the time it had reached
    const glm::vec3 held = offset();
    stepFor(10.0f);
    expectNear(offset(), held, "follow offset");
    EXPECT_FALSE(on(hub->jeepInput));
    EXPECT_FALSE(enterExit->driving);
    runtime.time().setTimeScale(1.0f);
    // The 1 s before the pause plus 3.5 s makes the 4.5 s needed for the seat; the paused stretch
    // counts for nothing.
    stepFor(3.5f);
    EXPECT_TRUE(enterExit->driving);
}

// Each row takes one part away from a fresh scene; getting in and out still runs the rest.
struct MissingPart {
    // Also used as the googletest parameter name, which must be unique and free of spaces, unlike
    // the sentence labels in the other tables.
    const char* name;
    // A plain function pointer, so the row lambdas cannot capture; they reach the scene through
    // the fixture they are given.
    void (*remove)(CarSceneTest&);
};

class HubCarMissingPartTest : public CarSceneTest, public ::testing::WithParamInterface<MissingPart> {};

// Runs the full trip in and out, first in story mode and then in open world, on the same scene
// with the part gone. The vehicle input serves as the witness: it must still come on at the
// delayed step and go off again.
TEST_P(HubCarMissingPartTest, IsSkipped) {
    GetParam().remove(*this);
    step();
    for (Modes mode : {Modes::StoryMode, Modes::OpenWorldMode}) {
        SCOPED_TRACE(mode == Modes::StoryMode ? "story" : "open world");
        ModeSelection::Modes = mode;
        hub->EnterInCar();
        stepFor(4.5f);
        EXPECT_TRUE(on(hub->jeepInput)) << "the rest of the delayed step still runs";
        hub->ExitFromCar();
        stepFor(4.5f);
        EXPECT_FALSE(on(hub->jeepInput));
    }
    // Skipping a part has to be quiet as well: a single logged error in either mode fails the row.
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Error, ""), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HubCarMissingPartTest,
    ::testing::Values(MissingPart{"NoCharacter", [](CarSceneTest& t) { t.hub->EnterScript = nullptr; }},
                      MissingPart{"NoCameraRig", [](CarSceneTest& t) { GameObject::destroy(&t.rig->gameObject()); }},
                      MissingPart{"NoFollowCamera",
                                  [](CarSceneTest& t) { t.car->getComponent<Player_Script>()->Mycamera = nullptr; }},
                      MissingPart{"NoCar",
                                  [](CarSceneTest& t) {
                                      // The hub holds the car and its body as two separate
                                      // references, so both are cleared to stand for a scene
                                      // without a car.
                                      t.hub->_selectedCar = nullptr;
                                      t.hub->_selectedCarRigidbody = nullptr;
                                  }},
                      MissingPart{"NoStoryTemplate", [](CarSceneTest& t) { t.hub->MissionsVarRef = nullptr; }},
                      MissingPart{"NoOnFootInterface",
                                  [](CarSceneTest& t) {
                                      t.hub->ThirdPersonCamera = nullptr;
                                      t.hub->ThirdPersonUi.clear();
                                      t.hub->CharacUICanvas = nullptr;
                                  }},
                      MissingPart{"NoIndicator",
                                  [](CarSceneTest& t) {
                                      t.hub->Indicator = nullptr;
                                      t.hub->IndicatorCar = nullptr;
                                  }}),
    [](const ::testing::TestParamInfo<MissingPart>& info) { return std::string(info.param.name); });

// The enter button offered when the character reaches the car.
TEST_F(HubCarTest, EnterButtonAtTheCar) {
    const struct {
        const char* name;
        Modes mode;
        // Zero-based, so the rows named mission 3 use index 2.
        int mission;
        int phoneDone;  // "IsPhoneFistTime"
        int entered;    // "EnterFirstTime"
        // Expected separately because the two have different conditions. In story mode both need
        // the first call done, but the button is then withheld in mission 3 and the hint after a
        // first entry, so mission 3 can show a hint with no button.
        bool button, hint;
    } rows[] = {
        {"open world: always", Modes::OpenWorldMode, 0, 0, 0, true, false},
        {"story, before the first call: nothing", Modes::StoryMode, 0, 0, 0, false, false},
        {"story, first time at the car: with the hint", Modes::StoryMode, 0, 1, 0, true, true},
        {"story, entered before: no hint", Modes::StoryMode, 1, 1, 1, true, false},
        {"story mission 3: no button, the hint still", Modes::StoryMode, 2, 1, 0, false, true},
        {"story mission 3, entered before: nothing", Modes::StoryMode, 2, 1, 1, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ModeSelection::Modes = row.mode;
        PrefManager::MissionIndex = row.mission;
        Prefs::setInt("IsPhoneFistTime", row.phoneDone);
        Prefs::setInt("EnterFirstTime", row.entered);
        // All rows share one scene, so everything is hidden first; an object found on was then
        // switched on by this row's call.
        for (const auto& o : {hub->EnterButton, hub->EnterInCarText, hub->EnterInCarGlow}) o->setActive(false);
        car->getComponent<Player_Script>()->ActiveCarInButton();
        EXPECT_EQ(on(hub->EnterButton), row.button);
        EXPECT_EQ(on(hub->EnterInCarText), row.hint);
        EXPECT_EQ(on(hub->EnterInCarGlow), row.hint);
        // Forced on so that the hiding check means something in the rows that never offered the
        // button.
        hub->EnterButton->setActive(true);
        car->getComponent<Player_Script>()->DectiveCarInButton();
        EXPECT_FALSE(on(hub->EnterButton));
    }
}

// Calls the guidance directly for each story stage. In mission 1 the stone area opens with
// MudStuck at 1 and DriveType at 1, or with MudStuck at 2 whatever DriveType is; MudStuck 1 with
// DriveType 0 is not enough.
TEST_F(HubCarTest, InCarGuidanceInStoryMode) {
    const struct {
        const char* name;
        int mission;
        int mudStuck, driveType;
        bool inHouse;
        // carTarget means that the marker on the car is taken away, so IndicatorCar is expected
        // off where this is true.
        bool stoneArea, carTarget;
    } rows[] = {
        {"mission 1 before the mud: the car marker goes", 0, 0, 0, false, false, true},
        {"mission 1 before four-wheel drive", 0, 1, 0, false, false, true},
        {"mission 1 after four-wheel drive: the stone area", 0, 1, 1, false, true, true},
        {"mission 1 past the mud stages: the stone area", 0, 2, 0, false, true, true},
        {"mission 2 in the house: the mission's car target", 1, 1, 1, true, false, true},
        {"mission 2 outside: nothing changes", 1, 1, 1, false, false, false},
    };
    ModeSelection::Modes = Modes::StoryMode;
    GameObject& mission = GameObject::create("StoryMission2(Clone)");
    auto& root = mission.addComponent<HMissionManger>();
    root.IndicatorAtCarIn = child("IndicatorAtCarIn", mission);
    root.IndicatorAtCarIn->setActive(false);
    hub->MissionsVarRef = root;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PrefManager::MissionIndex = row.mission;
        Prefs::setInt("MudStuck", row.mudStuck);
        Prefs::setInt("DriveType", row.driveType);
        hub->isInHouseTrigger = row.inHouse;
        // Each object starts in the state opposite to the one the guidance may give it: the car
        // marker on, the other two off. Without this reset a row could pass on what an earlier row
        // left behind.
        hub->IndicatorCar->setActive(true);
        hub->StoneAreaShowCollider->setActive(false);
        root.IndicatorAtCarIn->setActive(false);
        hub->IndicatorHandlerInCarSit();
        EXPECT_EQ(on(hub->StoneAreaShowCollider), row.stoneArea);
        EXPECT_EQ(on(hub->IndicatorCar), !row.carTarget);
        // The house flag can stand in for a column of its own because the only row that sets it is
        // the mission 2 one, where the mission's target must appear.
        EXPECT_EQ(on(root.IndicatorAtCarIn), row.inHouse);
    }
}

// The hints go at the press, before any frame has run, and the general indicator is back by the
// time the character is seated. Clearing the hints later than the guidance would wipe out what it
// had just shown.
TEST_F(HubCarTest, EnteringInStoryModeClearsTheCarHintsBeforeTheMud) {
    ModeSelection::Modes = Modes::StoryMode;
    GameObject& mission = GameObject::create("StoryMission1(Clone)");
    auto& root = mission.addComponent<HMissionManger>();
    root.CarPartcile = child("CarPartcile", mission);
    hub->MissionsVarRef = root;
    hub->EnterInCar();
    EXPECT_FALSE(on(root.CarPartcile));
    for (const auto& o : {hub->EnterInCarText, hub->EnterInCarGlow, hub->Indicator, hub->IndicatorCar}) EXPECT_FALSE(on(o));
    stepFor(4.5f);
    EXPECT_TRUE(on(hub->Indicator)) << "the in-car guidance shows the indicator again";
}

TEST_F(HubCarTest, EnteringBeforeTheMudArmsTheMudTriggerAtThePress) {
    const struct {
        const char* name;
        int mission;
        bool stageScript, mudTrigger;  // what the mission's template brings
        bool armed;
        // New warnings expected from this row alone, not the running total in the log.
        std::size_t warnings;
    } rows[] = {
        {"mission 1 as built: armed at once", 0, true, true, true, 0},
        {"mission 1's script without its mud trigger: said once, nothing armed", 0, true, false, false, 1},
        {"mission 1 without its stage script: said once", 0, false, false, false, 1},
        {"a later mission has no mud pit: nothing to say", 2, false, false, false, 0},
    };
    ModeSelection::Modes = Modes::StoryMode;
    Prefs::setInt("MudStuck", 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PrefManager::MissionIndex = row.mission;
        // Drops the previous row's stage script, so a row without one really has none.
        hub->StoryMission1 = nullptr;
        GameObject& pit = GameObject::create("MudStuckCollider");
        pit.setActive(false);
        if (row.stageScript) {
            auto& stages = GameObject::create("Stages").addComponent<StoneAreaMission>();
            if (row.mudTrigger) stages.MudStuckCollider = pit;
            hub->StoryMission1 = stages;
        }
        // The log keeps growing across rows, so the count is taken before and subtracted. The
        // third row, for instance, goes from 1 to 2 and counts as one warning.
        const std::size_t before = runtime.log().count(engine::LogLevel::Warning, "the mud pit is not armed");
        hub->TutObjectsSittingCar();
        EXPECT_EQ(pit.activeSelf(), row.armed);
        EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "the mud pit is not armed") - before, row.warnings);
        EXPECT_EQ(Prefs::getInt("EnterFirstTime", 0), 1) << "the rest of the step runs";
    }
}

// With MudStuck at 1 that stage is already reached, so the trigger must stay off although the
// mission has one. The whole 4.5 s entry is run, so the delayed step and the seating are covered
// as well as the press.
TEST_F(HubCarTest, EnteringAfterTheMudLeavesTheMudTriggerOff) {
    ModeSelection::Modes = Modes::StoryMode;
    PrefManager::MissionIndex = 0;
    Prefs::setInt("MudStuck", 1);
    GameObject& pit = GameObject::create("MudStuckCollider");
    pit.setActive(false);
    auto& stages = GameObject::create("Stages").addComponent<StoneAreaMission>();
    stages.MudStuckCollider = pit;
    hub->StoryMission1 = stages;
    hub->EnterInCar();
    stepFor(4.5f);
    EXPECT_FALSE(pit.activeSelf());
}

}  // namespace
}  // namespace cartest
