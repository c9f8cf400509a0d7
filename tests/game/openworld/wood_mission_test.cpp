// The wood missions in the game's own gameplay scene, started at the real wood station: loading
// at a pile, losing and delivering logs, the countdown that waits for the truck, completion,
// failure, and the logs sliding off a truck braked hard.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/mode_selection.h"
#include "game/core/prefabs_contanier.h"
#include "game/openworld/open_world_mission.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "game/story/mission_complete_panel.h"
#include "packages/analytics/analytics.h"
#include "packages/vehicle/vehicle_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using scenetest::shown;

using scenetest::eventCount;

// Counts events by their ending, whatever instance name comes before it:
// "WoodNearPiles(Clone)Fail" counts for "Fail". The size test comes first because e.size() -
// suffix.size() is unsigned and would wrap for a shorter event.
std::size_t eventsEndingWith(const std::string& suffix) {
    std::size_t n = 0;
    for (const std::string& e : pkg::analytics::Analytics::events()) {
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) ++n;
    }
    return n;
}

// Values of the truck body's constraints as the tests expect them: kFrozen while a load settles or
// is being delivered, kFree once it is let go, kHeld after the mission has completed.
constexpr int kFrozen = 126, kHeld = 10, kFree = 0;

// Drives the mission by moving bodies and stepping the runtime. A test calls startWood first,
// which fills station and mission; the helpers below dereference both without a check. The mission
// pointer belongs to the station's instance and must not be used once the mission has been left.
class WoodMissionTest : public scenetest::GameplaySceneTest {
protected:
    OpenWorldMission* station = nullptr;
    OpenWorldMissionControllor* mission = nullptr;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        pkg::analytics::Analytics::clearEvents();
    }

    // Enters the wood station's start trigger of `index` and presses start.
    void startWood(int index) {
        // Loaded here and not in SetUp, so a test that needs different content can load the scene
        // itself and change the hub before the start.
        loadGameplay(ModeSelection::GameModes::OpenWorldMode);
        GameObject* stationObject = GameObject::find("WoodStation");
        ASSERT_NE(stationObject, nullptr);
        station = stationObject->getComponent<OpenWorldMission>();
        OpenWorldMissionsTriggerHandle* trigger = nullptr;
        // The station has a trigger for each of its missions, told apart by MissionIndex; the
        // index asked for decides which template is loaded.
        for (auto* t : stationObject->getComponentsInChildren<OpenWorldMissionsTriggerHandle>()) {
            if (t->MissionsHandle.MissionIndex == index) trigger = t;
        }
        ASSERT_NE(trigger, nullptr);
        // The player drives into the trigger: seated, with the car's canvases up.
        hub->EnterScript->driving = true;
        for (auto* canvas : {&hub->uiJeep, &hub->jeepInput}) (*canvas)->setActive(true);
        // These two calls stand in for the contact with the trigger: the first hands over this
        // trigger's mission, the second shows the button. Both must come before the tap.
        trigger->MissionHandleRef();
        station->ActiveStartButton();
        tap(hub->StartButtonOpenWorldMissions);
        // Loading takes some frames, so the instance is looked up after five of them and not
        // straight after the tap.
        runtime.stepFrames(5);
        ASSERT_TRUE(station->MissionInstance);
        mission = station->MissionInstance->getComponent<OpenWorldMissionControllor>();
        ASSERT_NE(mission, nullptr);
        ASSERT_EQ(mission->kind(), MissionType::WoodCollectingMission);
        // The objective card would sit over the result panel's buttons.
        hub->OpenWorldObjectivePanel->setActive(false);
    }

    std::string instanceName() const { return station->MissionInstance->name; }
    engine::RigidBody& truck() { return *mission->rbMissionCar; }
    // A site's first child is its sign and its second the pile, whose children are the logs.
    // Changing that order in the content breaks pile() and the sign check.
    GameObject& pileSite(int i) { return mission->WoodsInMission->transform().child(i)->gameObject(); }
    GameObject& pile(int i) { return pileSite(i).transform().child(1)->gameObject(); }
    // These are the truck's own logs, shown and hidden again for each load. They are not the
    // objects lying in the pile, so their number is the truck's capacity.
    const std::vector<engine::Ref<GameObject>>& logs() { return mission->WoodsToActive->Logs; }

    // The velocity is cleared so that the truck stands after the jump. Left-over speed would count
    // as driving and could start the countdown, which waits for the truck's first move.
    void putTruck(glm::vec3 at, float yawDegrees = 0.0f) {
        truck().transform().setPositionAndRotation(at, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        truck().setVelocity(glm::vec3(0.0f));
    }
    // Drives (teleports) the standing truck into pile `i` and lets the load settle.
    void loadAt(int i, float yawDegrees = 0.0f) {
        putTruck(pileSite(i).transform().position(), yawDegrees);
        // Longer than the roughly half second for which the truck is frozen after loading, so it
        // is free again when this returns.
        runtime.stepFor(0.6f);
        // Despite its name, CargoLost is true while a load is on the truck; a delivery or a reset
        // turns it false. Here it says that the pile was taken.
        ASSERT_TRUE(mission->CargoLost) << "pile " << i << " gave no load";
    }
    void knockOff(int log) {
        // Log 0 lands 12 m from the truck along world z, log 1 at 14 m and log 2 at 16 m: well off
        // the bed, and apart so that they do not collide with each other. An index past the
        // truck's logs makes at() throw.
        logs().at(static_cast<std::size_t>(log))->transform().setPosition(truck().transform().position() + glm::vec3(0, 1, 12.0f + 2.0f * log));
    }
    // Moves the standing truck with whatever is on its bed. A log's body follows only a change of
    // its own local pose, so each is put a millimetre higher than where the truck took it.
    void moveLoaded(glm::vec3 at) {
        // The offset and the logs' world positions are read before the truck moves. Taken
        // afterwards, the offset would be zero and the logs would not be carried by the right
        // distance.
        const glm::vec3 delta = at - truck().transform().position();
        std::vector<glm::vec3> logsAt;
        for (const auto& log : logs()) logsAt.push_back(log->transform().position());
        truck().transform().setPosition(at);
        truck().setVelocity(glm::vec3(0.0f));
        for (std::size_t i = 0; i < logs().size(); ++i) logs()[i]->transform().setPosition(logsAt[i] + delta + glm::vec3(0, 0.001f, 0));
    }
    void deliver() {
        moveLoaded(mission->WoodsCollectingPoint->transform().position() - glm::vec3(0, 1, 0));
        // A few frames for the drop point to notice the truck, but far less than the half second
        // after which it is let go, so callers can still see it frozen.
        runtime.stepFrames(3);
    }
    float fill() const { return hub->OpenWorldWoodFillImage->fillAmount(); }
};

// --- Set-up --------------------------------------------------------------------------------

struct SetUpRow {
    int index;
    const char* count;  // the wood counter's first text
    float seconds;
};

// Runs the same set-up checks for both wood missions, which differ in template, wood total and
// time.
class WoodSetUpTest : public WoodMissionTest, public ::testing::WithParamInterface<SetUpRow> {};

TEST_P(WoodSetUpTest, TheTruckTakesOverAndTheCountdownWaits) {
    startWood(GetParam().index);
    EXPECT_FALSE(shown(hub->_selectedCar));
    EXPECT_FALSE(shown(hub->WinchBtn_Throw));
    EXPECT_FALSE(shown(hub->WinchButton_Intialize));
    EXPECT_EQ(hub->Character->gameObject().transform().parent(), nullptr);
    // The character is taken out of its parent and put at the world origin, so its position no
    // longer follows the car that was just hidden.
    EXPECT_LT(glm::length(hub->Character->gameObject().transform().position()), 1e-3f);
    EXPECT_TRUE(shown(mission->WoodMissionCarCamera));
    EXPECT_TRUE(shown(hub->OpenWorldWoodTextParent));
    EXPECT_EQ(hub->OpenWorldWoodText->text, GetParam().count);
    EXPECT_EQ(fill(), 0.0f);
    // Frames have already run since the load, yet the full time is left: the countdown does not
    // move until isTimerMission is set.
    EXPECT_FLOAT_EQ(mission->time, GetParam().seconds);
    EXPECT_FALSE(mission->isTimerMission);
    for (const auto& log : logs()) EXPECT_FALSE(shown(log));
    EXPECT_EQ(pkg::vehicle::VehicleController::activeVehicle(), truck().gameObject().getComponent<pkg::vehicle::VehicleController>())
        << "the player's input drives the truck";
    EXPECT_EQ(eventCount("Started" + instanceName()), 1u);
    EXPECT_EQ(instanceName(), std::string(GetParam().index == 0 ? "WoodNearPiles" : "WoodFarPiles") + "(Clone)");
}

INSTANTIATE_TEST_SUITE_P(Missions, WoodSetUpTest,
                         ::testing::Values(SetUpRow{0, "0/6", 240.0f},  // the near piles
                                           SetUpRow{1, "0/9", 300.0f}));  // the far piles

// --- The wood cycle ------------------------------------------------------------------------

TEST_F(WoodMissionTest, APileLoadsItsLogsOnTheTruckAndHidesItself) {
    startWood(0);
    // Read before the truck arrives, so the expected count comes from the untouched pile.
    const int pileLogs = pile(0).transform().childCount();
    // putTruck and not loadAt, because loadAt waits 0.6 s and the freeze checked below would be
    // over by then.
    putTruck(pileSite(0).transform().position());
    runtime.stepFrames(3);
    EXPECT_EQ(mission->WoodCount, pileLogs);
    EXPECT_TRUE(mission->CargoLost);
    EXPECT_FALSE(shown(mission->WoodsInMission));
    EXPECT_FALSE(pile(0).activeSelf());
    EXPECT_FALSE(pileSite(0).transform().child(0)->gameObject().activeSelf()) << "the pile's sign goes with it";
    EXPECT_TRUE(shown(mission->WoodsCollectingPoint));
    EXPECT_TRUE(shown(hub->Indicator));
    EXPECT_TRUE(shown(mission->LogsCountCollider));
    EXPECT_EQ(truck().constraints, kFrozen);
    for (int i = 0; i < static_cast<int>(logs().size()); ++i) {
        auto* body = logs()[static_cast<std::size_t>(i)]->getComponent<engine::RigidBody>();
        // Logs are filled from the front of the list: a pile of three shows logs 0 to 2 and leaves
        // the rest hidden. Those in use have a body, which the reset removes again.
        EXPECT_EQ(shown(logs()[static_cast<std::size_t>(i)]), i < pileLogs) << "log " << i;
        if (i < pileLogs) {
            ASSERT_NE(body, nullptr);
            EXPECT_FLOAT_EQ(body->mass, 5.0f);
        }
    }
    runtime.stepFor(0.5f);
    EXPECT_EQ(truck().constraints, kFree) << "the truck is let go once the load has settled";
    EXPECT_EQ(mission->LogTriggered, 0) << "a settled load stays on the bed";
}

TEST_F(WoodMissionTest, LosingTheWholeLoadResetsItHalfASecondLaterWithoutAdding) {
    startWood(0);
    loadAt(0);
    const int n = mission->WoodCount;
    for (int i = 0; i < n; ++i) knockOff(i);
    runtime.stepFrames(3);
    EXPECT_EQ(mission->LogTriggered, n);
    EXPECT_TRUE(shown(hub->CargoLostText));
    EXPECT_TRUE(mission->CargoLost) << "the reset waits";
    // With the three frames above this makes about 0.45 s, just short of the half second after
    // which the reset comes; the next 0.2 s takes it past that point.
    runtime.stepFor(0.4f);
    EXPECT_TRUE(mission->CargoLost);
    runtime.stepFor(0.2f);
    EXPECT_FALSE(mission->CargoLost);
    EXPECT_EQ(mission->StoredWoods, 0);
    EXPECT_EQ(mission->Woods, 0);
    EXPECT_EQ(hub->WoodStoredText->text, "0");
    EXPECT_EQ(mission->WoodCount, 0);
    EXPECT_EQ(mission->LogTriggered, 0);
    EXPECT_FALSE(shown(hub->CargoLostText));
    EXPECT_TRUE(shown(mission->WoodsInMission));
    EXPECT_FALSE(pile(0).activeSelf()) << "a pile is taken once";
    EXPECT_TRUE(pile(1).activeInHierarchy());
    EXPECT_FALSE(shown(mission->WoodsCollectingPoint));
    EXPECT_FALSE(shown(mission->LogsCountCollider));
    for (std::size_t i = 0; i < logs().size(); ++i) {
        EXPECT_FALSE(shown(logs()[i]));
        // The body goes with the load. One left behind would keep simulating a hidden log and pull
        // it away from its rest position, which is checked next.
        EXPECT_EQ(logs()[i]->getComponent<engine::RigidBody>(), nullptr);
        EXPECT_LT(glm::distance(logs()[i]->transform().position(), mission->WoodsToActive->LogsPos[i]->transform().position()), 1e-3f)
            << "log " << i << " is back at its rest";
    }
    // Only one reset was queued: the next load is not wiped by a second one.
    loadAt(1);
    // loadAt's 0.6 s and this second together far outlast the half-second delay, so a second
    // queued reset would have cleared the new load by now.
    runtime.stepFor(1.0f);
    EXPECT_TRUE(mission->CargoLost);
    EXPECT_EQ(mission->WoodCount, pile(1).transform().childCount());
}

TEST_F(WoodMissionTest, APileBiggerThanTheTruckLoadsWhatTheTruckCarries) {
    startWood(0);
    // Added before the truck arrives, since the pile's child count decides the load. Plain objects
    // are enough, because the logs shown are the truck's own. The load is cut to the truck's
    // capacity with a warning, so no index runs past its list.
    for (int i = 0; i < 3; ++i) GameObject::create("ExtraLog", &pile(0).transform());
    loadAt(0);
    EXPECT_EQ(mission->WoodCount, static_cast<int>(logs().size()));
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "logs but the truck carries"), 1u);
    for (const auto& log : logs()) EXPECT_TRUE(shown(log));
}

// The expected amount is the load less the counted exits, never below zero. For a pile of three: 3
// - 0 = 3, 3 - 1 = 2, and 3 - (2 + 3) = -2, which becomes 0.
struct DeliveryRow {
    const char* name;
    int fallen;     // logs knocked off the bed before the drop point
    int exitsMore;  // further exits of logs already counted (bounced back in and out again)
    int added;
};

class WoodDeliveryTest : public WoodMissionTest, public ::testing::WithParamInterface<DeliveryRow> {};

TEST_P(WoodDeliveryTest, TheDropPointAddsWhatIsStillOnTheBed) {
    const DeliveryRow& row = GetParam();
    startWood(0);
    loadAt(0);
    for (int i = 0; i < row.fallen; ++i) knockOff(i);
    runtime.stepFrames(3);
    // Called directly, so the count goes up without a log having to cross the collider again.
    for (int i = 0; i < row.exitsMore; ++i) mission->CountExitedLogs();
    deliver();
    EXPECT_EQ(mission->Woods, row.added);
    EXPECT_EQ(mission->StoredWoods, row.added);
    EXPECT_TRUE(shown(hub->WoodStoredText->gameObject()));
    EXPECT_EQ(hub->WoodStoredText->text, std::to_string(row.added));
    EXPECT_EQ(truck().constraints, kFrozen);
    EXPECT_FALSE(mission->CargoLost);
    // Long enough for the truck's release and also for a lost-cargo reset, if one were still
    // queued. The stored amount is therefore checked once more afterwards.
    runtime.stepFor(0.5f);
    EXPECT_EQ(truck().constraints, kFree);
    EXPECT_FALSE(shown(hub->WoodStoredText->gameObject()));
    EXPECT_EQ(hub->OpenWorldWoodText->text, std::to_string(row.added) + "/6");
    // The fill is the stored share of the mission's total of six, so a whole pile gives 3 / 6 =
    // 0.5.
    EXPECT_FLOAT_EQ(fill(), static_cast<float>(row.added) / 6.0f);
    EXPECT_EQ(mission->StoredWoods, row.added) << "no lost-cargo reset follows a delivery";
}

INSTANTIATE_TEST_SUITE_P(Loads, WoodDeliveryTest,
                         ::testing::Values(DeliveryRow{"AllOn", 0, 0, 3},  // the whole pile arrives
                                           DeliveryRow{"OneFallen", 1, 0, 2},  // WoodCount - LogTriggered
                                           DeliveryRow{"MoreExitsThanLogs", 2, 3, 0}),  // never below 0
                         [](const auto& info) { return std::string(info.param.name); });

// --- The countdown, completion and failure -------------------------------------------------

TEST_F(WoodMissionTest, AStandingTruckNeverFails) {
    startWood(0);
    // 245 s for this 240 s mission, run in coarse steps of 0.1 s to keep the test short. A
    // countdown that ignored the truck would have failed by then.
    runtime.stepFor(mission->totalTime + 5.0f, 0.1f);
    EXPECT_FALSE(mission->isTimerMission);
    EXPECT_FLOAT_EQ(mission->time, mission->totalTime);
    EXPECT_FALSE(shown(hub->MissionFail_Panel));
    EXPECT_EQ(eventsEndingWith("Fail"), 0u);
}

TEST_F(WoodMissionTest, TheCountdownStartsAtTheTrucksFirstMoveAndFailsOneFrameAfterRunningOut) {
    startWood(0);
    // Giving the body a speed counts as its first move; no pedal input is needed. Once started,
    // the countdown goes on after the speed is cleared below.
    truck().setVelocity(truck().transform().forward() * 3.0f);
    runtime.stepFrames(2);
    EXPECT_TRUE(mission->isTimerMission);
    truck().setVelocity(glm::vec3(0.0f));
    runtime.stepFor(1.0f);
    // About one second and two frames have passed; 0.9 leaves some room for the frame in which the
    // countdown starts.
    EXPECT_LT(mission->time, mission->totalTime - 0.9f) << "it runs on with the truck standing";

    // 0.01 - 0.0167 = -0.0067 after one step. The failure belongs to the next step, which finds
    // the time already below zero.
    mission->time = 0.01f;
    runtime.step(1.0f / 60.0f);
    EXPECT_LT(mission->time, 0.0f);
    EXPECT_FALSE(shown(hub->MissionFail_Panel)) << "the step that runs out still shows the time";
    runtime.step(1.0f / 60.0f);
    EXPECT_TRUE(shown(hub->MissionFail_Panel));
    EXPECT_TRUE(truck().isKinematic);
    EXPECT_FALSE(shown(hub->OpenWorldWoodTextParent));
    EXPECT_FALSE(shown(hub->MissionTimerParent));
    runtime.stepFor(1.0f);
    EXPECT_EQ(eventCount(instanceName() + "Fail"), 1u);
    EXPECT_EQ(eventsEndingWith("Cmplt"), 0u);
}

TEST_F(WoodMissionTest, DeliveringTheLastLogsCompletesOnceAndShowsTheTimeBeforeTheMark) {
    startWood(0);
    // The countdown is started first, so the check at the end that isTimerMission is false shows
    // that completion stopped it.
    truck().setVelocity(truck().transform().forward() * 3.0f);
    runtime.stepFrames(2);
    ASSERT_TRUE(mission->isTimerMission);
    // Four of six are stored and three arrive, so the total becomes 7 and the share 7 / 6, about
    // 1.17; the fill has to stop at 1.
    mission->StoredWoods = 4;
    loadAt(0);  // three more than the two missing: the fill still ends full
    // Set after loadAt, whose 0.6 s would otherwise come off the running countdown. deliver takes
    // three frames, about 0.05 s, which fits the 0.1 allowed around 240 - 45 = 195.
    mission->time = 45.0f;
    deliver();
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel));
    EXPECT_EQ(eventCount(instanceName() + "Cmplt"), 1u);
    EXPECT_FLOAT_EQ(mission->time, 1000.0f);
    auto* panel = hub->MissionCompleted_Panel->getComponent<MissionCompletePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->targetValueTimeMission, 240.0f - 45.0f, 0.1f) << "the panel read the seconds left";
    EXPECT_EQ(panel->targetValueTimeReward, 60);
    for (auto* o : {&hub->MissionTimerParent, &hub->uiJeep, &hub->jeepInput, &hub->OpenWorldWoodTextParent}) {
        EXPECT_FALSE(shown(*o)) << (*o)->name;
    }
    runtime.stepFor(1.0f);
    // The release queued by the delivery falls due half a second later, inside the second just
    // stepped. It has to leave the truck alone, because the mission has ended in the meantime.
    EXPECT_EQ(truck().constraints, kHeld) << "the delivery's release does not undo the end's hold";
    EXPECT_EQ(mission->StoredWoods, 7);
    EXPECT_EQ(fill(), 1.0f);
    EXPECT_EQ(eventCount(instanceName() + "Cmplt"), 1u);
    EXPECT_EQ(eventsEndingWith("Fail"), 0u);
    EXPECT_FALSE(mission->isTimerMission);
}

// With a total of zero the stored amount of zero is already enough. startWood does not fit here:
// it steps five frames at once, while this test has to look at the very frame in which the
// instance appears.
TEST_F(WoodMissionTest, NothingToDeliverCompletesInTheFirstFrame) {
    loadGameplay(ModeSelection::GameModes::OpenWorldMode);
    // A copy, so the replaced mission list stays with this test and the container the hub held
    // before is left unchanged.
    auto container = std::make_shared<PrefabsContanier>(*hub->_myContainer);
    runtime.assets().add("test/wood_zero", engine::Prefab("WoodZero", [](GameObject& root) {
        root.addComponent<OpenWorldMissionControllor>().totalTime = 60.0f;  // TotalWoodsToCollectInMission left at 0
    }));
    // The reference must use the same key as the asset added above. The list has one entry, so
    // index 0 is the valid one.
    container->openWorldWoodCollectingMission = {engine::AssetRef{"test/wood_zero"}};
    hub->_myContainer = container;
    GameObject* stationObject = GameObject::find("WoodStation");
    ASSERT_NE(stationObject, nullptr);
    station = stationObject->getComponent<OpenWorldMission>();
    auto* trigger = stationObject->getComponentInChildren<OpenWorldMissionsTriggerHandle>();
    ASSERT_NE(trigger, nullptr);
    trigger->MissionHandleRef();
    station->ActiveStartButton();
    tap(hub->StartButtonOpenWorldMissions);
    // Stops at the first frame with an instance, or after ten without one; more frames would hide
    // a completion that came late.
    for (int frame = 0; frame < 10 && !station->MissionInstance; ++frame) runtime.stepFrames(1);
    ASSERT_TRUE(station->MissionInstance);
    EXPECT_TRUE(shown(hub->MissionCompleted_Panel)) << "the frame that made the instance ran its rules";
    EXPECT_EQ(eventCount("WoodZero(Clone)Cmplt"), 1u);
    // The prefab has no truck, which the mission must survive with a single warning, not one per
    // frame.
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "has no truck"), 1u);
}

// --- Leaving ---------------------------------------------------------------------------------

struct LeaveRow {
    const char* name;
    bool complete;  // continue from the result panel, else leave from the running mission
};

// Covers both ways out of a mission, since each has to give back the car and the winch button that
// the start took away.
class WoodLeaveTest : public WoodMissionTest, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(WoodLeaveTest, TheWinchButtonComesBackWithTheCar) {
    startWood(0);
    if (GetParam().complete) {
        // Raising the stored amount to the total is enough: the mission's own check completes it
        // in the next frames, with no load or delivery.
        mission->StoredWoods = mission->TotalWoodsToCollectInMission;
        runtime.stepFrames(2);
        ASSERT_TRUE(shown(hub->MissionCompleted_Panel));
        hub->ContinueOpenWorldExploring();
    } else {
        hub->LeaveMissionOpenWorldMethod();  // the leave button's handler; the car's canvases cover the button
    }
    runtime.stepFrames(2);
    // The instance is gone from here on, so the checks read the station and the hub and no longer
    // touch the mission pointer.
    EXPECT_FALSE(station->MissionInstance);
    EXPECT_TRUE(shown(hub->_selectedCar));
    EXPECT_TRUE(shown(hub->WinchBtn_Throw));
    EXPECT_FALSE(hub->WinchButton_Intialize->activeSelf()) << "content keeps the winch's start button off";
}

INSTANTIATE_TEST_SUITE_P(Exits, WoodLeaveTest,
                         ::testing::Values(LeaveRow{"Leave", false}, LeaveRow{"ContinueAfterTheResult", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The logs on a truck driven hard -------------------------------------------------------

struct BrakeRow {
    const char* name;
    float pedal;  // 0..1 from 14 m/s to a stop
    bool lost;    // every log left the bed
};

// Brackets the grip of the logs from both sides: the same run-up is followed by a hard stop that
// must lose the load and a gentle one that must keep it.
class WoodBrakeTest : public WoodMissionTest, public ::testing::WithParamInterface<BrakeRow> {};

TEST_P(WoodBrakeTest, LogsRideOutFullThrottleAndSlideOffOnlyUnderAHardBrake) {
    const BrakeRow& row = GetParam();
    startWood(0);
    auto& vehicle = *truck().gameObject().getComponent<pkg::vehicle::VehicleController>();
    // With the providers off, the throttle and brake written below are what the truck gets, with
    // no player input in between.
    vehicle.input.takeInputFromProviders = false;
    loadAt(2, 90.0f);  // the west pile, facing east along the flat
    const int n = mission->WoodCount;
    ASSERT_GT(n, 0);
    runtime.stepFor(0.5f);
    vehicle.input.throttle = 1.0f;
    // At most 120 steps of 0.1 s, so a truck that cannot reach 14 m/s ends in the failed check
    // below after 12 s and not in an endless loop.
    for (int i = 0; i < 120 && vehicle.speed() < 14.0f; ++i) runtime.stepFor(0.1f);
    ASSERT_GE(vehicle.speed(), 14.0f) << "the truck did not get up to speed";
    EXPECT_EQ(mission->LogTriggered, 0) << "full throttle keeps the load";
    EXPECT_TRUE(mission->isTimerMission);

    vehicle.input.throttle = 0.0f;
    vehicle.input.brake = row.pedal;
    bool lostShown = false;
    // At most 10 s. The gentle run ends once the truck has nearly stopped. The hard one goes on
    // past the stop, because logs may still be falling and the reset, which clears CargoLost,
    // follows half a second after the loss.
    for (int i = 0; i < 100 && mission->CargoLost && (row.lost || vehicle.speed() > 0.2f); ++i) {
        runtime.stepFor(0.1f);
        // Looked at the first time the text is up. The reset puts the logs back on their rest
        // positions half a second later, and polling each 0.1 s falls well within that time.
        if (!lostShown && shown(hub->CargoLostText)) {
            lostShown = true;
            for (int j = 0; j < n; ++j) {
                const auto& log = logs()[static_cast<std::size_t>(j)];
                // The log's offset turned into the truck's own axes, z forward and y up. With the
                // truck turned 90 degrees, a log 2 m away along world x comes out at z = 2, that
                // is, ahead of it.
                const glm::vec3 onBed =
                    glm::inverse(truck().transform().rotation()) * (log->transform().position() - truck().transform().position());
                EXPECT_TRUE(onBed.z > 0.0f || onBed.y < 0.5f) << "log " << j << " neither slid forward nor fell: " << onBed.x << " "
                                                              << onBed.y << " " << onBed.z;
            }
        }
    }
    EXPECT_EQ(lostShown, row.lost);
    EXPECT_EQ(mission->CargoLost, !row.lost) << "a lost load is reset, a kept one is still on";
    if (!row.lost) {
        EXPECT_EQ(mission->LogTriggered, 0);
    }
    // Holds in both runs, since no drop point was reached: neither braking nor a reset may add
    // wood.
    EXPECT_EQ(mission->StoredWoods, 0);
}

INSTANTIATE_TEST_SUITE_P(Pedal, WoodBrakeTest,
                         ::testing::Values(BrakeRow{"Full", 1.0f, true},  // 1 g: past the logs' grip
                                           BrakeRow{"Gentle", 0.3f, false}),  // 0.3 g: well inside it
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
