// The play-control buttons: pause and resume, the reloads of restart and next, the menu return,
// and starting, leaving, continuing after and restarting an open-world mission.
#include "game/hub/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/third_person_joystick.h"
#include "game/control/v_car_control.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/scene_refs.h"
#include "game/hub/hub_lookups.h"
#include "game/hub/wind_mil_rotation.h"
#include "game/openworld/open_world_mission.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "packages/analytics/analytics.h"
#include "packages/character/third_person_controller.h"

using engine::GameObject;
using Modes = ModeSelection::GameModes;

namespace {

bool storyMode() { return ModeSelection::Modes == Modes::StoryMode; }

// The running mission's instance, or null with one line saying why the exit step is skipped.
GameObject* runningMission(const engine::Ref<OpenWorldMissionsTriggerHandle>& trigger, const char* step) {
    // Any missing link, from trigger to station to instance, gives null and the warning. Callers
    // destroy the instance they get but carry on with their other steps when there is none.
    GameObject* instance = trigger && trigger->openWorld ? trigger->openWorld->MissionInstance.get() : nullptr;
    if (!instance) Debug::LogWarning(std::string("no open-world mission is running; ") + step + " has nothing to end");
    return instance;
}

}  // namespace

// The time scale is global and stays at 0 until something sets it back, so a way out of the pause
// has to restore it, as resume, restart, next, the menu return and leaving a mission do.
void GameManager::PausePanelMet() {
    setActive(PausePanel, true);
    setActive(objectivePanel, false);
    setActive(Indicator, false);
    setActive(HorseLockPanel, false);
    Time::setTimeScale(0.0f);
}

void GameManager::ResumePanelMet() {
    setActive(PausePanel, false);
    // The objective panel belongs to the story; in other modes resuming leaves it hidden.
    if (storyMode()) setActive(objectivePanel, true);
    setActive(Indicator, true);
    Time::setTimeScale(1.0f);
}

// Reloads the current scene. sceneLeaving_ is raised by the first press that leaves, so further
// taps on restart, next or the menu button do nothing while the load runs.
void GameManager::Restart() {
    if (sceneLeaving_) return;
    // True only when restarting from the completed panel; a restart from the pause or the fail
    // panel stores false. Outside the story the value is not touched.
    if (storyMode()) PrefManager::isRestarted = shownInScene(MissionCompleted_Panel);
    if (shownInScene(Indicator)) Indicator->setActive(false);
    Time::setTimeScale(1.0f);
    lockJoystick();
    reloadScene();
}

// In the story this reloads the scene for the mission the index now names: after mission 3 the
// index is 4 and is brought back to 3. In the other modes nothing is reloaded and play goes on in
// the same scene.
void GameManager::Next() {
    if (sceneLeaving_) return;
    if (!storyMode()) {
        ContinueOpenWorldExploring();
        return;
    }
    // The result panel has already moved the index on; after the fourth mission it plays again.
    if (PrefManager::MissionIndex > 3) PrefManager::MissionIndex = 3;
    Time::setTimeScale(1.0f);
    lockJoystick();
    reloadScene();
}

void GameManager::MainScene() {
    if (sceneLeaving_) return;
    // Raised here by hand, since this exit does not go through reloadScene.
    sceneLeaving_ = true;
    Time::setTimeScale(1.0f);
    // An asynchronous load lets the current scene run on for a while, so the loading image covers
    // it first.
    setActive(LoadingImage, true);
    SceneManager::loadSceneAsync(0);
}

void GameManager::lockJoystick() {
    ThirdPersonJoystick* joystick = hub::joystickOf(JoyStickImage);
    if (!joystick) return;
    joystick->IsDragging = true;  // no drag walks the character while the scene goes
    joystick->ResetJoyStickValue();
}

void GameManager::reloadScene() {
    sceneLeaving_ = true;
    engine::SceneService& scenes = engine::Runtime::current().scenes();
    scenes.loadScene(scenes.activeSceneName());
}

// --- The open world ------------------------------------------------------------------------------

void GameManager::StartButtonOpenWorld() {
    // Hidden first: a mission that cannot load gives the button straight back.
    setActive(StartButtonOpenWorldMissions, false);
    // OpenWorldTrigger is the trigger the player stands at, while missionTrigger_ is the one whose
    // mission is running. They can differ once the player drives off, so the exits use
    // missionTrigger_.
    if (!OpenWorldTrigger) {
        Debug::LogWarning("the start button was pressed outside every start trigger; no mission starts");
        return;
    }
    if (openWorldMissionUnderWay()) return;
    // Only a press that really starts a load names the trigger the exits will end.
    OpenWorldMission* station = OpenWorldTrigger->openWorld.get();
    // Comparing busy before and after the click shows whether this press started the load. A
    // station that was busy already, or that refused, leaves missionTrigger_ as it was.
    const bool wasBusy = station && station->busy();
    OpenWorldTrigger->HandleStartClick();
    if (station && !wasBusy && station->busy()) missionTrigger_ = OpenWorldTrigger;
}

// Two signs count: the mission's own object exists, or the station is still busy, which covers a
// load whose object has not arrived yet.
bool GameManager::openWorldMissionUnderWay() const {
    const OpenWorldMission* station = missionTrigger_ ? missionTrigger_->openWorld.get() : nullptr;
    return static_cast<bool>(OpenWordMissions) || (station && station->busy());
}

void GameManager::LeaveMissionOpenWorldMethod() {
    // This goes first because the wood branch reads the mission's car position, and the next call
    // destroys the mission's instance.
    OpenWorldMissionFunc();
    OpenWorldMissionsThingsHandle();
    Time::setTimeScale(1.0f);
}

void GameManager::ContinueOpenWorldExploring() {
    // Both panels must be hidden before showControlsForPlayer, which keeps the car's controls and
    // the enter button off while a result panel shows.
    setActive(MissionFail_Panel, false);
    setActive(MissionCompleted_Panel, false);
    showControlsForPlayer();
    setActive(PasueButton, true);
    OpenWorldMissionFunc();
    OpenWorldMissionsThingsHandle();
}

// Hands the car back in the way the mission's type needs. Without a trigger nothing was started,
// so nothing is undone.
void GameManager::OpenWorldMissionFunc() {
    if (!missionTrigger_) return;
    switch (missionTrigger_->MissionsHandle.OpenWorldMissionType) {
        case MissionType::TrollyAttachMission:
            // A mask of 0 lifts the freeze without stopping the car; kinematic is cleared as well
            // so that physics moves the body again.
            setCarConstraints(0);
            if (_selectedCarRigidbody) _selectedCarRigidbody->isKinematic = false;
            if (TerrainObjRef) {
                for (const auto& house : TerrainObjRef->TrollyMissionHouses) setActive(house, true);
            }
            break;
        case MissionType::CheckPointsMission:
            setCarConstraints(0);
            if (_selectedCarRigidbody) _selectedCarRigidbody->isKinematic = false;
            break;
        case MissionType::WoodCollectingMission: {
            // The mission drove its own truck; the player is put back in their car where it started.
            setActive(_selectedCar, true);
            setActive(WinchBtn_Throw, true);  // the mission hid it; the start button stays as content keeps it
            setCarConstraints(0);
            if (!OpenWordMissions || !OpenWordMissions->CarPositios) {
                Debug::LogWarning("the wood mission has no car position; the car stays where it is");
            } else if (_selectedCar) {
                const engine::Transform& at = OpenWordMissions->CarPositios->transform();
                _selectedCar->transform().setPositionAndRotation(at.position(), at.rotation());
            }
            VCarControl* car = _selectedCar ? _selectedCar->getComponent<VCarControl>() : nullptr;
            if (Character && car && car->PlayerPositionSystem.Seat) {
                engine::Transform& body = Character->gameObject().transform();
                // The parent is set first, as the local values that follow are relative to it. The
                // identity rotation (w is 1) and zero position then put the character exactly on
                // the seat.
                body.setParent(&car->PlayerPositionSystem.Seat->transform());
                body.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                body.setLocalPosition(glm::vec3(0.0f));
            }
            MissionExitedWood = true;
            break;
        }
    }
}

// The image and the text are disabled as well as the parent object, so switching the parent on
// again does not by itself show an old timer. Leaving and restarting share this step.
void GameManager::hideMissionTimer() {
    setActive(MissionTimerParent, false);
    if (MissionTimerParent) {
        if (auto* image = MissionTimerParent->getComponent<engine::Image>()) image->setEnabled(false);
    }
    if (MissionTimerText) MissionTimerText->setEnabled(false);
    setActive(CheckPoint, false);
    setActive(OpenWorldWoodTextParent, false);
}

void GameManager::OpenWorldMissionsThingsHandle() {
    if (missionTrigger_) missionTrigger_->InMissionCollider = false;
    if (GameObject* instance = runningMission(missionTrigger_, "leaving")) {
        // The event name is built from the instance's name, so it is logged before the instance is
        // destroyed.
        pkg::analytics::Analytics::logEvent(instance->name + "Leave");
        GameObject::destroy(instance);
    }
    setActive(LeaveMissionOpenWorld, false);
    setActive(PausePanel, false);
    setActive(OpenWorldObjectivePanel, false);  // it told of the mission now gone
    hideMissionTimer();
    setActive(FadeInPanel, false);  // a trolley phase may have been fading when the mission was left
    if (missionTrigger_ && missionTrigger_->openWorld) {
        // The station's own objects come back, ready for the mission to be offered again.
        for (const auto& child : missionTrigger_->openWorld->Childs) setActive(child, true);
    }
}

// Replaces the running instance with a fresh one from the same trigger. OpenWorldMissionFunc is
// not called, so the car is freed but not put back anywhere. With no instance to end, the rest
// still runs and the mission is loaded anew.
void GameManager::OpenWorldRestartMission() {
    if (ModeSelection::Modes != Modes::OpenWorldMode) return;
    if (GameObject* instance = runningMission(missionTrigger_, "the restart")) {
        pkg::analytics::Analytics::logEvent(instance->name + "Restarted");
        GameObject::destroy(instance);
    }
    // Hidden before showControlsForPlayer, for the same reason as in ContinueOpenWorldExploring.
    setActive(MissionFail_Panel, false);
    hideMissionTimer();
    setActive(FadeInPanel, false);
    showControlsForPlayer();
    setActive(PasueButton, true);
    if (_selectedCarRigidbody) {
        _selectedCarRigidbody->isKinematic = false;
        _selectedCarRigidbody->constraints = 0;
    }
    // Comes last, once the old instance has been given up and the car let go, so the new mission
    // sets up from a clean state.
    if (missionTrigger_ && missionTrigger_->openWorld) missionTrigger_->openWorld->InstantiateMissionOf(*missionTrigger_);
}
