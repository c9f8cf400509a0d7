// The hub's play-control exits in the game's own gameplay scene: pause and resume, restart, next
// and the menu return, and leaving, continuing after and restarting an open-world mission at a
// station built here (the content has none yet).
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "content/game_content.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/control/third_person_joystick.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/prefabs_contanier.h"
#include "game/hub/game_manager.h"
#include "game/hub/wind_mil_rotation.h"
#include "game/openworld/open_world_mission.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "game/story/h_mission_manger.h"
#include "packages/analytics/analytics.h"
#include "packages/character/third_person_controller.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::LogLevel;
using Modes = ModeSelection::GameModes;
using scenetest::shown;

using scenetest::eventCount;

// Serves the checks that no such event was sent at all, where the mission name in front does not
// matter. "Leave" matches "WoodRun(Clone)Leave" and any other event with that ending.
bool anyEventEndingWith(const std::string& suffix) {
    for (const std::string& e : pkg::analytics::Analytics::events()) {
        // The size test must come first: the sizes are unsigned, so an event shorter than the
        // suffix would wrap the subtraction to a huge start position and compare would throw. For
        // a 12-character event and a 9-character suffix the comparison starts at 3.
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) return true;
    }
    return false;
}

// The one source for the template's asset id, its prefab name and, through instanceName, the event
// texts the tests expect, so changing a string here changes them together. "?" is reached only by
// a value outside the three cases.
const char* kindName(MissionType kind) {
    switch (kind) {
        case MissionType::WoodCollectingMission: return "Wood";
        case MissionType::CheckPointsMission: return "CheckPoints";
        case MissionType::TrollyAttachMission: return "Trolley";
    }
    return "?";
}

// Where the mission templates put the player's car, relative to the station's mission parent.
const glm::vec3 kStationAt{100.0f, 0.0f, 50.0f};
// With the mission parent on the station's own origin, an instance placed at that parent's origin
// has its car mark at (105, 0.5, 57) in the world. The offset is not zero, so a car left at the
// station itself would fail the position check.
const glm::vec3 kCarOffset{5.0f, 0.5f, 7.0f};
// A quarter turn rather than no turn, so a leave that moved the car but forgot its rotation is
// caught.
const glm::quat kCarTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

// Holds the steps the exit tests share. Load the gameplay scene before using the helpers: they
// work through hub, which points into the loaded scene.
class ExitsTest : public scenetest::GameplaySceneTest {
protected:
    // Plain pointers to objects the scene owns. They are good only while that scene lives, so the
    // tests that build a station are the ones that expect no reload.
    struct Station {
        OpenWorldMission* station = nullptr;
        OpenWorldMissionsTriggerHandle* trigger = nullptr;
        std::vector<GameObject*> childs;
    };

    std::vector<std::string> loads;  // names of the scenes built since the test began watching

    // Call it after loadGameplay, so that the test's own load is not recorded, and once per test:
    // each call adds another handler, and two would record one load twice.
    void watchLoads() {
        runtime.scenes().sceneLoaded.add([this](const std::string& name) { loads.push_back(name); });
    }

    // A station with one start trigger for `kind`, and a template of each kind the hub's container
    // lists ("<Kind>Run"). Nothing is started; `start` does what the trigger's enter and the start
    // button do.
    Station buildStation(MissionType kind, const std::string& name = "Station") {
        // The templates must be in the hub's container before a start can make an instance from
        // one.
        registerTemplates();
        Station s;
        GameObject& root = GameObject::create(name);
        root.transform().setPosition(kStationAt);
        s.station = &root.addComponent<OpenWorldMission>();
        for (int i = 0; i < 2; ++i) {
            GameObject& child = GameObject::create(name + "Child" + std::to_string(i), &root.transform());
            // Kept twice: the raw pointer is for the test's checks, the entry in the station's own
            // list is what starting hides and leaving shows again.
            s.childs.push_back(&child);
            s.station->Childs.push_back(child);
        }
        GameObject& parent = GameObject::create(name + "Missions", &root.transform());
        parent.transform().setLocalPosition(glm::vec3(0.0f));
        s.station->MissionParent = parent;
        GameObject& trigger = GameObject::create(name + "Trigger", &root.transform());
        s.trigger = &trigger.addComponent<OpenWorldMissionsTriggerHandle>();
        s.trigger->MissionsHandle = {kind, 0};
        s.trigger->openWorld = s.station;
        // The houses start hidden, as a trolley mission leaves them, so a leave that shows them
        // again is seen.
        if (hub->TerrainObjRef && hub->TerrainObjRef->TrollyMissionHouses.empty()) {
            // Filled only when the list is empty, so a test that builds two stations gets one pair
            // of houses, not two.
            for (int i = 0; i < 2; ++i) {
                hub->TerrainObjRef->TrollyMissionHouses.push_back(GameObject::create("TrollyHouse" + std::to_string(i)));
            }
        }
        if (hub->TerrainObjRef) {
            // Runs on each call, so houses that were already in the list are hidden too.
            for (const auto& house : hub->TerrainObjRef->TrollyMissionHouses) house->setActive(false);
        }
        return s;
    }

    // The order matters. The trigger registers itself with the hub first, then the station offers
    // the start button, and only then is there a button to tap; a start with no trigger registered
    // ends in a warning instead of a mission.
    void start(const Station& s) {
        s.trigger->MissionHandleRef();
        s.station->ActiveStartButton();
        tap(hub->StartButtonOpenWorldMissions);
        // Gives the mission a few frames to load. The tests still assert that MissionInstance is
        // set before they use it.
        runtime.stepFrames(5);
        // The mission's rules close its objective card once read; none run here, and the card
        // would sit over the result and fail panels' buttons.
        hub->OpenWorldObjectivePanel->setActive(false);
    }

    // An instance carries its template's name with "(Clone)" added, and the events are built
    // around that: the trolley kind gives "TrolleyRun(Clone)", so "StartedTrolleyRun(Clone)" on
    // start and "TrolleyRun(Clone)Leave" on leaving.
    static std::string instanceName(MissionType kind) { return std::string(kindName(kind)) + "Run(Clone)"; }

    // The player drove the mission: the car's controls come back with play only for one seated.
    void seatPlayer() { hub->EnterScript->driving = true; }

    void showPauseAndPause() {
        hub->PasueButton->setActive(true);  // the running mission's rules show it; none run here
        // The pause stops time, so the time scale is 0 afterwards until an exit or the resume sets
        // it back.
        tap(hub->PasueButton);
    }

    // The hud a running mission shows, so the exits have something to hide. The fade covers the
    // whole screen, result and fail buttons too.
    void showMissionHud(bool fading) {
        // The list holds addresses of the hub's references, so the loop works on the hub's own
        // members and copies none.
        for (auto* o : {&hub->MissionTimerParent, &hub->CheckPoint, &hub->OpenWorldWoodTextParent, &hub->LeaveMissionOpenWorld}) {
            (*o)->setActive(true);
        }
        hub->FadeInPanel->setActive(fading);
    }

    // The reference is into the current scene and must not be used once that scene has been
    // replaced. at(0) throws if the hub has no joystick image.
    ThirdPersonJoystick& joystick() { return *hub->JoyStickImage.at(0)->getComponent<ThirdPersonJoystick>(); }

    // Follows the container's entry to its prefab and takes the name from there, so the
    // expectation keeps up with the content. The index counts from zero: 3 is the fourth story
    // mission, and an index past the list throws.
    std::string storyTemplateName(int index) {
        return runtime.assets().find(hub->_myContainer->MissionStoryMode.at(static_cast<std::size_t>(index)).id)->name() +
               "(Clone)";
    }

private:
    // Runs once per test, guarded by registered_, so a second station reuses the same templates.
    // The edited container goes to the hub that is current at that moment; a hub built by a later
    // reload would not have it.
    void registerTemplates() {
        if (registered_) return;
        registered_ = true;
        // Works on a copy and hands it to the hub at the end, so the container that the content
        // shares keeps its own lists.
        auto c = std::make_shared<PrefabsContanier>(*hub->_myContainer);
        const MissionType kinds[] = {MissionType::WoodCollectingMission, MissionType::CheckPointsMission,
                                     MissionType::TrollyAttachMission};
        for (MissionType kind : kinds) {
            const std::string id = std::string("test/") + kindName(kind);
            // The function runs for each instance made from the template, not here, so a restarted
            // mission gets a fresh controller and car mark. It captures nothing, which lets it
            // outlive this loop.
            runtime.assets().add(id, engine::Prefab(std::string(kindName(kind)) + "Run", [](GameObject& root) {
                auto& mission = root.addComponent<OpenWorldMissionControllor>();
                GameObject& car = GameObject::create("CarPos", &root.transform());
                car.transform().setLocalPosition(kCarOffset);
                car.transform().setLocalRotation(kCarTurn);
                // The leave reads this mark to decide where the player's car goes back to.
                mission.CarPositios = car;
                // No expectation in these tests depends on the time or reward numbers.
                mission.totalTime = 120.0f;
                mission.time = 90.0f;
                mission.missionReward = 300;
            }));
            // Refers to the matching list inside the copy. The assignment below replaces what the
            // content listed, so the test's template is the only one of its kind to pick.
            std::vector<engine::AssetRef>& list = kind == MissionType::WoodCollectingMission ? c->openWorldWoodCollectingMission
                                                  : kind == MissionType::CheckPointsMission ? c->OpenWorldCheckPointsMission
                                                                                            : c->OpenWorldTrollyAttachMission;
            list = {engine::AssetRef{id}};
        }
        hub->_myContainer = c;
    }
    bool registered_ = false;
};

// --- Pause and resume ------------------------------------------------------------------------

struct PauseRow {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters and digits.
    const char* name;
    Modes mode;
    bool objectiveBack;  // the open world has no objective panel to bring back

    // GoogleTest finds this by argument lookup and prints the row's name in a failure instead of
    // the struct's raw bytes.
    friend void PrintTo(const PauseRow& row, std::ostream* out) { *out << row.name; }
};

class ExitsPauseTest : public ExitsTest, public ::testing::WithParamInterface<PauseRow> {};

TEST_P(ExitsPauseTest, PauseHidesTheHudAndStopsTimeResumeBringsItBack) {
    loadGameplay(GetParam().mode);
    // Shown by hand first, so that its being hidden after the pause is a change the test can see.
    hub->HorseLockPanel->setActive(true);
    tap(hub->PasueButton);
    EXPECT_TRUE(shown(hub->PausePanel));
    EXPECT_FALSE(shown(hub->objectivePanel));
    EXPECT_FALSE(shown(hub->Indicator));
    EXPECT_FALSE(shown(hub->HorseLockPanel));
    EXPECT_EQ(runtime.time().timeScale(), 0.0f);

    tap(GameObject::find("ResumeButton"));
    EXPECT_FALSE(shown(hub->PausePanel));
    // The two modes part here: the story gets its objective panel back, while the open world's
    // stays hidden.
    EXPECT_EQ(shown(hub->objectivePanel), GetParam().objectiveBack);
    EXPECT_TRUE(shown(hub->Indicator));
    EXPECT_FALSE(shown(hub->HorseLockPanel)) << "a notice hidden by the pause does not come back with the resume";
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExitsPauseTest,
                         ::testing::Values(PauseRow{"Story", Modes::StoryMode, true},
                                           PauseRow{"OpenWorld", Modes::OpenWorldMode, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Restart, next and the menu return -------------------------------------------------------

enum class Where { ResultScreen, Pause, FailPanel };

struct RestartRow {
    const char* name;
    Modes mode;
    Where where;
    int index;         // the mission being played when the button is pressed
    bool flagBefore;   // isRestarted just before the press
    // In the story a restart from the result screen leaves the flag set, while one from the pause
    // or fail panel leaves it clear. The open world leaves it as it was, which is why it has a row
    // for each value.
    bool flagAfter;
    int indexBuilt;    // MissionIndex once the fresh hub has built

    friend void PrintTo(const RestartRow& row, std::ostream* out) { *out << row.name; }
};

class ExitsRestartTest : public ExitsTest, public ::testing::WithParamInterface<RestartRow> {};

// Traced for the row "StoryResultScreenAfterTheFourth": the index is 3, showing the result panel
// makes it 4, the restart steps it back, and the fresh hub plays 3 again. From the pause or fail
// panel nothing has moved the index, so 2 stays 2.
TEST_P(ExitsRestartTest, ReloadsTheSceneAndReplaysTheRightMission) {
    const RestartRow& row = GetParam();
    // Set before the load because the hub picks its story mission while it builds.
    PrefManager::MissionIndex = row.index;
    loadGameplay(row.mode);
    // A Ref turns false when its object is destroyed, which is how the test tells a real reload
    // from a hub that was merely reset.
    engine::Ref<GameManager> before = hub;
    const char* button = nullptr;
    switch (row.where) {
        case Where::ResultScreen:
            hub->MissionCompleted_Panel->setActive(true);  // pays and moves the index on
            button = "RestartButton";
            break;
        case Where::Pause:
            tap(hub->PasueButton);
            button = "PauseRestartButton";
            break;
        case Where::FailPanel:
            hub->MissionFail_Panel->setActive(true);
            button = "FailRestartButton";
            break;
    }
    // Set last, just before the press, so that neither the scene load nor the panel opened above
    // can change the value the button sees.
    PrefManager::isRestarted = row.flagBefore;
    watchLoads();
    tap(GameObject::find(button));
    // Long enough for the reload to finish and the new hub to build.
    runtime.stepFor(2.0f);

    EXPECT_FALSE(before) << "the old hub went with its scene";
    // Compares the whole list, so a second reload from the same press would fail as well.
    EXPECT_EQ(loads, std::vector<std::string>{content::kGameplayScene});
    EXPECT_EQ(PrefManager::isRestarted, row.flagAfter);
    EXPECT_EQ(PrefManager::MissionIndex, row.indexBuilt);
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    // The fixture's pointer still names the hub that went with the old scene, so it must be
    // fetched again before anything below reads it.
    hub = GameManager::_instance.get();
    ASSERT_NE(hub, nullptr);
    if (row.mode == Modes::StoryMode) {
        ASSERT_TRUE(hub->MissionsVarRef);
        EXPECT_EQ(hub->MissionsVarRef->gameObject().name, storyTemplateName(row.indexBuilt));
    } else {
        // The open world has no story mission to compare by name, so a selected car stands as the
        // sign that the hub built.
        EXPECT_FALSE(hub->MissionsVarRef);
        EXPECT_TRUE(hub->_selectedCar) << "the open world built again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ExitsRestartTest,
    ::testing::Values(
        // The result screen has already moved the index on; the replay steps it back.
        RestartRow{"StoryResultScreen", Modes::StoryMode, Where::ResultScreen, 1, false, true, 1},
        RestartRow{"StoryResultScreenAfterTheFourth", Modes::StoryMode, Where::ResultScreen, 3, false, true, 3},
        RestartRow{"StoryPause", Modes::StoryMode, Where::Pause, 2, true, false, 2},
        RestartRow{"StoryFailPanel", Modes::StoryMode, Where::FailPanel, 2, true, false, 2},
        RestartRow{"OpenWorldPauseKeepsASetFlag", Modes::OpenWorldMode, Where::Pause, 2, true, true, 2},
        RestartRow{"OpenWorldPauseKeepsAClearFlag", Modes::OpenWorldMode, Where::Pause, 2, false, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReloadRow {
    const char* name;
    // Called directly, not through a button, so the state can be checked in the same frame, before
    // the scene is replaced.
    void (GameManager::*press)();

    friend void PrintTo(const ReloadRow& row, std::ostream* out) { *out << row.name; }
};

class ExitsReloadTest : public ExitsTest, public ::testing::WithParamInterface<ReloadRow> {};

// The old scene lives until the frame ends, with the character held still and time running again.
TEST_P(ExitsReloadTest, WaitsForTheFrameEndWithTheJoystickLocked) {
    loadGameplay(Modes::StoryMode);
    // Stops time first, so the return to a time scale of 1 is brought about by the press.
    tap(hub->PasueButton);
    ThirdPersonJoystick& stick = joystick();
    // Moves the knob 40 units off its rest position, so that snapping back to m_StartPos can be
    // seen.
    stick.transform().setLocalPosition(stick.m_StartPos + glm::vec3(40.0f, 0.0f, 0.0f));
    engine::Ref<GameManager> before = hub;
    watchLoads();

    std::invoke(GetParam().press, hub);
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    // The drag flag is the lock here: it is set although nobody is touching the stick.
    EXPECT_TRUE(stick.IsDragging);
    EXPECT_EQ(stick.transform().localPosition(), stick.m_StartPos);
    EXPECT_TRUE(before);
    EXPECT_TRUE(loads.empty());

    // One frame is enough: the old hub is gone and the new scene is active when it ends.
    runtime.step(1.0f / 60.0f);
    EXPECT_FALSE(before);
    EXPECT_EQ(loads, std::vector<std::string>{content::kGameplayScene});
    EXPECT_EQ(runtime.scenes().activeSceneName(), content::kGameplayScene);
}

INSTANTIATE_TEST_SUITE_P(Presses, ExitsReloadTest,
                         ::testing::Values(ReloadRow{"Restart", &GameManager::Restart}, ReloadRow{"Next", &GameManager::Next}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NextRow {
    const char* name;
    int index;  // the mission just completed
    int indexBuilt;

    friend void PrintTo(const NextRow& row, std::ostream* out) { *out << row.name; }
};

class ExitsNextTest : public ExitsTest, public ::testing::WithParamInterface<NextRow> {};

// The result panel moves the index on, not the button. After the first mission 0 becomes 1 and
// mission 1 is built; after the fourth, 3 becomes 4 but the gameplay scene comes back at 3, since
// there is no fifth to build.
TEST_P(ExitsNextTest, TheResultScreensNextBuildsTheFollowingMissionAndTheFourthAgain) {
    PrefManager::MissionIndex = GetParam().index;
    loadGameplay(Modes::StoryMode);
    hub->MissionCompleted_Panel->setActive(true);
    watchLoads();
    tap(GameObject::find("NextButton"));
    runtime.stepFor(2.0f);

    EXPECT_EQ(loads, std::vector<std::string>{content::kGameplayScene});
    EXPECT_EQ(PrefManager::MissionIndex, GetParam().indexBuilt);
    // Going on is not a replay, so the flag must stay clear.
    EXPECT_FALSE(PrefManager::isRestarted);
    hub = GameManager::_instance.get();
    ASSERT_TRUE(hub && hub->MissionsVarRef);
    EXPECT_EQ(hub->MissionsVarRef->gameObject().name, storyTemplateName(GetParam().indexBuilt));
}

INSTANTIATE_TEST_SUITE_P(Missions, ExitsNextTest,
                         ::testing::Values(NextRow{"AfterTheFirst", 0, 1}, NextRow{"AfterTheThird", 2, 3},
                                           NextRow{"AfterTheFourth", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitsTest, MenuFromPauseLoadsTheMenuAsynchronouslyAndKeepsTheHandOverValues) {
    PrefManager::MissionIndex = 2;
    loadGameplay(Modes::StoryMode);
    // Set after the load, so the check at the end compares with a value that only the way to the
    // menu could have changed.
    PrefManager::isRestarted = true;
    watchLoads();
    tap(hub->PasueButton);
    tap(GameObject::find("PauseMenuButton"));
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    // The old hub can still be read here because the menu has not replaced the scene yet.
    EXPECT_TRUE(shown(hub->LoadingImage));
    EXPECT_TRUE(loads.empty()) << "the menu loads over a few frames, behind the loading image";

    runtime.stepFor(1.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
    EXPECT_EQ(runtime.scenes().activeSceneIndex(), 0);
    EXPECT_EQ(PrefManager::MissionIndex, 2);
    EXPECT_TRUE(PrefManager::isRestarted);
}

struct DoubleRow {
    const char* name;
    std::vector<void (GameManager::*)()> presses;  // all in one frame, on the result screen
    std::string scene;
    int indexBuilt;
    bool flag;

    friend void PrintTo(const DoubleRow& row, std::ostream* out) { *out << row.name; }
};

class ExitsDoubleTapTest : public ExitsTest, public ::testing::WithParamInterface<DoubleRow> {};

// The index is 3 and the result panel makes it 4 before the presses. The second call must do
// nothing at all: it may not load a scene, and it may not touch the index or the flag either.
TEST_P(ExitsDoubleTapTest, OnlyTheFirstSceneChangeOfAFrameActs) {
    PrefManager::MissionIndex = 3;
    loadGameplay(Modes::StoryMode);
    hub->MissionCompleted_Panel->setActive(true);  // index 4
    watchLoads();
    // No frame is stepped between the calls, so they fall into the same frame.
    for (auto press : GetParam().presses) std::invoke(press, hub);
    runtime.stepFor(2.0f);

    EXPECT_EQ(loads, std::vector<std::string>{GetParam().scene});
    // The index is compared only where a fresh gameplay hub was built.
    if (GetParam().scene == content::kGameplayScene) {
        EXPECT_EQ(PrefManager::MissionIndex, GetParam().indexBuilt);
    }
    EXPECT_EQ(PrefManager::isRestarted, GetParam().flag);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ExitsDoubleTapTest,
    ::testing::Values(
        DoubleRow{"NextTwice", {&GameManager::Next, &GameManager::Next}, content::kGameplayScene, 3, false},
        DoubleRow{"MenuTwice", {&GameManager::MainScene, &GameManager::MainScene}, "Menu", 4, false},
        DoubleRow{"RestartThenMenu", {&GameManager::Restart, &GameManager::MainScene}, content::kGameplayScene, 3, true},
        DoubleRow{"MenuThenRestart", {&GameManager::MainScene, &GameManager::Restart}, "Menu", 4, false},
        // Restart would flag a replay and step the index back to the third mission.
        DoubleRow{"NextThenRestart", {&GameManager::Next, &GameManager::Restart}, content::kGameplayScene, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The open world --------------------------------------------------------------------------

struct KindRow {
    const char* name;
    MissionType kind;
    bool kinematicAfter;  // set kinematic before leaving: the wood exit leaves that as it was
    // buildStation hides the houses, so true means that the exit itself showed them. Only the
    // trolley row expects it.
    bool housesBack;
    // Whether the leave puts the car on the mission's mark with the player in its seat. Only the
    // wood row expects this.
    bool seated;

    friend void PrintTo(const KindRow& row, std::ostream* out) { *out << row.name; }
};

class ExitsOpenWorldKindTest : public ExitsTest, public ::testing::WithParamInterface<KindRow> {};

TEST_P(ExitsOpenWorldKindTest, StartLoadsTheMissionUnderTheStation) {
    loadGameplay(Modes::OpenWorldMode);
    const Station s = buildStation(GetParam().kind);
    start(s);
    EXPECT_FALSE(shown(hub->StartButtonOpenWorldMissions));
    // An assert, because the lines below follow the reference and would crash on an empty one.
    ASSERT_TRUE(s.station->MissionInstance);
    GameObject& instance = *s.station->MissionInstance;
    EXPECT_EQ(instance.name, instanceName(GetParam().kind));
    EXPECT_EQ(instance.transform().parent(), &s.station->MissionParent->transform());
    // The hub must hold the controller of this very instance, since its exits read the car mark
    // through it.
    EXPECT_EQ(hub->OpenWordMissions.get(), instance.getComponent<OpenWorldMissionControllor>());
    for (GameObject* child : s.childs) EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(eventCount("Started" + instanceName(GetParam().kind)), 1u);
}

TEST_P(ExitsOpenWorldKindTest, LeaveEndsTheMissionAndPutsTheWorldBack) {
    const KindRow& row = GetParam();
    loadGameplay(Modes::OpenWorldMode);
    const Station s = buildStation(row.kind);
    start(s);
    ASSERT_TRUE(s.station->MissionInstance);
    // Read before leaving, because the mark belongs to the instance that the leave destroys.
    const glm::vec3 carTarget = hub->OpenWordMissions->CarPositios->transform().position();
    const glm::quat carTurn = hub->OpenWordMissions->CarPositios->transform().rotation();
    showPauseAndPause();
    ASSERT_EQ(runtime.time().timeScale(), 0.0f);
    // Also shows the leave button, which is tapped below.
    showMissionHud(true);
    // Both values differ from what the leave should put back, so a reset that was skipped shows
    // up. The wood row expects the body to stay kinematic.
    hub->_selectedCarRigidbody->isKinematic = true;
    hub->_selectedCarRigidbody->constraints = 10;
    // With the car switched off, the wood exit also has to switch it on again.
    if (row.kind == MissionType::WoodCollectingMission) hub->_selectedCar->setActive(false);  // the mission's truck drove

    tap(hub->LeaveMissionOpenWorld);

    EXPECT_FALSE(s.station->MissionInstance);
    EXPECT_EQ(eventCount(instanceName(row.kind) + "Leave"), 1u);
    EXPECT_FALSE(s.trigger->InMissionCollider);
    for (auto* o : {&hub->LeaveMissionOpenWorld, &hub->PausePanel, &hub->MissionTimerParent, &hub->CheckPoint,
                    &hub->OpenWorldWoodTextParent, &hub->FadeInPanel}) {
        // activeSelf reads the object's own flag, so a hidden parent cannot make this pass. The
        // name is printed because the loop would otherwise not say which object failed.
        EXPECT_FALSE((*o)->activeSelf()) << (*o)->name;
    }
    EXPECT_FALSE(hub->MissionTimerParent->getComponent<engine::Image>()->enabled());
    EXPECT_FALSE(hub->MissionTimerText->enabled());
    for (GameObject* child : s.childs) EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);

    engine::RigidBody& body = *hub->_selectedCarRigidbody;
    EXPECT_EQ(body.constraints, 0);
    EXPECT_EQ(body.isKinematic, row.kinematicAfter);
    for (const auto& house : hub->TerrainObjRef->TrollyMissionHouses) EXPECT_EQ(house->activeSelf(), row.housesBack);
    EXPECT_EQ(hub->MissionExitedWood, row.seated);
    if (row.seated) {
        EXPECT_TRUE(hub->_selectedCar->activeSelf());
        const engine::Transform& car = hub->_selectedCar->transform();
        EXPECT_LT(glm::distance(car.position(), carTarget), 1e-3f);
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product of 0.9999 allows an error of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(car.rotation(), carTurn)), 0.9999f);
        const engine::Transform& seat = hub->_selectedCar->getComponent<VCarControl>()->PlayerPositionSystem.Seat->transform();
        const engine::Transform& body = hub->Character->gameObject().transform();
        // The player must hang under the seat with no offset and no turn of its own; a rotation
        // whose w is 1 or -1 is no turn.
        EXPECT_EQ(body.parent(), &seat);
        EXPECT_LT(glm::length(body.localPosition()), 1e-4f);
        EXPECT_GT(std::abs(body.localRotation().w), 0.9999f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExitsOpenWorldKindTest,
                         ::testing::Values(KindRow{"Wood", MissionType::WoodCollectingMission, true, false, true},
                                           KindRow{"CheckPoints", MissionType::CheckPointsMission, false, false, false},
                                           KindRow{"Trolley", MissionType::TrollyAttachMission, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ContinueRow {
    const char* name;
    // A pointer to a data member. std::invoke with the hub gives that hub's panel, so one test
    // body serves both panels.
    engine::Ref<GameObject> GameManager::*panel;
    const char* button;

    friend void PrintTo(const ContinueRow& row, std::ostream* out) { *out << row.name; }
};

class ExitsContinueTest : public ExitsTest, public ::testing::WithParamInterface<ContinueRow> {};

TEST_P(ExitsContinueTest, ContinuesExploringWithoutAReload) {
    loadGameplay(Modes::OpenWorldMode);
    const Station s = buildStation(MissionType::TrollyAttachMission);
    start(s);
    ASSERT_TRUE(s.station->MissionInstance);
    seatPlayer();
    // No fade here, because the button tapped below is on a panel the fade would cover.
    showMissionHud(false);
    std::invoke(GetParam().panel, hub)->setActive(true);
    // Hidden first so that their return can be seen. They come back because seatPlayer has marked
    // the player as driving.
    for (auto* o : {&hub->jeepInput, &hub->PasueButton, &hub->uiJeep}) (*o)->setActive(false);
    // Neither 0 nor 1, so the last check can tell that continuing leaves the time scale alone.
    // Leaving from the pause sets it to 1 instead.
    runtime.time().setTimeScale(0.5f);
    watchLoads();
    engine::Ref<GameManager> before = hub;

    tap(GameObject::find(GetParam().button));

    EXPECT_TRUE(before);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(shown(hub->MissionCompleted_Panel));
    EXPECT_FALSE(shown(hub->MissionFail_Panel));
    for (auto* o : {&hub->jeepInput, &hub->PasueButton, &hub->uiJeep}) EXPECT_TRUE((*o)->activeSelf()) << (*o)->name;
    EXPECT_EQ(eventCount(instanceName(MissionType::TrollyAttachMission) + "Leave"), 1u);
    EXPECT_FALSE(s.station->MissionInstance);
    EXPECT_FALSE(s.trigger->InMissionCollider);
    EXPECT_FALSE(hub->MissionTimerParent->activeSelf());
    EXPECT_FALSE(hub->_selectedCarRigidbody->isKinematic);
    for (const auto& house : hub->TerrainObjRef->TrollyMissionHouses) EXPECT_TRUE(house->activeSelf());
    for (GameObject* child : s.childs) EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(runtime.time().timeScale(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Panels, ExitsContinueTest,
                         ::testing::Values(ContinueRow{"ResultNext", &GameManager::MissionCompleted_Panel, "NextButton"},
                                           ContinueRow{"FailContinue", &GameManager::MissionFail_Panel, "FailContinueButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitsTest, OpenWorldFailRestartLoadsTheSameMissionAgain) {
    loadGameplay(Modes::OpenWorldMode);
    const Station s = buildStation(MissionType::TrollyAttachMission);
    start(s);
    ASSERT_TRUE(s.station->MissionInstance);
    engine::Ref<GameObject> first = s.station->MissionInstance;
    seatPlayer();
    showMissionHud(true);
    hub->MissionFail_Panel->setActive(true);
    for (auto* o : {&hub->jeepInput, &hub->PasueButton, &hub->uiJeep}) (*o)->setActive(false);
    hub->_selectedCarRigidbody->isKinematic = true;
    hub->_selectedCarRigidbody->constraints = 10;
    watchLoads();

    // Called directly because the fade is up and covers the fail panel's button.
    hub->OpenWorldRestartMission();

    EXPECT_FALSE(first);
    EXPECT_EQ(eventCount(instanceName(MissionType::TrollyAttachMission) + "Restarted"), 1u);
    EXPECT_FALSE(shown(hub->MissionFail_Panel));
    // Checked before any frame is stepped: the mission that loads next shows its timer again, and
    // this would then fail.
    for (auto* o : {&hub->MissionTimerParent, &hub->FadeInPanel, &hub->CheckPoint, &hub->OpenWorldWoodTextParent}) {
        EXPECT_FALSE((*o)->activeSelf()) << (*o)->name;
    }
    EXPECT_FALSE(hub->MissionTimerParent->getComponent<engine::Image>()->enabled());
    EXPECT_FALSE(hub->MissionTimerText->enabled());
    for (auto* o : {&hub->jeepInput, &hub->PasueButton, &hub->uiJeep}) EXPECT_TRUE((*o)->activeSelf()) << (*o)->name;
    EXPECT_FALSE(hub->_selectedCarRigidbody->isKinematic);
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 0);

    // The same mission loads again in place, and its set-up brings its timer back.
    runtime.stepFrames(5);
    EXPECT_TRUE(loads.empty());
    ASSERT_TRUE(s.station->MissionInstance);
    EXPECT_TRUE(shown(hub->MissionTimerParent));
    EXPECT_EQ(s.station->MissionInstance->name, instanceName(MissionType::TrollyAttachMission));
    // One from the first start and one from the restart.
    EXPECT_EQ(eventCount("Started" + instanceName(MissionType::TrollyAttachMission)), 2u);
}

TEST_F(ExitsTest, OpenWorldRestartDoesNothingInStoryMode) {
    loadGameplay(Modes::StoryMode);
    const Station s = buildStation(MissionType::CheckPointsMission);
    start(s);
    ASSERT_TRUE(s.station->MissionInstance);
    engine::Ref<GameObject> first = s.station->MissionInstance;
    hub->MissionFail_Panel->setActive(true);
    // Cleared after the start, so the check for an empty log covers the restart call alone. In
    // story mode it must not even warn.
    runtime.log().clear();
    watchLoads();

    hub->OpenWorldRestartMission();
    runtime.stepFrames(5);

    EXPECT_TRUE(first);
    // The same object as before, so the mission was neither destroyed nor swapped for a new one.
    EXPECT_EQ(s.station->MissionInstance.get(), first.get());
    EXPECT_TRUE(shown(hub->MissionFail_Panel));
    EXPECT_FALSE(anyEventEndingWith("Restarted"));
    EXPECT_TRUE(runtime.log().lines().empty());
    EXPECT_TRUE(loads.empty());
}

// A trigger entered after the start (the player drove through another station) is the hub's
// registered one, but the exits still end the mission that trigger A started.
TEST_F(ExitsTest, ExitsEndTheMissionOfTheTriggerThatStartedIt) {
    loadGameplay(Modes::OpenWorldMode);
    const Station a = buildStation(MissionType::WoodCollectingMission, "StationA");
    const Station b = buildStation(MissionType::TrollyAttachMission, "StationB");
    start(a);
    ASSERT_TRUE(a.station->MissionInstance);
    engine::Ref<GameObject> first = a.station->MissionInstance;
    // Driving through another station during the mission registers its trigger but offers nothing.
    b.trigger->MissionHandleRef();
    // The station is asked to offer its button just as in a normal start, but the running mission
    // keeps the button hidden.
    b.station->ActiveStartButton();
    EXPECT_FALSE(shown(hub->StartButtonOpenWorldMissions));
    hub->StartButtonOpenWorld();  // a press that got through all the same
    runtime.stepFrames(3);
    EXPECT_FALSE(b.station->MissionInstance);

    hub->MissionFail_Panel->setActive(true);
    tap(GameObject::find("FailRestartButton"));
    runtime.stepFrames(5);
    EXPECT_FALSE(first);
    ASSERT_TRUE(a.station->MissionInstance);
    // The name tells the stations apart: a restart that followed the last registered trigger would
    // have loaded station B's trolley mission.
    EXPECT_EQ(a.station->MissionInstance->name, instanceName(MissionType::WoodCollectingMission));
    EXPECT_FALSE(b.station->MissionInstance);

    hub->LeaveMissionOpenWorldMethod();
    EXPECT_FALSE(a.station->MissionInstance);
    EXPECT_FALSE(a.trigger->InMissionCollider);
    EXPECT_TRUE(hub->MissionExitedWood) << "the wood exit ran";
    // A leave that went by station B's kind would have shown the houses, as the trolley exit does.
    for (const auto& house : hub->TerrainObjRef->TrollyMissionHouses) EXPECT_FALSE(house->activeSelf());
    // Once, although the mission was ended twice: the restart before it sends an event ending in
    // "Restarted", not "Leave".
    EXPECT_EQ(eventCount(instanceName(MissionType::WoodCollectingMission) + "Leave"), 1u);
    for (GameObject* child : a.childs) EXPECT_TRUE(child->activeSelf());
}

// A start press at another trigger of the same station while its mission runs starts nothing, so
// it must not take over the running mission either.
TEST_F(ExitsTest, AStartPressThatStartsNothingLeavesTheRunningMissionsTrigger) {
    loadGameplay(Modes::OpenWorldMode);
    const Station s = buildStation(MissionType::CheckPointsMission);
    GameObject& other = GameObject::create("SecondTrigger", &s.station->transform());
    auto& second = other.addComponent<OpenWorldMissionsTriggerHandle>();
    // A different kind from the running mission, so if this trigger did take over, the leave would
    // run the wood exit and set MissionExitedWood.
    second.MissionsHandle = {MissionType::WoodCollectingMission, 0};
    second.openWorld = s.station;
    start(s);
    ASSERT_TRUE(s.station->MissionInstance);
    second.MissionHandleRef();
    s.station->ActiveStartButton();
    EXPECT_FALSE(shown(hub->StartButtonOpenWorldMissions)) << "no start is offered while a mission runs";
    hub->StartButtonOpenWorld();
    runtime.stepFrames(5);
    ASSERT_EQ(eventCount("Started" + instanceName(MissionType::CheckPointsMission)), 1u);

    hub->LeaveMissionOpenWorldMethod();
    // Only the trigger that started the mission is tied to its exit, so this is the one whose flag
    // must be cleared.
    EXPECT_FALSE(s.trigger->InMissionCollider);
    EXPECT_FALSE(hub->MissionExitedWood) << "the check-point mission was left, not a wood one";
}

// --- Missing pieces: the exits skip what they cannot end, with a warning ---------------------

struct MissingRow {
    const char* name;
    bool startFirst;     // a check-point mission is started first
    bool dropInstance;   // ... and its instance is gone before the exit
    void (GameManager::*exit)();
    const char* warning;

    friend void PrintTo(const MissingRow& row, std::ostream* out) { *out << row.name; }
};

class ExitsMissingTest : public ExitsTest, public ::testing::WithParamInterface<MissingRow> {};

TEST_P(ExitsMissingTest, SkipsTheEventAndDestroyWithAWarning) {
    const MissingRow& row = GetParam();
    loadGameplay(Modes::OpenWorldMode);
    seatPlayer();
    // Stays empty in the rows that start nothing, so the loop over its children at the end has
    // nothing to check there.
    Station s;
    if (row.startFirst) {
        s = buildStation(MissionType::CheckPointsMission);
        start(s);
        ASSERT_TRUE(s.station->MissionInstance);
        if (row.dropInstance) {
            GameObject::destroy(s.station->MissionInstance.get());
            // Steps one frame so that the destroy has taken effect and the exit meets an empty
            // reference.
            runtime.stepFrames(1);
        }
    }
    // Cleared after the set-up, so events and warnings from starting the mission are not counted
    // against the exit.
    pkg::analytics::Analytics::clearEvents();
    runtime.log().clear();
    // Both panels are shown whatever the row, so each exit that should close one has something to
    // close.
    hub->PausePanel->setActive(true);
    hub->MissionFail_Panel->setActive(true);

    std::invoke(row.exit, hub);
    runtime.stepFrames(2);

    EXPECT_EQ(runtime.log().count(LogLevel::Warning, row.warning), 1u);
    EXPECT_EQ(runtime.log().count(LogLevel::Error, ""), 0u);
    EXPECT_FALSE(anyEventEndingWith("Leave"));
    EXPECT_FALSE(anyEventEndingWith("Restarted"));
    // What must still happen depends on the exit: leaving closes the pause panel and restores
    // time, while continuing closes the fail panel and brings the car's controls back.
    if (row.exit == &GameManager::LeaveMissionOpenWorldMethod) {
        EXPECT_FALSE(shown(hub->PausePanel));
        EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    }
    if (row.exit == &GameManager::ContinueOpenWorldExploring) {
        EXPECT_FALSE(shown(hub->MissionFail_Panel));
        EXPECT_TRUE(hub->jeepInput->activeSelf());
    }
    // Even with the instance gone, leaving must show the station's children again; otherwise the
    // station would stay hidden for the rest of the session.
    for (GameObject* child : s.childs) EXPECT_TRUE(child->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, ExitsMissingTest,
    ::testing::Values(
        MissingRow{"LeaveWithNoMission", false, false, &GameManager::LeaveMissionOpenWorldMethod, "leaving has nothing"},
        MissingRow{"ContinueWithNoMission", false, false, &GameManager::ContinueOpenWorldExploring, "leaving has nothing"},
        MissingRow{"RestartWithNoMission", false, false, &GameManager::OpenWorldRestartMission, "the restart has nothing"},
        MissingRow{"StartOutsideEveryTrigger", false, false, &GameManager::StartButtonOpenWorld, "outside every start trigger"},
        MissingRow{"LeaveAfterTheInstanceWent", true, true, &GameManager::LeaveMissionOpenWorldMethod, "leaving has nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitsTest, WoodLeaveWithNoControllerKeepsTheCarWhereItIs) {
    loadGameplay(Modes::OpenWorldMode);
    const Station s = buildStation(MissionType::WoodCollectingMission);
    start(s);
    ASSERT_TRUE(s.station->MissionInstance);
    // Drops the controller while the instance stays, so the car mark cannot be found but the event
    // and the destroy still have their object.
    hub->OpenWordMissions = nullptr;
    hub->_selectedCarRigidbody->isKinematic = true;
    const glm::vec3 carAt = hub->_selectedCar->transform().position();
    runtime.log().clear();

    hub->LeaveMissionOpenWorldMethod();

    EXPECT_EQ(runtime.log().count(LogLevel::Warning, "no car position"), 1u);
    // Exact equality holds because no frame is stepped after the position was read, so physics
    // cannot have moved the car.
    EXPECT_EQ(hub->_selectedCar->transform().position(), carAt);
    EXPECT_EQ(eventCount(instanceName(MissionType::WoodCollectingMission) + "Leave"), 1u);
    // The missing mark costs only the move of the car; the rest of the wood exit runs as usual.
    EXPECT_FALSE(s.station->MissionInstance);
    EXPECT_TRUE(hub->MissionExitedWood);
}

// A failed mission whose instance is already gone still has to take the fail panel down and
// start the mission again; only the event and the destroy have nothing to act on.
TEST_F(ExitsTest, FailRestartAfterTheInstanceWentStillRestarts) {
    loadGameplay(Modes::OpenWorldMode);
    const Station s = buildStation(MissionType::TrollyAttachMission);
    start(s);
    ASSERT_TRUE(s.station->MissionInstance);
    GameObject::destroy(s.station->MissionInstance.get());
    // The instance has to be really gone before the button is tapped, or this would be an ordinary
    // restart.
    runtime.stepFrames(1);
    seatPlayer();
    hub->MissionFail_Panel->setActive(true);
    // Hidden so that the restart is seen to bring it back, which it does for a seated player.
    hub->jeepInput->setActive(false);
    runtime.log().clear();

    tap(GameObject::find("FailRestartButton"));
    runtime.stepFrames(5);

    EXPECT_EQ(runtime.log().count(LogLevel::Warning, "the restart has nothing"), 1u);
    EXPECT_FALSE(anyEventEndingWith("Restarted"));
    EXPECT_FALSE(shown(hub->MissionFail_Panel));
    EXPECT_TRUE(hub->jeepInput->activeSelf());
    // The restart finds the mission again through the trigger and station, which do not depend on
    // the lost instance.
    EXPECT_TRUE(s.station->MissionInstance) << "the same mission loads again";
}

}  // namespace
