// Story mission 2 in the real gameplay scene: its stage chain on the runtime's clock, the slowed
// crash with a pause inside it, the towed jeep behind the car, and stages raised out of turn.

#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "game/control/player_script.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/pref_manager.h"
#include "game/core/scene_refs.h"
#include "game/hub/hub_lookups.h"
#include "game/hub/wind_mil_rotation.h"
#include "game/story/toe_area_mission.h"
#include "packages/vcam/virtual_camera.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/trailer_hitch.h"
#include "packages/vehicle/vehicle_controller.h"
#include "tests/game/hub/gameplay_scene_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using scenetest::shown;

// The tests compare the whole constraint value with ==, so a body with a further axis frozen, or
// with just one of the two, fails as well.
constexpr int kHeld = 10;  // position X and Z frozen

// Helpers that bring the mission to a given stage. They return void because a gtest ASSERT can
// only leave a void function, and they assert the state they reach, so a broken stage shows up
// there rather than in later waits.
class MissionTwoTest : public scenetest::GameplaySceneTest {
protected:
    // Borrowed from the hub of the scene now loaded. Each play() loads a new scene and sets it
    // again, so don't keep a copy across play().
    ToeAreaMission* stages = nullptr;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        play();
    }
    // Builds the mission afresh (again for each row of a table).
    void play() {
        // The time scale is static and the crash sets it to 0.5. Without the reset, a run that
        // ended inside the crash would leave the next one at half speed and every wait below would
        // be off.
        Time::setTimeScale(1.0f);
        // The index counts from 0: 1 is the mission whose events begin with Mission_2. It is set
        // before the load, which builds the mission.
        PrefManager::MissionIndex = 1;
        loadGameplay(ModeSelection::GameModes::StoryMode);
        stages = hub->StoryMission2.get();
        ASSERT_NE(stages, nullptr) << "the mission's stage script did not register";
    }

    void seat() {
        hub->EnterInCar();
        runtime.stepFor(5.0f);
        ASSERT_TRUE(hub->EnterScript->driving);
    }
    // Puts an object in a stage trigger, as if it had driven or walked in.
    void moveInto(GameObject& mover, const engine::Ref<GameObject>& trigger) {
        // A trigger that is still off means the chain has not come this far. The message tests the
        // reference too, so a null trigger is reported and not dereferenced.
        ASSERT_TRUE(shown(trigger)) << (trigger ? trigger->name : std::string("a missing trigger")) << " is not on";
        const glm::vec3 at = trigger->transform().position();
        // Only x and z come from the trigger. The mover keeps its own height, so it is neither
        // sunk into the ground nor left hanging at the trigger's centre.
        mover.transform().setPosition({at.x, mover.transform().position().y, at.z});
        // Gives physics time to report the contact. This 0.1 s counts towards the stage's clock: a
        // wait of 0.85 s after moveInto ends about 0.95 s into the stage.
        runtime.stepFor(0.1f);
    }
    GameObject& car() { return *hub->_selectedCar; }
    GameObject& character() { return hub->Character->gameObject(); }
    // Looked up on each call, so it follows the car of the scene loaded last.
    pkg::vehicle::TrailerHitch* hitch() { return car().getComponentInChildren<pkg::vehicle::TrailerHitch>(true); }
    engine::RigidBody* jeepBody() { return stages->ConfiguredJeep->getComponent<engine::RigidBody>(); }
    std::string objective() const { return hub->ObjText ? hub->ObjText->text : std::string(); }
    // The mission's own events in the order they were logged. Tests compare the whole list, so a
    // repeated, missing or swapped event fails.
    std::vector<std::string> missionEvents() const {
        std::vector<std::string> mine;
        for (const auto& e : pkg::analytics::Analytics::events()) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // starts-with test.
            if (e.rfind("Mission_2", 0) == 0) mine.push_back(e);
        }
        return mine;
    }
    // From the walk objective to the crash.
    void startTheCrash() {
        seat();
        moveInto(car(), stages->passengerOutPoint);
        // With moveInto's 0.1 s this is 5.7 s after the stop: the exit comes at 1 s, the walk
        // trigger at 5 s, and the character is free of the door at 5.5 s.
        runtime.stepFor(5.6f);
        ASSERT_TRUE(shown(stages->JeepFallCollider));
        moveInto(character(), stages->JeepFallCollider);
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.5f);
    }
    // Driven into the tow area in camera `camera`: the jeep hitched and the black screen gone.
    void hitchTheJeep(int camera = 0) {
        seat();
        hub::cameraRig(hub->_selectedCar)->setCurrentCameraIndex(camera);
        // Switches the tow area on directly, without playing the bridge and crash stages; moveInto
        // refuses a trigger that is off.
        stages->ActiveIndicatorForceIn();  // the jeep lies below the bridge
        moveInto(car(), stages->TorAreaCollider);
        // About 4.3 s into the stage: the jeep is hitched at 3.2 s and the black screen goes about
        // a second later.
        runtime.stepFor(4.2f);
        ASSERT_TRUE(hitch()->isAttached());
        ASSERT_FALSE(shown(hub->FadeInPanel));
    }
    // Negative is behind the car, so a smaller value means a camera further back.
    float followOffsetZ() {
        return hub::carScript(hub->_selectedCar)->Mycamera->orbital.followOffset.z;
    }
};

TEST_F(MissionTwoTest, StagesFollowOneAnotherOnTheClockToTheResultScreen) {
    // The terrain's own bridge makes way for the mission's 5 s after the start.
    ASSERT_TRUE(hub->TerrainObjRef && hub->TerrainObjRef->Bridge);
    EXPECT_TRUE(shown(hub->TerrainObjRef->Bridge));
    runtime.stepFor(3.5f);
    EXPECT_FALSE(shown(hub->TerrainObjRef->Bridge));
    seat();

    moveInto(car(), stages->passengerOutPoint);
    EXPECT_FALSE(shown(stages->passengerOutPoint));
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, kHeld);
    EXPECT_NEAR(car().transform().position().x, stages->passengerOutPoint->transform().position().x, 0.05f);
    // 0.95 s into the stage, just short of the exit at 1 s; the next 0.1 s crosses it.
    runtime.stepFor(0.85f);
    EXPECT_TRUE(hub->EnterScript->driving) << "out before the second was up";
    runtime.stepFor(0.1f);
    EXPECT_FALSE(hub->EnterScript->driving) << "nobody pressed exit: the stage does";
    runtime.stepFor(3.9f);
    EXPECT_FALSE(shown(stages->JeepFallCollider));
    runtime.stepFor(0.1f);
    EXPECT_TRUE(shown(stages->JeepFallCollider));
    EXPECT_EQ(objective(), "WALK NEAR YOUR FRIEND");
    runtime.stepFor(0.6f);  // the character is free of the door 4.5 s after the exit

    moveInto(character(), stages->JeepFallCollider);
    EXPECT_TRUE(shown(stages->JeepFallFromBridgeTimeLine));
    EXPECT_FALSE(shown(character()));
    EXPECT_FALSE(shown(stages->Bridge));
    runtime.stepFor(7.3f);  // 3.57 s of game time at half speed
    EXPECT_FALSE(shown(stages->JeepFallFromBridgeTimeLine));
    EXPECT_TRUE(shown(character()));
    EXPECT_TRUE(shown(stages->Bridge));
    EXPECT_TRUE(std::none_of(stages->WoodsBrigde.begin(), stages->WoodsBrigde.end(), [](const auto& p) { return shown(p); }));
    EXPECT_TRUE(shown(stages->WoodsFallen));
    EXPECT_TRUE(shown(stages->ConfiguredJeep));
    EXPECT_EQ(jeepBody()->constraints, kHeld);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(objective(), "GET BACK TO YOUR CAR. FIND THE WAY TO GO DOWNHILL AND TOW YOUR FRIEND'S CAR.");

    moveInto(character(), stages->PassengerInCar);
    EXPECT_FALSE(shown(stages->PassengerInCar));
    runtime.stepFor(3.85f);
    EXPECT_FALSE(shown(stages->TorAreaCollider));
    runtime.stepFor(0.1f);
    EXPECT_TRUE(shown(stages->TorAreaCollider));
    runtime.stepFor(1.0f);
    // Nothing here calls EnterInCar: reaching PassengerInCar is enough for the stage to seat the
    // driver.
    ASSERT_TRUE(hub->EnterScript->driving);

    moveInto(car(), stages->TorAreaCollider);
    EXPECT_TRUE(shown(hub->FadeInPanel));
    // Forces do not move a kinematic body, so car and jeep stay where they are put until the hitch
    // is made. Both must be dynamic again afterwards, or the car could not pull the jeep.
    EXPECT_TRUE(hub->_selectedCarRigidbody->isKinematic);
    EXPECT_FALSE(shown(stages->TorAreaCollider));
    runtime.stepFor(1.45f);
    EXPECT_TRUE(jeepBody()->isKinematic);
    runtime.stepFor(0.7f);  // placed at 2.2 s, hitched a second later
    EXPECT_FALSE(hitch()->isAttached());
    runtime.stepFor(1.0f);
    EXPECT_TRUE(hitch()->isAttached());
    EXPECT_FALSE(hub->_selectedCarRigidbody->isKinematic);
    EXPECT_FALSE(jeepBody()->isKinematic);
    EXPECT_EQ(jeepBody()->constraints, 0);
    EXPECT_TRUE(shown(stages->ArrowsSecondHalf));
    EXPECT_FALSE(shown(stages->ArrowsFirstHalf));
    EXPECT_TRUE(shown(hub->FadeInPanel));
    runtime.stepFor(1.0f);
    EXPECT_FALSE(shown(hub->FadeInPanel));
    EXPECT_TRUE(shown(stages->MissionEndPoint));
    EXPECT_EQ(objective(), "DROP YOUR FRIEND'S CAR OFF AT THE GARAGE FOR REPAIR.");

    moveInto(car(), stages->MissionEndPoint);
    EXPECT_FALSE(hitch()->isAttached());
    EXPECT_FALSE(shown(stages->ConfiguredJeep));
    EXPECT_TRUE(shown(stages->MissionEndTimeLine));
    EXPECT_EQ(hub->vehicle->steering.maxSteerAngle, 0.0f);
    runtime.stepFor(5.8f);
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, kHeld) << "held until the hub's end sequence";
    runtime.stepFor(0.3f);
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 0);
    EXPECT_TRUE(shown(stages->AfterTimeLineObject));
    runtime.stepFor(4.0f);
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
    EXPECT_EQ(hub->vehicle->steering.maxSteerAngle, 0.0f) << "steering stays off to the end";
    EXPECT_EQ(Prefs::getInt("StoryModeMission", 0), 2);
    EXPECT_EQ(missionEvents(), (std::vector<std::string>{"Mission_2_Bridge", "Mission_2_CarToe", "Mission_2_Completed"}));
}

TEST_F(MissionTwoTest, CrashRunsAtHalfSpeedAndAPauseInsideItLeavesNormalSpeed) {
    // The second row: 2 s at half speed use up 1 s of the 3.57 s, and the resume sets normal
    // speed, so the remaining 2.57 s of game time take 2.57 real seconds. At half speed they would
    // take 5.14 s and miss the window checked below.
    struct Row {
        const char* what;
        float pauseAfter;  // real s into the crash; < 0: no pause
        float dueAfter;    // real s from the crash (or the resume) to the follow-up
    } rows[] = {
        {"no pause: 3.57 s of game time is 7.14 s", -1.0f, 7.14f},
        {"paused after 2 s (1 s of game time): the rest at normal speed", 2.0f, 2.57f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The stages run one way, so each row needs a mission that has not been played.
        play();
        startTheCrash();
        if (row.pauseAfter >= 0.0f) {
            runtime.stepFor(row.pauseAfter);
            hub->PausePanelMet();
            runtime.stepFor(5.0f);
            EXPECT_TRUE(shown(stages->JeepFallFromBridgeTimeLine)) << "the pause stops the crash's clock";
            hub->ResumePanelMet();
            EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        }
        // The follow-up must fall within 0.1 s either side of dueAfter: for 2.57 the timeline
        // still shows at 2.47 s and is gone at 2.67 s.
        runtime.stepFor(row.dueAfter - 0.1f);
        EXPECT_TRUE(shown(stages->JeepFallFromBridgeTimeLine));
        runtime.stepFor(0.2f);
        EXPECT_FALSE(shown(stages->JeepFallFromBridgeTimeLine));
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(MissionTwoTest, StopRaisedWhileOnFootPressesNoExitAndTheChainGoesOn) {
    ASSERT_FALSE(hub->EnterScript->driving);
    const glm::vec3 before = character().transform().position();
    // Raised by hand because the character has not been seated. The wait runs past the 1 s mark
    // where a driver would be put out.
    stages->HandleCharOutPoint();
    runtime.stepFor(1.1f);
    EXPECT_FALSE(hub->EnterScript->gettingOut()) << "an exit played on a car nobody sits in";
    EXPECT_LT(glm::distance(character().transform().position(), before), 0.5f);
    EXPECT_FALSE(shown(stages->passengerOutPoint));
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, kHeld);
    runtime.stepFor(4.0f);
    EXPECT_TRUE(shown(stages->JeepFallCollider));
    EXPECT_EQ(objective(), "WALK NEAR YOUR FRIEND");
}

TEST_F(MissionTwoTest, TowedJeepFollowsSwingsAndStopsWithTheCar) {
    hitchTheJeep();
    // Entering this trigger unhitches the jeep and hides it, which would end the tow halfway
    // through the drive.
    setActive(stages->MissionEndPoint, false);  // the road ahead is clear of the garage
    pkg::vehicle::VehicleController& v = *hub->vehicle;
    auto* trailer = stages->ConfiguredJeep->getComponent<pkg::vehicle::Trailer>();
    const glm::vec3 start = stages->ConfiguredJeep->transform().position();
    v.input.takeInputFromProviders = false;
    // Distance between the two halves of the coupling, measured afresh on each call; near 0 while
    // the joint holds.
    auto gap = [&] { return glm::distance(hitch()->worldPoint(), trailer->worldCouplingPoint()); };

    v.input.throttle = 1.0f;
    runtime.stepFor(6.0f);
    EXPECT_GT(glm::distance(stages->ConfiguredJeep->transform().position(), start), 15.0f) << "the jeep stayed behind";
    EXPECT_LT(gap(), 0.3f);

    // A turn: the jeep's heading swings after the car's, lagging behind it.
    auto heading = [](const GameObject& go) {
        // Angle about the vertical axis in radians: 0 facing +z, about 1.57 facing +x.
        const glm::vec3 f = go.transform().forward();
        return std::atan2(f.x, f.z);
    };
    const float carBefore = heading(car()), jeepBefore = heading(*stages->ConfiguredJeep);
    v.input.throttle = 0.5f;
    v.input.steering = 1.0f;
    runtime.stepFor(2.0f);
    // Wraps the difference into -pi to pi. A turn from 3.0 to -3.0 crosses the seam and gives
    // -6.0, which becomes about 0.28 instead of nearly a full circle.
    const float carTurn = std::remainder(heading(car()) - carBefore, 6.2831853f);
    const float jeepTurn = std::remainder(heading(*stages->ConfiguredJeep) - jeepBefore, 6.2831853f);
    EXPECT_GT(std::abs(carTurn), 0.3f);
    EXPECT_GT(std::abs(jeepTurn), 0.1f) << "the jeep did not swing";
    EXPECT_LT(std::abs(jeepTurn), std::abs(carTurn)) << "the jeep turned ahead of the car";
    // The product is positive only when both turns have the same sign.
    EXPECT_GT(jeepTurn * carTurn, 0.0f) << "the jeep swung the other way";

    // The car's brakes hold both: no ramming through the hitch.
    v.input.steering = 0.0f;
    v.input.throttle = 0.0f;
    v.input.brake = 1.0f;
    runtime.stepFor(2.5f);
    v.input.brake = 0.0f;  // held at the brake the car would back off: the parking brake holds it
    runtime.stepFor(1.5f);
    EXPECT_LT(glm::length(jeepBody()->velocity()), 0.3f);
    EXPECT_LT(gap(), 0.3f);
}

// All rows read the same follow camera, whichever view is chosen. Hitching moves its offset from
// -7.15 to -9.18 in view 0; in the other views it must stay at -7.15.
TEST_F(MissionTwoTest, HitchDrawsTheFollowCameraBackOnlyInTheFollowView) {
    const struct {
        int camera;
        bool drawnBack;
    } rows[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.camera);
        play();
        hitchTheJeep(row.camera);
        runtime.stepFor(2.1f);  // the 2 s ease
        if (row.drawnBack) {
            EXPECT_NEAR(followOffsetZ(), -9.18f, 0.01f);
        } else {
            EXPECT_NEAR(followOffsetZ(), -7.15f, 0.01f) << "not the driving view";
        }
    }
}

// No time is stepped after the call, so the panel must appear within it. The skipped stages log
// nothing, which leaves the completion event alone in the list.
TEST_F(MissionTwoTest, MissionEndFunShowsTheResultAtOnceFromAnyStage) {
    stages->MissionEndFun();
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
    EXPECT_EQ(missionEvents(), std::vector<std::string>{"Mission_2_Completed"});
}

}  // namespace
