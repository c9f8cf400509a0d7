// The hub's steps of story missions 1 and 2 and the mud on the car, in the game's own gameplay
// scene with stand-ins for the missions' stage objects.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/media/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "game/core/pref_manager.h"
#include "game/story/rock_pull_script.h"
#include "game/story/stone_area_mission.h"
#include "game/story/toe_area_mission.h"
#include "packages/analytics/analytics.h"
#include "packages/vehicle/vehicle_controller.h"

#include <algorithm>
#include <string>

namespace {

using engine::GameObject;
using Modes = ModeSelection::GameModes;
using pkg::analytics::Analytics;
using scenetest::shown;

using scenetest::eventCount;

// Each test picks a mission with loadStory, adds stage objects if it needs them, calls one hub
// method directly, then steps the runtime and reads what the hub changed. Time moves only through
// the runtime, so the tests can look just before and just after a moment.
class HubStorySteps : public scenetest::GameplaySceneTest {
protected:
    // Borrowed from the hub's selected car and null until loadStory has run. Every load sets it
    // again, since a pointer kept from an earlier scene would dangle.
    engine::RigidBody* body = nullptr;

    // The mission counts from 0, so 0 plays story mission 1. The index goes in before the scene
    // loads, so that the hub starts up with it. The ASSERT leaves only this helper, not the test
    // that called it.
    void loadStory(int mission) {
        PrefManager::MissionIndex = mission;
        loadGameplay(Modes::StoryMode);
        body = hub->_selectedCarRigidbody.get();
        ASSERT_NE(body, nullptr);
        body->constraints = 0;  // the build holds the car until the first race press
    }
    // Objects start hidden, so a later shown() check proves that the hub switched them on. A test
    // that expects the hub to hide one must activate it first.
    engine::Ref<GameObject> stageObject(const char* name, glm::vec3 at = glm::vec3(0.0f)) {
        GameObject& go = GameObject::create(name);
        go.transform().setPosition(at);
        go.setActive(false);
        return go;
    }
    // Stand-ins for story mission 1's stage objects; its stage script hands them to the hub as
    // it starts.
    void standInMission1() {
        auto& stages = GameObject::create("StandInMission1").addComponent<StoneAreaMission>();
        stages.MudStuckCollider = stageObject("MudStuckCollider", {40, 0, 16});
        stages.FourWheelsColliderToStopCar = stageObject("FourWheelsColliderToStopCar");
        stages.StoneAreaShowCollider = stageObject("StoneAreaShowCollider", {100, 0, 16});
        stages.StoneAreaPullCollider = stageObject("StoneAreaPullCollider", {120, 0, 16});
        stages.StoneAreaViewTimeLine = stageObject("StoneAreaViewTimeLine");
        stages.PassengerDropPoint = stageObject("PassengerDropPoint", {130, 0, 60});
        stages.PassengerDropTimeLine = stageObject("PassengerDropTimeLine");
        stages.EndSceneObject = stageObject("EndSceneObject");
        // The fields must be filled before this frame, because the stage script starts in it and
        // passes them on. The check below confirms that the hub got this very component.
        runtime.step(1.0f / 60.0f);
        ASSERT_EQ(hub->StoryMission1.get(), &stages);
    }
    void putCarAt(glm::vec3 at, glm::vec3 velocity) {
        hub->_selectedCar->transform().setPosition(at);
        body->setVelocity(velocity);
    }
};

TEST_F(HubStorySteps, TheMudDragsACarThatPloughsThroughItAndLetsGoOfOneThatStands) {
    loadStory(1);
    struct Row {
        const char* what;
        glm::vec3 at;
        float speed;  // m/s along x
        float drag;
        bool particles;
    };
    // The mud pit lies at x 30..50, z 8..24; the east road beside it.
    const Row rows[] = {
        {"in the mud at 0.4f m/s (just above 0.4 as a double)", {40, 0, 16}, 0.4f, 2.0f, true},
        {"in the mud at the float below 0.4", {40, 0, 16}, 0.39999998f, 0.0f, false},
        {"in the mud at speed", {40, 0, 16}, 5.0f, 2.0f, true},
        {"on the road at speed", {40, 0, 0}, 5.0f, 0.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // 7 is neither of the expected drags, 0 and 2, so a match proves that the hub wrote the
        // value during this row.
        body->drag = 7.0f;
        putCarAt(row.at, {row.speed, 0.0f, 0.0f});
        runtime.stepFor(0.5f);  // to settle on its wheels
        // Settling lets the car roll on and change speed, so place and speed are set again. The
        // single short step then judges the row's own speed, which matters for the two rows that
        // lie a hair apart around 0.4.
        putCarAt(row.at, {row.speed, 0.0f, 0.0f});
        runtime.step(0.02f);
        EXPECT_FLOAT_EQ(body->drag, row.drag);
        bool playing = false;
        // Any one playing mud system counts as particles; entries without one are skipped.
        for (const auto& entry : hub->vehicle->surfaceParticles.entries()) {
            if (entry.MudPS && entry.MudPS->isPlaying()) playing = true;
        }
        EXPECT_EQ(playing, row.particles);
    }
    // In the air the car keeps the drag it left the ground with.
    putCarAt({40, 0, 16}, {5.0f, 0.0f, 0.0f});
    // The last row ended on the road with drag 0, so the car goes through the mud again to have
    // drag 2 before it is lifted.
    runtime.stepFor(0.5f);
    putCarAt({40, 0, 16}, {5.0f, 0.0f, 0.0f});
    runtime.step(0.02f);
    ASSERT_FLOAT_EQ(body->drag, 2.0f);
    putCarAt({40, 30, 16}, {5.0f, 0.0f, 0.0f});
    runtime.step(0.02f);
    // On the ground this speed would clear the drag, as the second row shows. Off the ground, drag
    // 2 must survive it.
    body->setVelocity(glm::vec3(0.0f));  // standing still, but in the air
    runtime.step(0.02f);
    EXPECT_FALSE(hub->vehicle->isGrounded());
    EXPECT_FLOAT_EQ(body->drag, 2.0f);
}

TEST_F(HubStorySteps, StuckInTheMudTheCarIsHeldWeakAndTheFirstTimeTheWinchLessonBegins) {
    loadStory(0);
    standInMission1();
    hub->StoryMission1->MudStuckCollider->setActive(true);
    hub->RaceBtnJeep->setActive(true);
    hub->MudStuck();
    EXPECT_EQ(body->constraints, 122);
    EXPECT_FLOAT_EQ(hub->vehicle->engine.maxPower, 100.0f);
    EXPECT_FALSE(hub->RaceBtnJeep->activeSelf());
    EXPECT_FALSE(shown(hub->StoryMission1->MudStuckCollider));
    EXPECT_EQ(eventCount("Mud"), 1u);

    // After a finished winch lesson only the hold and the weak engine remain.
    runtime.prefs().setInt("FirstTimeWinchCameraPos", 1);
    // Power, button and constraints are put back by hand, so the second call has to set the first
    // and last anew and visibly leave the button alone. The event count stays at 1 from the first
    // call.
    hub->vehicle->engine.maxPower = 150.0f;
    hub->RaceBtnJeep->setActive(true);
    body->constraints = 0;
    hub->MudStuck();
    EXPECT_EQ(body->constraints, 122);
    EXPECT_FLOAT_EQ(hub->vehicle->engine.maxPower, 100.0f);
    EXPECT_TRUE(hub->RaceBtnJeep->activeSelf());
    EXPECT_EQ(eventCount("Mud"), 1u);
}

TEST_F(HubStorySteps, SkippingTheFlyOverHidesItOnceAndFreesTheCar) {
    loadStory(0);
    standInMission1();
    hub->ShowStoneArea();
    EXPECT_TRUE(shown(hub->StoneAreaViewTimeLine));
    EXPECT_TRUE(shown(hub->skipButtonStoneArea));
    EXPECT_EQ(body->constraints, 90);
    const glm::vec3 car = hub->_selectedCar->transform().position();
    // The car has been moved to the spot of StoneAreaShowCollider, x 100 and z 16.
    EXPECT_FLOAT_EQ(car.x, 100.0f);
    EXPECT_FLOAT_EQ(car.z, 16.0f);
    runtime.stepFor(5.0f);
    tap(hub->skipButtonStoneArea);
    EXPECT_FALSE(shown(hub->StoneAreaViewTimeLine));
    EXPECT_TRUE(shown(hub->StoneAreaPullCollider));
    EXPECT_EQ(body->constraints, 0);
    // The cancelled hide must not run again when its 13 s come.
    hub->StoneAreaPullCollider->setActive(false);
    // 5 s before the tap and 10 s after it pass the 13 s mark. A hide still pending would show the
    // pull collider again, which is why it was switched off by hand just above.
    runtime.stepFor(10.0f);
    EXPECT_FALSE(shown(hub->StoneAreaPullCollider));
}

TEST_F(HubStorySteps, UnskippedTheFlyOverEndsAfterThirteenSeconds) {
    loadStory(0);
    standInMission1();
    hub->ShowStoneArea();
    runtime.stepFor(12.9f);
    EXPECT_TRUE(shown(hub->StoneAreaViewTimeLine));
    // 12.9 s and 13.1 s enclose the 13 s end, so a hide that comes early or late by more than a
    // tenth fails.
    runtime.stepFor(0.2f);
    EXPECT_FALSE(shown(hub->StoneAreaViewTimeLine));
    EXPECT_FALSE(shown(hub->skipButtonStoneArea));
}

TEST_F(HubStorySteps, AtTheRockTheCarIgnoresTheDriverForHalfASecond) {
    loadStory(0);
    standInMission1();
    hub->AttachHookToStoneToMoveTheStone();
    EXPECT_EQ(body->constraints, 122);
    EXPECT_EQ(hub->ObjText->text, "ATTACH THE WINCH TO THE STONE AND PULL IT.");
    EXPECT_FALSE(hub->vehicle->input.takeInputFromProviders);
    EXPECT_EQ(eventCount("Stone_Pull_Area"), 1u);
    runtime.stepFor(0.55f);
    EXPECT_TRUE(hub->vehicle->input.takeInputFromProviders);
    ASSERT_TRUE(hub->RockPull);
    EXPECT_TRUE(hub->RockPull->IsMouseDown) << "a tap on the rock now hooks it";
}

TEST_F(HubStorySteps, TheFirstMissionEndsOnTheResultScreenElevenPointTwoSecondsAfterTheDropOff) {
    loadStory(0);
    standInMission1();
    hub->ActiveDropScene();
    EXPECT_FLOAT_EQ(hub->vehicle->steering.maxSteerAngle, 0.0f);
    EXPECT_EQ(body->constraints, 122);
    runtime.stepFor(1.55f);
    EXPECT_TRUE(shown(hub->PassengerDropTimeLine));
    runtime.stepFor(6.0f);  // 7.55 s: the end scene, the car pushed on
    EXPECT_FALSE(shown(hub->PassengerDropTimeLine));
    EXPECT_TRUE(shown(hub->EndSceneObject));
    EXPECT_EQ(body->constraints, 0);
    runtime.stepFor(1.2f);  // 8.75 s: the fade
    EXPECT_TRUE(shown(hub->FadeInPanel));
    // The checks at 11.15 s and 11.25 s pin the result screen to 11.2 s. The steps add up, so
    // changing one shifts all later checks.
    runtime.stepFor(2.4f);  // 11.15 s
    EXPECT_FALSE(shown(hub->MissionCompleted_Panel));
    runtime.stepFor(0.1f);  // 11.25 s
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
    EXPECT_FALSE(shown(hub->FadeInPanel));
    EXPECT_EQ(eventCount("Mission_1_Completed"), 1u);
    EXPECT_EQ(runtime.prefs().getInt("StoryModeMission", 0), 1);
    // The push stopped with the panel: the held car slows down.
    const float speed = glm::length(body->velocity());
    runtime.stepFor(0.5f);
    // A push still at work would raise the speed over this half second; the 0.01 only allows for
    // rounding.
    EXPECT_LE(glm::length(body->velocity()), speed + 0.01f);
}

TEST_F(HubStorySteps, TheEndingsLogTheirMissionOrNone) {
    struct Row {
        int mission;
        const char* event;  // null: none
    };
    const Row rows[] = {{1, "Mission_2_Completed"}, {2, nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mission);
        // GoogleTest sets the fixture up once per test, so each row rebuilds the scene by hand.
        // Clearing the events keeps the first row's Mission_2_Completed out of the second row,
        // which expects none.
        TearDown();
        SetUp();
        Analytics::clearEvents();
        loadStory(row.mission);
        if (row.mission == 1) {
            auto& stages = GameObject::create("StandInMission2").addComponent<ToeAreaMission>();
            stages.MissionEndTimeLine = stageObject("MissionEndTimeLine");
            stages.MissionEndTimeLine->setActive(true);
            stages.AfterTimeLineObject = stageObject("AfterTimeLineObject");
            // Handed over directly, so no frame is needed for the stage script to start.
            hub->StoryMission2 = stages;
            hub->DeActivePassengerTimeLineMission2();
            runtime.stepFor(6.05f);
            EXPECT_FALSE(shown(stages.MissionEndTimeLine));
            EXPECT_TRUE(shown(stages.AfterTimeLineObject));
            // 6.05 s plus 3.75 s makes 9.8 s, the same total as in the test without a stage
            // script.
            runtime.stepFor(3.75f);
        } else {
            hub->ActiveMissionCompleted();
        }
        EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
        for (const char* name : {"Mission_1_Completed", "Mission_2_Completed"}) {
            // The && binds tighter than the ?:, so a null event gives 0 before a std::string could
            // be built from it.
            EXPECT_EQ(eventCount(name), row.event && std::string(row.event) == name ? 1u : 0u) << name;
        }
    }
}

TEST_F(HubStorySteps, TheSecondMissionEndsEvenWithoutItsStageScript) {
    loadStory(1);
    // Without the script there is no cut-scene to hide or show, yet the ending must keep its
    // timing, log its event and warn exactly once.
    hub->StoryMission2.reset();
    hub->DeActivePassengerTimeLineMission2();
    runtime.stepFor(9.8f);  // 6 s, then the push, the fade and the result
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
    EXPECT_EQ(eventCount("Mission_2_Completed"), 1u);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "runs without its cut-scene"), 1u);
}

}  // namespace
