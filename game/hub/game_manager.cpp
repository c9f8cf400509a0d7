/*
 * Builds the gameplay scene as one coroutine started from start(), which shows the loading image
 * and waits for each load before the next step. The mode picks the branch: story loads a mission
 * template first and takes the car, character and horse spawn points from it, while open world
 * uses the hub's own points. The steps share results through the hub's fields, so their order
 * matters: the car must exist before the character is wired to it. A nested step that fails ends
 * only itself, and the branch goes on to the next one.
 */
#include "game/hub/game_manager.h"

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/control/hook_setup.h"
#include "game/control/player_script.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/prefabs_contanier.h"
#include "game/core/scene_refs.h"
#include "game/core/sound_manager.h"
#include "game/hub/setting_gameplay.h"
#include "game/story/h_mission_manger.h"
#include "game/story/rock_pull_script.h"
#include "packages/character/third_person_controller.h"
#include "packages/horse/horse_rider.h"
#include "packages/vcam/virtual_camera.h"
#include "packages/vehicle/touch_input_provider.h"
#include "packages/vehicle/vehicle_controller.h"

#include <optional>

using engine::GameObject;
using Modes = ModeSelection::GameModes;

namespace {

// An unset point gives no pose at all rather than one at the origin, so the instance stays where
// its template puts it.
std::optional<engine::Pose> poseOf(const engine::Ref<GameObject>& point) {
    if (!point) return std::nullopt;
    return engine::Pose{point->transform().position(), point->transform().rotation()};
}

// The component a step looks up on a loaded instance; without it the load counts as failed and
// the instance goes, so nothing half-wired is left in the scene.
template <class T>
T* requireOn(GameObject& instance, const char* what) {
    // On failure the whole instance is destroyed, not just left unused, so a caller that gets null
    // must stop without touching the object it passed in.
    if (T* found = instance.getComponentInChildren<T>(true)) return found;
    Debug::LogError(std::string("loaded ") + what + " '" + instance.name + "' lacks its root component; treated as a failed load");
    GameObject::destroy(&instance);
    return nullptr;
}

}  // namespace

// Registers this hub, unless another one already holds the slot. In that case the newcomer
// destroys itself and returns before it can overwrite the registration.
void GameManager::awake() {
    if (_instance && _instance.get() != this) {
        GameObject::destroy(&gameObject());
        return;
    }
    _instance = this;
}

void GameManager::onDestroy() {
    // A duplicate that removed itself leaves the registered hub in place.
    if (!_instance || _instance.get() == this) _instance.reset();
}

void GameManager::start() { startSequence(build()); }

engine::Sequence GameManager::build() {
    // Stays up through the loads below and is taken down in InstantiateUICanvas, once both vehicle
    // canvases are there.
    setActive(LoadingImage, true);
    // A distance that was never stored counts as 0. With 120 by horse, 300 by car and nothing on
    // foot, the sum is 420.
    LastDistance = Prefs::getFloat("HorseCoveredDistance", 0.0f) + Prefs::getFloat("JeepCoveredDistance", 0.0f) +
                   Prefs::getFloat("CharCoveredDistance", 0.0f);
    // The music stops after this wait, so it plays on while the scene loads. It is also stopped
    // when the build gave up early, since a co_return in there simply resumes here.
    co_await InstantiateTerrainAndMission();
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->musicAudioSource) {
        sound->musicAudioSource->stop();
    }
}

engine::InstantiateHandle GameManager::load(const engine::AssetRef& ref, const engine::Ref<GameObject>& point) {
    // Owned by this hub: a hub destroyed mid-build (restart, next, menu) leaves no late copy.
    return engine::AssetService::current().instantiateAsyncFor(*this, ref.id, poseOf(point));
}

// Picks the template for the current mission index, or logs the reason and returns null. The
// pointer leads into the container's own list, so it must not be kept longer than the container.
const engine::AssetRef* GameManager::storyTemplate() const {
    if (!_myContainer) {
        Debug::LogError("the hub has no asset container; the story mission cannot load");
        return nullptr;
    }
    const auto& list = _myContainer->MissionStoryMode;
    const int index = PrefManager::MissionIndex;
    // With 5 templates the valid indexes are 0 to 4; an index of 5 is refused here instead of
    // reading past the end of the list.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Debug::LogError("story mission index " + std::to_string(index) + " is outside the " +
                        std::to_string(list.size()) + " story templates; the mission cannot load");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

engine::Sequence GameManager::InstantiateTerrainAndMission() {
    switch (ModeSelection::Modes) {
        case Modes::StoryMode: {
            // A replay from the result screen builds the mission just completed; never below the first.
            if (PrefManager::isRestarted && PrefManager::MissionIndex > 0) --PrefManager::MissionIndex;
            // Must follow the step back above: replaying with a stored index of 3 makes it 2, and
            // template 2 is the one loaded.
            const engine::AssetRef* ref = storyTemplate();
            if (!ref) co_return;
            engine::InstantiateHandle handle = load(*ref, {});
            co_await handle;
            if (!handle.succeeded() || !handle.result()) co_return;
            HMissionManger* root = requireOn<HMissionManger>(*handle.result(), "story mission");
            if (!root) co_return;
            // Set before the car, character and horse steps, because each of them reads its spawn
            // point through this reference.
            MissionsVarRef = root;
            MissionFunc();
            co_await InstantiateCharacter();
            co_await InstantiateUICanvas();
            // The horse is optional in story mode: a mission without a horse point gets none. The
            // mission reference is tested again because several waits lie between here and where
            // it was set.
            if (MissionsVarRef && MissionsVarRef->HorsePos) co_await InstantiateHorse();
            // Raised last, so the flag stays down while objects are still loading, and also when
            // the mission template failed to load.
            IsTimer = true;
            break;
        }
        case Modes::OpenWorldMode:
            // No mission root is loaded in this branch, so the car takes the hub's free-mode
            // point.
            MissionFunc();
            co_await InstantiateCharacter();
            co_await InstantiateUICanvas();
            co_await InstantiateOpenWorldObjects();
            co_await InstantiateHorse();
            setActive(objectivePanel, false);
            break;
        default:
            break;  // any other mode builds nothing
    }
}

// Runs without waiting, so _selectedCar and vehicle are already filled in when the character step
// starts. The build ignores the result: without a car, the character and canvases still load.
bool GameManager::MissionFunc() {
    if (!_myContainer || _myContainer->Vehicles.empty()) {
        Debug::LogError("the asset container lists no cars; no car was created");
        return false;
    }
    const auto& cars = _myContainer->Vehicles;
    int index = Prefs::getInt(PrefManager::PlayerCarNumber, 0);
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        // Left from another install or lineup: drive car 0, keep the stored choice as it is.
        Debug::LogWarning("stored car " + std::to_string(index) + " is not in the lineup of " +
                          std::to_string(cars.size()) + "; using car 0");
        index = 0;
    }
    const bool story = ModeSelection::Modes == Modes::StoryMode;
    auto pose = poseOf(story && MissionsVarRef ? MissionsVarRef->carPos : JeepPositionFreeMode);
    if (!pose) Debug::LogWarning("no car spawn point set; the car stands where its template puts it");
    GameObject& car = cars[static_cast<std::size_t>(index)].instantiate(pose, nullptr);
    _selectedCar = car;

    vehicle = car.getComponent<pkg::vehicle::VehicleController>();
    if (vehicle) {
        if (SoundManager* sound = SoundManager::Instance(); sound && sound->sfxAudioSource) {
            vehicle->sound.setMasterVolume(sound->sfxAudioSource->volume());
        }
    } else {
        Debug::LogError("car '" + car.name + "' has no vehicle controller; it cannot be tuned or driven");
    }
    _selectedCarRigidbody = car.getComponent<engine::RigidBody>();
    if (auto* script = car.getComponent<Player_Script>(); script && script->_cameraPlayer) {
        script->_cameraPlayer->setActive(false);
    }
    if (vehicle) {
        // The stored tuning goes in first, so Power records the engine's maximum after tuning and
        // not the template's figure.
        LoadValues();
        Power = vehicle->engine.maxPower;
    }
    if (_selectedCarRigidbody) _selectedCarRigidbody->constraints = 10;
    IsPartcleEmitting = true;
    return true;
}

// Loads the character, then ties it to what already exists: the car, the on-foot cameras, the
// phone and the mount buttons. Nothing is stored in the hub until the controller is found, so a
// failed load leaves Character as it was.
engine::Sequence GameManager::InstantiateCharacter() {
    const bool story = ModeSelection::Modes == Modes::StoryMode;
    if (!story && ModeSelection::Modes != Modes::OpenWorldMode) co_return;
    if (!_myContainer) co_return;
    engine::Ref<GameObject> point = story ? (MissionsVarRef ? MissionsVarRef->charPos : engine::Ref<GameObject>())
                                          : CharPositionFreeMode;
    if (!point) Debug::LogWarning("no character spawn point set; the character stands where its template puts it");
    engine::InstantiateHandle handle = load(_myContainer->Character, point);
    co_await handle;
    if (!handle.succeeded() || !handle.result()) co_return;
    GameObject& character = *handle.result();
    auto* controller = requireOn<pkg::character::ThirdPersonController>(character, "character");
    if (!controller) co_return;

    Character = controller;
    CharacterAnim = character.getComponentInChildren<engine::Animator>(true);
    CharAnim = true;
    EnterScript = character.getComponentInChildren<VCarEnterExit>(true);
    if (EnterScript) {
        // Relies on MissionFunc having run. If no car was made, both references are left empty.
        EnterScript->currCar = _selectedCar;
        EnterScript->currentVCarContol = _selectedCar ? _selectedCar->getComponent<VCarControl>() : nullptr;
    } else {
        Debug::LogWarning("character '" + character.name + "' cannot get into cars: it has no VCarEnterExit");
    }
    if (story && MissionsVarRef) HenryAnim = MissionsVarRef->CharAnim;
    // The on-foot cameras follow the character they were waiting for.
    if (ThirdPersonCamera) {
        for (auto* camera : ThirdPersonCamera->getComponentsInChildren<pkg::vcam::VirtualCamera>(true)) {
            // Only empty targets are filled in; a camera that the scene already aims at something
            // else keeps its target.
            if (!camera->follow) camera->follow = character;
            if (!camera->lookAt) camera->lookAt = character;
        }
    }
    // The phone the player takes calls on is held in the right hand.
    engine::Transform* hand = EnterScript && EnterScript->RightHand ? EnterScript->RightHand->tip() : nullptr;
    if (MobileChar && hand) {
        MobileChar->transform().setParent(hand, false);
        MobileChar->transform().setLocalPosition(glm::vec3(0.0f));
    }
    if (auto* rider = character.getComponent<pkg::horse::HorseRider>()) {
        // The scene's mount and dismount buttons show while a horse is in reach and while riding.
        rider->mountButton = HorseMount;
        rider->dismountButton = HorseDisMount;
    }

    // Re-enabling the on-foot camera makes it take over from the camera that showed the loading.
    if (ThirdPersonCamera && ThirdPersonCamera->transform().childCount() > 0) {
        if (auto* camera = ThirdPersonCamera->transform().child(0)->gameObject().getComponent<engine::Camera>()) {
            camera->setEnabled(false);
            camera->setEnabled(true);
        }
    }
    // The opening camera move plays once per hub. The on-foot canvas is off meanwhile and returns
    // with ChangeCameraValue after 1.65 s; in story mode the day caption goes at 2 s, 0.35 s
    // later.
    if (!TpAnimOnce) {
        if (CameraTpAnim) CameraTpAnim->setEnabled(true);
        setCharacterCanvasEnabled(false);
        if (story) {
            setActive(DayParent, true);
            const int index = PrefManager::MissionIndex;
            // An index without a caption leaves the text as the scene set it, though the day panel
            // is still shown.
            if (DayText && index >= 0 && index < static_cast<int>(DayTexts.size())) {
                DayText->text = DayTexts[static_cast<std::size_t>(index)];  // shown as stored
            }
            invoke(&GameManager::DeactiveDAYParent, 2.0f);
        }
        invoke(&GameManager::ChangeCameraValue, 1.65f);
        TpAnimOnce = true;
    }
}

void GameManager::setCharacterCanvasEnabled(bool enabled) {
    if (CharacUICanvas) CharacUICanvas->setEnabled(enabled);
}

// Loads the two vehicle canvases one after the other and keeps both hidden. If either fails, the
// step ends there, and the control mode, winch set-up, delayed sound step and removal of the
// loading image are all skipped.
engine::Sequence GameManager::InstantiateUICanvas() {
    if (!_myContainer) co_return;
    engine::InstantiateHandle heads = load(_myContainer->Car_UICanvas, {});
    co_await heads;
    if (!heads.succeeded() || !heads.result()) co_return;
    uiJeep = heads.result();
    uiJeep->setActive(false);  // shown when the player gets in

    engine::InstantiateHandle input = load(_myContainer->Car_InputCanvas, {});
    co_await input;
    if (!input.succeeded() || !input.result()) co_return;
    auto* provider = requireOn<pkg::vehicle::TouchInputProvider>(*input.result(), "vehicle input canvas");
    if (!provider) co_return;
    // Stored only after the root check, which destroys a canvas without its provider, so this does
    // not end up referring to a discarded instance.
    jeepInput = input.result();
    vehicleCanvas = provider;
    jeepInput->setActive(false);

    ControlsToActive(Prefs::getInt("Controls", 0));
    setActive(_my_Canvas, true);
    setActive(LoadingImage, false);
    if (HookIntailize) {
        HookIntailize->winxhStart();
    } else {
        Debug::LogWarning("the hub has no winch set-up; the winch stays unprepared");
    }
    invoke(&GameManager::Sounds, 1.0f);
    // Index 0 is the first story mission, the one that teaches the controls; later missions and
    // open world keep them as they are.
    if (ModeSelection::Modes == Modes::StoryMode && PrefManager::MissionIndex == 0) DeactiveBtnsForTut();
}

engine::Sequence GameManager::InstantiateOpenWorldObjects() {
    if (!_myContainer) co_return;
    engine::InstantiateHandle handle = load(_myContainer->OpenWorldObject, {});
    co_await handle;
    if (handle.succeeded()) openWorldMissionHandle = handle.result();
}

// Serves both modes and differs only in the spawn point. No root component is demanded, so any
// instance that loads is accepted as the horse.
engine::Sequence GameManager::InstantiateHorse() {
    const bool story = ModeSelection::Modes == Modes::StoryMode;
    if (!story && ModeSelection::Modes != Modes::OpenWorldMode) co_return;
    if (!_myContainer) co_return;
    engine::Ref<GameObject> point = story ? (MissionsVarRef ? MissionsVarRef->HorsePos : engine::Ref<GameObject>())
                                          : HorsePosOpenWorld;
    engine::InstantiateHandle handle = load(_myContainer->Horse, point);
    co_await handle;
    if (handle.succeeded()) Horse = handle.result();
}

void GameManager::Sounds() {
    if (SettingsGamePlay) SettingsGamePlay->ChangeVolumeAtGamePlayStart();
}

// Ends the opening camera move: the camera animator is switched off and the on-foot controls come
// back, even when no animator is set.
void GameManager::ChangeCameraValue() {
    if (CameraTpAnim) {
        CameraTpAnim->rebind();
        CameraTpAnim->setEnabled(false);
    }
    setCharacterCanvasEnabled(true);
}

void GameManager::DeactiveDAYParent() { setActive(DayParent, false); }
