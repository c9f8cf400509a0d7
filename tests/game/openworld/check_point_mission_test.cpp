// The open world's check-point missions in the game's own gameplay scene, started from their
// station as a player does: the countdown and its text, failure, completion and the result, and
// the station's loading over starts, leaves and restarts.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "game/openworld/open_world_mission.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "game/story/mission_complete_panel.h"
#include "packages/analytics/analytics.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/indicator/target_marker.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Modes = ModeSelection::GameModes;
using pkg::analytics::Analytics;
using scenetest::shown;

using scenetest::eventCount;

// Loads the scene in open-world mode and finds the trigger and station of the check-point mission,
// so a test can start the mission at once or first change the hub or trigger. Both pointers are
// borrowed from the scene.
class CheckPointMission : public scenetest::GameplaySceneTest {
protected:
    OpenWorldMissionsTriggerHandle* trigger = nullptr;
    OpenWorldMission* station = nullptr;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        // Cleared before the scene loads, so the event counts in the tests start from zero and
        // earlier tests add nothing to them.
        Analytics::clearEvents();
        loadGameplay(Modes::OpenWorldMode);
        trigger = startTrigger(MissionType::CheckPointsMission);
        ASSERT_NE(trigger, nullptr) << "the open world has the first check-point mission's start";
        station = trigger->openWorld.get();
    }
    // The car driven into the start trigger.
    void driveIntoTheStart() {
        // The car is placed one metre below the trigger's origin and the step that follows lets
        // the contact itself raise the start button; calling the trigger's methods would skip that
        // path.
        hub->_selectedCar->transform().setPosition(trigger->transform().position() - glm::vec3(0, 1, 0));
        runtime.stepFor(0.1f);
        ASSERT_TRUE(shown(hub->StartButtonOpenWorldMissions));
    }
    // Returns the hub's current mission three frames after the tap. It is null when nothing
    // loaded, so callers check it first. A failed ASSERT in driveIntoTheStart leaves just that
    // helper, and this one still goes on to tap.
    OpenWorldMissionControllor* start() {
        driveIntoTheStart();
        tap(hub->StartButtonOpenWorldMissions);
        runtime.stepFrames(3);
        return hub->OpenWordMissions.get();
    }
    void driveThroughEveryCheckPoint(OpenWorldMissionControllor& mission) {
        // The list is built once before the loop, so points that hide themselves on the way do not
        // change what is visited. The mission must outlive the loop, because the pointers belong
        // to its children.
        for (auto* point : mission.gameObject().getComponentsInChildren<ActionsTriggerAndCollision>()) {
            hub->_selectedCar->transform().setPosition(point->transform().position() - glm::vec3(0, 1, 0));
            runtime.stepFor(0.1f);
        }
    }
    std::string timerText() const { return hub->MissionTimerText->text; }
};

TEST_F(CheckPointMission, TheStartButtonLoadsTheMissionPutsTheCarAtItsStartAndHoldsItAMoment) {
    OpenWorldMissionControllor* mission = start();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->kind(), MissionType::CheckPointsMission);
    EXPECT_EQ(station->MissionInstance.get(), &mission->gameObject());
    EXPECT_EQ(mission->gameObject().name, "CheckPointsNorthRoad(Clone)");
    // Event names contain the instance's name, so the (Clone) suffix is part of them.
    EXPECT_EQ(eventCount("StartedCheckPointsNorthRoad(Clone)"), 1u);
    EXPECT_FALSE(shown(hub->StartButtonOpenWorldMissions));
    EXPECT_FALSE(shown(hub->LoadingImage));
    EXPECT_TRUE(shown(hub->LeaveMissionOpenWorld));
    EXPECT_EQ(hub->CheckPointText->text, "0/4");
    const glm::vec3 car = hub->_selectedCar->transform().position();
    EXPECT_NEAR(glm::distance(car, mission->CarPositios->transform().position()), 0.0f, 0.05f);
    // The car is held when the mission appears and let go by the mission's own timing: the value
    // goes from 10 to 0 with no call from the test.
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 10);
    runtime.stepFor(0.8f);
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 0) << "free 0.8 s after the mission was made";
    for (const auto& child : station->Childs) EXPECT_FALSE(child->activeSelf());
}

TEST_F(CheckPointMission, TheCountdownShowsMinutesAndSecondsAndFailsTheFrameAfterItRunsOut) {
    OpenWorldMissionControllor* mission = start();
    ASSERT_NE(mission, nullptr);
    struct Row {
        float left;
        const char* text;
    };
    // A step takes a sixtieth of a second off before the text is checked, so that much is added to
    // each value. 3725 s is 1 h 2 min 5 s and shows 02:05 because hours are dropped; 59.9996 s
    // shows 01:00, so a value just under the minute is rounded up, not cut to 00:59.
    const Row rows[] = {{65.0f + 1.0f / 60.0f, "01:05"}, {3725.0f + 1.0f / 60.0f, "02:05"}, {59.9996f + 1.0f / 60.0f, "01:00"}};
    for (const Row& row : rows) {
        mission->time = row.left;
        runtime.step(1.0f / 60.0f);
        EXPECT_EQ(timerText(), row.text) << row.left;
    }
    // One step gives 0.01 - 0.0167 = -0.0067. Failure comes from the step after it, which begins
    // with the time already below zero.
    mission->time = 0.01f;
    runtime.step(1.0f / 60.0f);  // below 0 now: the text still follows
    EXPECT_LT(mission->time, 0.0f);
    EXPECT_FALSE(shown(hub->MissionFail_Panel));
    runtime.step(1.0f / 60.0f);
    EXPECT_TRUE(shown(hub->MissionFail_Panel));
    EXPECT_FALSE(shown(hub->MissionTimerParent));
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 10);
    // Another second of frames with the time still spent shows that the failure is reported once
    // and not once per frame.
    runtime.stepFor(1.0f);
    EXPECT_EQ(eventCount("CheckPointsNorthRoad(Clone)Fail"), 1u);
    // Driving through the check points after the failure completes nothing.
    driveThroughEveryCheckPoint(*mission);
    EXPECT_FALSE(shown(hub->MissionCompleted_Panel));
}

TEST_F(CheckPointMission, EveryPointCountsOnceAndTheResultReadsTheSecondsLeftBeforeTheyBecomeAThousand) {
    OpenWorldMissionControllor* mission = start();
    ASSERT_NE(mission, nullptr);
    auto points = mission->gameObject().getComponentsInChildren<ActionsTriggerAndCollision>();
    ASSERT_EQ(points.size(), 4u);
    hub->_selectedCar->transform().setPosition(points[0]->transform().position() - glm::vec3(0, 1, 0));
    runtime.stepFor(0.1f);
    // The same point again, 0.2 m further along z, so the car really moves before the second
    // contact. A point that stayed active could raise the count to 2.
    hub->_selectedCar->transform().setPosition(points[0]->transform().position() - glm::vec3(0, 1, 0) + glm::vec3(0, 0, 0.2f));
    runtime.stepFor(0.1f);
    EXPECT_EQ(mission->CurrenrCheckPoint, 1) << "a point hides itself once counted";
    EXPECT_EQ(hub->CheckPointText->text, "1/4");
    // Set just before the remaining points. The drive takes 0.1 s a point, at most 0.4 s in all,
    // so about 44.6 s are left at the end and 60 - 44.6 = 15.4 stays within the 0.5 allowed around
    // 15.
    mission->time = 45.0f;
    driveThroughEveryCheckPoint(*mission);
    ASSERT_TRUE(shown(hub->MissionCompleted_Panel));
    auto* result = hub->MissionCompleted_Panel->getComponent<MissionCompletePanel>();
    // The panel has to take its figures before the mission's time is overwritten with 1000; read
    // afterwards, the time used would be 60 - 1000 = -940.
    EXPECT_NEAR(result->targetValueTimeMission, 60.0f - 45.0f, 0.5f) << "the time used";
    EXPECT_EQ(result->targetValueTimeReward, 60) << "more than 30 s were left";
    EXPECT_FLOAT_EQ(mission->time, 1000.0f);
    EXPECT_EQ(Analytics::events().size(), 1u) << "a check-point mission completes without an event";
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 360);
}

TEST_F(CheckPointMission, AnIndicatorLeftOffIsShownAndMarksOnlyThisMissionsCheckPoints) {
    // What a wood or trolley mission, or a pause before a leave, leaves behind: the indicator
    // off, still listing a target of the mission before.
    auto* indicator = hub->Indicator->getComponent<pkg::indicator::OffScreenIndicator>();
    ASSERT_NE(indicator, nullptr);
    GameObject& stale = GameObject::create("StaleTarget");
    // The target is registered while active and switched off afterwards, so the indicator still
    // lists it when the mission starts.
    indicator->addTarget(stale.addComponent<pkg::indicator::TargetMarker>());
    stale.setActive(false);
    hub->Indicator->setActive(false);

    OpenWorldMissionControllor* mission = start();
    ASSERT_NE(mission, nullptr);
    EXPECT_TRUE(shown(hub->Indicator));
    // Objects are compared by address and in order, so a leftover target, a missing one or a
    // changed order fails the comparison.
    std::vector<const GameObject*> marked;
    for (const auto& state : indicator->states()) marked.push_back(&state.target->gameObject());
    std::vector<const GameObject*> points;
    for (auto* point : mission->gameObject().getComponentsInChildren<pkg::indicator::TargetMarker>()) points.push_back(&point->gameObject());
    EXPECT_EQ(points.size(), 4u);
    EXPECT_EQ(marked, points) << "the four check points, in their order, and nothing else";
}

TEST_F(CheckPointMission, WithoutAnIndicatorTheMissionRunsAndSaysWhyNothingIsMarked) {
    // Switched off before the reference is dropped, because afterwards the hub can no longer reach
    // the object.
    hub->Indicator->setActive(false);
    hub->Indicator = nullptr;
    OpenWorldMissionControllor* mission = start();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "has no target indicator"), 1u);
    driveThroughEveryCheckPoint(*mission);
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
}

TEST_F(CheckPointMission, TwoPressesInOneFrameStartOneMission) {
    driveIntoTheStart();
    // Direct calls with no frame stepped between them, so the later ones meet a start already
    // under way. HandleStartClick is the trigger's own way in and has to respect the same pending
    // start.
    hub->StartButtonOpenWorld();
    hub->StartButtonOpenWorld();
    trigger->HandleStartClick();
    runtime.stepFrames(3);
    EXPECT_EQ(station->MissionParent->transform().childCount(), 1);
    EXPECT_EQ(eventCount("StartedCheckPointsNorthRoad(Clone)"), 1u);
}

TEST_F(CheckPointMission, StartLeaveStartAndThreeRestartsLeaveOneMissionAndNoLoadUnreleased) {
    ASSERT_NE(start(), nullptr);
    tap(hub->LeaveMissionOpenWorld);
    runtime.stepFrames(2);
    EXPECT_FALSE(station->MissionInstance);
    EXPECT_EQ(eventCount("CheckPointsNorthRoad(Clone)Leave"), 1u);
    ASSERT_NE(start(), nullptr);
    for (int i = 0; i < 3; ++i) {
        // The panel is switched on by hand, so the restart runs with the fail panel up and no
        // countdown has to be waited for.
        hub->MissionFail_Panel->setActive(true);
        hub->OpenWorldRestartMission();
        runtime.stepFrames(3);
        ASSERT_TRUE(station->MissionInstance) << "restart " << i;
    }
    EXPECT_EQ(eventCount("CheckPointsNorthRoad(Clone)Restarted"), 3u);
    // A restart sends the start event as well: two starts and three restarts make 2 + 3 = 5.
    EXPECT_EQ(eventCount("StartedCheckPointsNorthRoad(Clone)"), 5u);
    EXPECT_EQ(station->MissionParent->transform().childCount(), 1);
    // Nothing may still be loading after the five loads; the log check below covers the opposite
    // mistake, releasing a handle twice.
    EXPECT_EQ(runtime.assets().pendingCount(), 0u);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "not valid"), 0u) << "no handle released twice";
}

TEST_F(CheckPointMission, AnotherStationDrivenThroughNeitherStartsNorChangesTheRunningMission) {
    ASSERT_NE(start(), nullptr);
    OpenWorldMissionsTriggerHandle* wood = startTrigger(MissionType::WoodCollectingMission);
    ASSERT_NE(wood, nullptr);
    hub->_selectedCar->transform().setPosition(wood->transform().position() - glm::vec3(0, 1, 0));
    runtime.stepFor(0.1f);
    EXPECT_FALSE(shown(hub->StartButtonOpenWorldMissions));
    EXPECT_TRUE(shown(hub->PasueButton));
    // The handler is called although its button is hidden, so the refusal has to sit in the start
    // path itself and not just in the button's visibility.
    hub->StartButtonOpenWorld();
    runtime.stepFrames(3);
    EXPECT_FALSE(wood->openWorld->MissionInstance);
    // A restart now reloads the check points under their own rules.
    hub->MissionFail_Panel->setActive(true);
    hub->OpenWorldRestartMission();
    runtime.stepFrames(3);
    ASSERT_TRUE(hub->OpenWordMissions);
    EXPECT_EQ(hub->OpenWordMissions->kind(), MissionType::CheckPointsMission);
    EXPECT_EQ(hub->OpenWordMissions->gameObject().name, "CheckPointsNorthRoad(Clone)");
    EXPECT_TRUE(hub->_selectedCar->activeSelf()) << "not hidden as a wood mission would";
}

TEST_F(CheckPointMission, AMissionThatCannotLoadGivesTheStartBackWhileThePlayerIsInTheTrigger) {
    // Changed before the car enters, so the start uses it. With two templates the valid indexes
    // are 0 and 1, and 9 has to end in an error message, not in a read past the list.
    trigger->MissionsHandle.MissionIndex = 9;
    driveIntoTheStart();
    tap(hub->StartButtonOpenWorldMissions);
    runtime.stepFrames(3);
    EXPECT_FALSE(station->MissionInstance);
    EXPECT_FALSE(shown(hub->LoadingImage));
    // The car still stands in the trigger, so no new entry would raise the button; the failed load
    // has to bring it back for another try.
    EXPECT_TRUE(shown(hub->StartButtonOpenWorldMissions));
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Error, "is outside its 2 templates"), 1u);
}

}  // namespace
