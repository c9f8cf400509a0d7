// The open world's trolley mission in the game's own gameplay scene, started from its station as
// a player does: the set-up, the three phases' steps and their timings, the trolley really towed
// and parked, the completion and its result, and a completion that comes too late.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/pref_store.h"
#include "game/control/player_script.h"
#include "game/hub/hub_lookups.h"
#include "game/hub/wind_mil_rotation.h"
#include "game/openworld/open_world_mission.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "game/story/mission_complete_panel.h"
#include "packages/analytics/analytics.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/trailer_hitch.h"
#include "packages/vehicle/vehicle_controller.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::LogLevel;
using Modes = ModeSelection::GameModes;
using pkg::analytics::Analytics;
using scenetest::shown;
using Controller = OpenWorldMissionControllor;
using ObjectRef = engine::Ref<GameObject>;

// The analytics events are this name with a word added: Started goes in front, Cmplt or Fail
// behind. The counts below match whole strings, so a renamed mission instance breaks them.
const std::string kInstance = "TrolleyYard(Clone)";

using scenetest::eventCount;

// What each phase works on, as the steps name it.
struct PhaseRow {
    // Counts from 1, so the phase's entry in Houseprobes is at number - 1.
    int number;
    // These are pointers to members, not objects: the table can be built before a mission exists,
    // and each test resolves them on its own instance with mission->*.
    ObjectRef Controller::*attachPoint;
    ObjectRef Controller::*detachPoint;
    // Where the trolley stands after the detach. Phases 2 and 3 share one point.
    ObjectRef Controller::*parkingPoint;
    ObjectRef Controller::*cargo;
    std::vector<ObjectRef> Controller::*pieces;
    ObjectRef Controller::*nextAttachPoint;  // null in the last phase
};

// The row order matters. The tests play the rows from top to bottom, and each nextAttachPoint is
// the attachPoint of the row below, which driveInto refuses to enter until the phase before has
// shown it.
const PhaseRow kPhases[] = {
    {1, &Controller::Phase1AttachPoint, &Controller::Phase1DetachPoint, &Controller::TrollyTransFormAttachPoint2,
     &Controller::Boxes, &Controller::BoxesRb, &Controller::Phase2AttachPoint},
    {2, &Controller::Phase2AttachPoint, &Controller::Phase2DetachPoint, &Controller::TrollyTransFormAttachPoint3,
     &Controller::Balls, &Controller::BallsRb, &Controller::Phase3AttachPoint},
    {3, &Controller::Phase3AttachPoint, &Controller::Phase3DetachPoint, &Controller::TrollyTransFormAttachPoint3,
     &Controller::Drums, &Controller::DrumsRb, nullptr},
};

// Every test starts with the mission running, its clock started and the car placed but not held.
// The trolley is read through mission->Trolly each time, because one test destroys it halfway.
class TrolleyMission : public scenetest::GameplaySceneTest {
protected:
    OpenWorldMissionsTriggerHandle* trigger = nullptr;
    Controller* mission = nullptr;

    // The events are cleared before the scene loads, so the counts in a test cover its own mission
    // alone.
    void SetUp() override {
        GameplaySceneTest::SetUp();
        Analytics::clearEvents();
        loadGameplay(Modes::OpenWorldMode);
        trigger = startTrigger(MissionType::TrollyAttachMission);
        ASSERT_NE(trigger, nullptr) << "the open world has the trolley mission's start";
        // The terrain's houses, for the set-up to hide (three stand-ins should a terrain have none).
        ASSERT_TRUE(hub->TerrainObjRef);
        // The set-up test expects exactly three houses and would have nothing to check on an empty
        // list. A list that already has houses is left as it is.
        if (hub->TerrainObjRef->TrollyMissionHouses.empty()) {
            for (int i = 0; i < 3; ++i) hub->TerrainObjRef->TrollyMissionHouses.emplace_back(GameObject::create("TrollyHouse" + std::to_string(i)));
        }
        hub->_selectedCarRigidbody->constraints = 0;  // the player drives: the parked car's hold is off
        // One unit below the trigger's origin, the same drop driveInto uses. The short run that
        // follows lets the trigger react before the start button is tapped.
        hub->_selectedCar->transform().setPosition(trigger->transform().position() - glm::vec3(0, 1, 0));
        runtime.stepFor(0.1f);
        tap(hub->StartButtonOpenWorldMissions);
        runtime.stepFrames(3);
        mission = hub->OpenWordMissions.get();
        ASSERT_NE(mission, nullptr);
        ASSERT_EQ(mission->kind(), MissionType::TrollyAttachMission);
    }

    // Looked up again on each call and returned by reference, so the selected car must have a
    // hitch on it or below it.
    pkg::vehicle::TrailerHitch& hitch() const {
        return *hub->_selectedCar->getComponentInChildren<pkg::vehicle::TrailerHitch>(true);
    }
    // Null once the trolley is destroyed, because the reference then tests false. It is also null
    // for a trolley that has no Trailer.
    pkg::vehicle::Trailer* trailer() const { return mission->Trolly ? mission->Trolly->getComponent<pkg::vehicle::Trailer>() : nullptr; }
    // Unlike trailer(), this needs a living trolley with a body. The tests expect 10 while it
    // stands parked and 0 while it is hitched.
    int trolleyMask() const { return mission->Trolly->getComponent<engine::RigidBody>()->constraints; }
    bool carKinematic() const { return hub->_selectedCarRigidbody->isKinematic; }
    // The spot behind the car where the attach step puts the trolley before hitching it.
    glm::vec3 trailerPos() const { return hub->_selectedCar->getComponent<Player_Script>()->TrailerPos->transform().position(); }

    // The car driven onto the ground under `point`, bringing a hitched trolley along; returns once
    // the point's trigger has fired (the fade is up), or fails after half a second.
    void driveInto(const ObjectRef& point) {
        // A hidden point cannot fire, so this catches a phase played out of order. A failed ASSERT
        // leaves only this helper and the calling test runs on, so later failures may just follow
        // from this one.
        ASSERT_TRUE(shown(point)) << (point ? point->name : std::string("a missing point")) << " is not there to drive into";
        // One offset serves both car and trolley, which keeps the gap between them and spares the
        // joint a jolt. With the point at (10, 1, 5) and the car at (4, 0, 5) it is (6, 0, 0), so
        // a trolley at x = 1 goes to x = 7, still 3 behind.
        const glm::vec3 delta = point->transform().position() - glm::vec3(0, 1, 0) - hub->_selectedCar->transform().position();
        if (hitch().isAttached() && mission->Trolly) {
            mission->Trolly->transform().setPosition(mission->Trolly->transform().position() + delta);
        }
        hub->_selectedCar->transform().setPosition(hub->_selectedCar->transform().position() + delta);
        // Stops at the first frame that shows the fade, so waits after this call count from the
        // trigger to within a frame. A fade still up from an earlier step would end the loop at
        // once, so that one must be over before the next point is entered.
        for (int frame = 0; frame < 30 && !shown(hub->FadeInPanel); ++frame) runtime.step(1.0f / 60.0f);
        ASSERT_TRUE(shown(hub->FadeInPanel)) << point->name << " did not fire";
    }
    // A phase from its attach trigger to the end of its detach step's fade; the last phase's
    // fade is left running, with the completion queued.
    void playPhase(const PhaseRow& phase) {
        driveInto(mission->*phase.attachPoint);
        // The attach step takes 1.5 s + 0.3 s = 1.8 s, so after 2 s the trolley is hitched and the
        // detach point is there to drive into.
        runtime.stepFor(2.0f);
        driveInto(mission->*phase.detachPoint);
        // Just past the 1.5 s fade. Without a next attach point the call returns right after the
        // trigger, which lets a test change the clock while the completion is still waiting.
        if (phase.nextAttachPoint) runtime.stepFor(1.6f);
    }
};

TEST_F(TrolleyMission, SetUpHidesTheHousesPlacesTheCarFreeAndStartsTheClock) {
    EXPECT_EQ(mission->gameObject().name, kInstance);
    EXPECT_EQ(eventCount("Started" + kInstance), 1u);
    ASSERT_EQ(hub->TerrainObjRef->TrollyMissionHouses.size(), 3u);
    for (const auto& house : hub->TerrainObjRef->TrollyMissionHouses) EXPECT_FALSE(shown(house)) << house->name;
    EXPECT_NEAR(glm::distance(hub->_selectedCar->transform().position(), mission->CarPositios->transform().position()), 0.0f, 0.05f);
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 0) << "a trolley mission places the car without holding it";
    EXPECT_TRUE(mission->isTimerMission);
    EXPECT_NEAR(mission->time, mission->totalTime, 0.1f);
    // The same mask the trolley gets back each time it is parked.
    EXPECT_EQ(trolleyMask(), 10);
    EXPECT_TRUE(shown(hub->Indicator));
    // A visible indicator alone does not prove that it points at anything, so the first attach
    // point's marker is looked for in its target list.
    const auto& targets = ::hub::indicatorOf(hub->Indicator)->targets();
    const auto* marker = mission->Phase1AttachPoint->getComponent<pkg::indicator::TargetMarker>();
    EXPECT_NE(std::find(targets.begin(), targets.end(), marker), targets.end()) << "the first attach point is a target";
    EXPECT_TRUE(shown(mission->Phase1AttachPoint));
    // The list holds pointers to the mission's references, so each failure can name the object it
    // is about.
    for (const auto* hidden : {&mission->Phase2AttachPoint, &mission->Phase3AttachPoint, &mission->Phase1DetachPoint,
                               &mission->Phase2DetachPoint, &mission->Phase3DetachPoint, &mission->Boxes, &mission->Balls,
                               &mission->Drums, &mission->LodingCollider}) {
        EXPECT_FALSE(shown(*hidden)) << (*hidden)->name;
    }
    for (const auto& house : mission->Houseprobes) EXPECT_FALSE(shown(house));
    ASSERT_NE(trailer(), nullptr);
    EXPECT_FALSE(trailer()->isHitched());
}

// Attach trigger -> 1.5 s -> set-up -> 0.3 s -> attach; detach -> 1.5 s -> the next phase (or,
// after the third, the completion); what each step shows and hides on the way.
TEST_F(TrolleyMission, EachPhaseHitchesTowsAndParksTheTrolleyOnTime) {
    // A single test walks all the phases because a later one can be reached only by finishing
    // those before it. The trace adds the phase number to a failure.
    for (const PhaseRow& phase : kPhases) {
        SCOPED_TRACE("phase " + std::to_string(phase.number));
        const ObjectRef attachPoint = mission->*phase.attachPoint;
        driveInto(attachPoint);
        // The car is held kinematic while the fade is up, so it cannot roll away before the
        // trolley is set behind it.
        EXPECT_TRUE(carKinematic());
        EXPECT_FALSE(shown(attachPoint)) << "an attach point counts once";
        EXPECT_FALSE(shown(hub->Indicator));

        // The two waits bracket the 1.5 s delay: at 1.4 s the trolley must still be away, at 1.6 s
        // it must be behind the car.
        runtime.stepFor(1.4f);
        EXPECT_GT(glm::distance(mission->Trolly->transform().position(), trailerPos()), 1.0f) << "not brought yet";
        runtime.stepFor(0.2f);
        // Placed there at 1.5 s; it has begun to settle on its wheels since.
        const glm::vec3 offset = mission->Trolly->transform().position() - trailerPos();
        EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), 0.0f, 0.01f) << "behind the car at 1.5 s";
        EXPECT_NEAR(offset.y, 0.0f, 0.1f);
        // The dot product of two unit quaternions is 1 when they are equal, so this checks that
        // the trolley took over the car's rotation.
        EXPECT_NEAR(glm::dot(mission->Trolly->transform().rotation(), hub->_selectedCar->transform().rotation()), 1.0f, 1e-3f);
        EXPECT_FALSE(hitch().isAttached());
        EXPECT_TRUE(shown(hub->FadeInPanel));

        // Now 1.9 s after the trigger, past the 1.8 s at which the hitch closes. Closing it also
        // ends the fade and gives the car back.
        runtime.stepFor(0.3f);
        EXPECT_TRUE(hitch().isAttached()) << "hitched 0.3 s later";
        EXPECT_EQ(hitch().attachedTrailer(), trailer());
        EXPECT_FALSE(carKinematic());
        EXPECT_FALSE(shown(hub->FadeInPanel));
        EXPECT_TRUE(shown(mission->LodingCollider));
        EXPECT_TRUE(shown(mission->*phase.cargo));
        EXPECT_TRUE(shown(mission->*phase.detachPoint));
        EXPECT_TRUE(shown(hub->Indicator));
        EXPECT_EQ(trolleyMask(), 0);
        for (const auto& piece : mission->*phase.pieces) EXPECT_NE(piece->getComponent<engine::RigidBody>(), nullptr) << piece->name;

        // Being attached does not yet mean the two points coincide. A second of physics lets the
        // joint draw them together and the cargo come to rest before the distances are measured.
        runtime.stepFor(1.0f);
        EXPECT_LT(glm::distance(hitch().worldPoint(), trailer()->worldCouplingPoint()), 0.1f) << "the coupling point meets the hitch";
        for (const auto& piece : mission->*phase.pieces) {
            EXPECT_LT(glm::distance(piece->transform().position(), mission->Trolly->transform().position()), 1.6f)
                << piece->name << " rides in the trolley";
        }

        const ObjectRef detachPoint = mission->*phase.detachPoint;
        // No step is run between the trigger and the checks below: unhitching, parking and hiding
        // the trolley must be finished in the frame that raises the fade.
        driveInto(detachPoint);
        EXPECT_FALSE(hitch().isAttached());
        EXPECT_FALSE(mission->Trolly->activeSelf());
        EXPECT_EQ(trolleyMask(), 10);
        // The parked pose is checked while the trolley is switched off, so it is already in place
        // when the next phase shows it again.
        const engine::Transform& park = (mission->*phase.parkingPoint)->transform();
        EXPECT_NEAR(glm::distance(mission->Trolly->transform().position(), park.position()), 0.0f, 0.01f);
        EXPECT_NEAR(glm::dot(mission->Trolly->transform().rotation(), park.rotation()), 1.0f, 1e-4f);
        EXPECT_TRUE(carKinematic());
        EXPECT_FALSE(shown(hub->Indicator));
        EXPECT_FALSE(mission->LodingCollider->activeSelf());
        EXPECT_FALSE(shown(detachPoint));
        EXPECT_TRUE(shown(mission->Houseprobes.at(static_cast<std::size_t>(phase.number - 1))));
        // Phase 1's boxes go with the next step, phase 2's balls at once, phase 3's drums stay.
        EXPECT_EQ((mission->*phase.cargo)->activeSelf(), phase.number != 2);

        // The same bracket as for the attach step: nothing may have moved on at 1.4 s, and
        // everything must have at 1.6 s.
        runtime.stepFor(1.4f);
        EXPECT_TRUE(shown(hub->FadeInPanel)) << "the next step waits 1.5 s";
        EXPECT_FALSE(shown(hub->MissionCompleted_Panel));
        runtime.stepFor(0.2f);
        EXPECT_FALSE(shown(hub->FadeInPanel));
        if (phase.nextAttachPoint) {
            EXPECT_TRUE(shown(mission->Trolly));
            EXPECT_TRUE(shown(mission->*phase.nextAttachPoint));
            EXPECT_TRUE(shown(hub->Indicator));
            EXPECT_FALSE(carKinematic());
            EXPECT_FALSE((mission->*phase.cargo)->activeSelf());
        } else {
            EXPECT_TRUE(shown(hub->MissionCompleted_Panel)) << "the third detach completes 1.5 s later";
        }
    }
}

TEST_F(TrolleyMission, TheHitchedTrolleyFollowsTheCarWithItsCargoAboard) {
    driveInto(mission->Phase1AttachPoint);
    // The hitch closes at 1.8 s, which leaves the trolley about 0.7 s to settle before its start
    // position is taken.
    runtime.stepFor(2.5f);
    ASSERT_TRUE(hitch().isAttached());
    auto* vehicle = hub->_selectedCar->getComponent<pkg::vehicle::VehicleController>();
    ASSERT_NE(vehicle, nullptr);
    const glm::vec3 from = mission->Trolly->transform().position();
    for (int frame = 0; frame < 180; ++frame) {
        // Written before each of the 180 steps, three seconds in all, so the pedal is down in
        // every one even if something else writes the input in between.
        vehicle->input.throttle = 1.0f;
        runtime.step(1.0f / 60.0f);
    }
    EXPECT_GT(glm::distance(mission->Trolly->transform().position(), from), 10.0f) << "towed";
    // Looser than the 0.1 allowed at a standstill, since the joint may give a little under way.
    EXPECT_LT(glm::distance(hitch().worldPoint(), trailer()->worldCouplingPoint()), 0.3f);
    for (const auto& piece : mission->BoxesRb) {
        EXPECT_LT(glm::distance(piece->transform().position(), mission->Trolly->transform().position()), 1.6f) << piece->name;
    }
}

TEST_F(TrolleyMission, CompletionPaysOnceUnderTheInstanceNameAndTheResultReadsTheTimeLeft) {
    for (const PhaseRow& phase : kPhases) playPhase(phase);
    // Set once the last detach has fired, so the clock loses only the 1.5 s of the final fade:
    // 43.5 s are left when the result is read.
    mission->time = 45.0f;
    runtime.stepFor(1.6f);
    ASSERT_TRUE(shown(hub->MissionCompleted_Panel));
    EXPECT_FALSE(shown(hub->MissionTimerParent));
    EXPECT_FALSE(mission->isTimerMission);
    EXPECT_FLOAT_EQ(mission->time, 1000.0f);
    auto* result = hub->MissionCompleted_Panel->getComponent<MissionCompletePanel>();
    // The clock ran on through the last 1.5 s fade.
    EXPECT_NEAR(result->targetValueTimeMission, mission->totalTime - (45.0f - 1.5f), 0.1f) << "the time used, read before it became 1000";
    EXPECT_EQ(result->targetValueTimeReward, 60);
    // A second completion by hand must change nothing, which the single Cmplt event below
    // confirms.
    mission->MissionCompleted();
    runtime.stepFor(1.0f);
    EXPECT_EQ(eventCount(kInstance + "Cmplt"), 1u);
    EXPECT_EQ(eventCount(kInstance + "Fail"), 0u);
}

TEST_F(TrolleyMission, ACompletionQueuedBeforeTheTimeRunsOutNeverPays) {
    for (const PhaseRow& phase : kPhases) playPhase(phase);
    // The time is gone after 0.5 s while the completion is due at 1.5 s. The 2 s run passes both,
    // so the completion does come up, on a mission that has already failed.
    mission->time = 0.5f;  // runs out during the last fade
    runtime.stepFor(2.0f);
    EXPECT_TRUE(shown(hub->MissionFail_Panel));
    EXPECT_FALSE(shown(hub->MissionCompleted_Panel));
    EXPECT_FALSE(shown(hub->FadeInPanel)) << "the fade does not stay over the fail panel";
    EXPECT_EQ(eventCount(kInstance + "Fail"), 1u);
    EXPECT_EQ(eventCount(kInstance + "Cmplt"), 0u);
    // 1000 is what a completion writes into the clock, so any other value shows that the
    // completion did not run its course.
    EXPECT_NE(mission->time, 1000.0f);
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 0);
}

TEST_F(TrolleyMission, ATrolleyDestroyedWhileHitchedIsDroppedAndThePhasesGoOn) {
    driveInto(mission->Phase1AttachPoint);
    runtime.stepFor(2.0f);
    ASSERT_TRUE(hitch().isAttached());
    // The hitch still refers to the trailer here. It must notice the loss and let go by itself, as
    // nothing in the test detaches it.
    GameObject::destroy(mission->Trolly.get());
    runtime.stepFor(0.1f);
    EXPECT_FALSE(hitch().isAttached());
    EXPECT_FALSE(mission->Trolly);

    // With nothing hitched, driveInto moves the car alone. The detach step must still reveal the
    // house and end its fade, logging one warning in place of the parking.
    driveInto(mission->Phase1DetachPoint);
    EXPECT_EQ(runtime.log().count(LogLevel::Warning, "no trolley to park"), 1u);
    EXPECT_TRUE(shown(mission->Houseprobes.at(0)));
    runtime.stepFor(1.6f);
    EXPECT_FALSE(shown(hub->FadeInPanel));
    EXPECT_FALSE(carKinematic());

    driveInto(mission->Phase2AttachPoint);
    runtime.stepFor(2.0f);
    // The attach step has two parts that need the trolley, bringing it at 1.5 s and hitching it
    // 0.3 s later, and each one warns once.
    EXPECT_EQ(runtime.log().count(LogLevel::Warning, "no trolley to bring behind the car"), 1u);
    EXPECT_EQ(runtime.log().count(LogLevel::Warning, "no trolley with a trailer to hitch"), 1u);
    EXPECT_FALSE(shown(hub->FadeInPanel)) << "the player gets the car back";
    EXPECT_FALSE(carKinematic());
    EXPECT_TRUE(shown(mission->Phase2DetachPoint));
}

}  // namespace
