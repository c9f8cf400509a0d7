#include "game/control/win_btn_zeph.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/control/control_buttons.h"
#include "game/control/winch.h"
#include "game/core/mode_selection.h"
#include "game/core/scene_refs.h"
#include "game/hub/game_manager.h"
#include "game/hub/hub_lookups.h"
#include "game/story/stone_area_mission.h"
#include "packages/vehicle/vehicle_controller.h"

#include <cmath>

namespace {

using Object = engine::Ref<engine::GameObject>;

const glm::vec3 kMudWinchOffset{0.0f, 1.7f, -7.15f};  // follow offset while winching out of the mud
constexpr float kMudWinchOffsetSeconds = 2.5f;

// The winch's first-time flags, stored in this order when a winch use ends.
constexpr const char* kFirstTimeKeys[] = {"MudStuck",   "HookParticle",  "WinchTutStart", "FirstTimeWinchCameraPos",
                                          "TutMudArrow", "TutorialWinch", "WinchObjectStart"};

bool storyMode() { return ModeSelection::Modes == ModeSelection::GameModes::StoryMode; }

// The car has not yet been winched out of story mission 1's mud: the end of this winch use,
// by the button or at the hook, leads on to the four-wheel stage.
bool mudLessonRunning() { return Prefs::getInt("MudStuck", 0) == 0; }

void setImageEnabled(const Object& object, bool enabled) {
    if (!object) return;
    if (auto* image = object->getComponent<engine::Image>()) image->setEnabled(enabled);
}

// Gives an empty reference when the hub lists no glow, so element 0 is read only if it exists.
Object raceGlow(const GameManager& hub) { return hub.RaceGasGlow.empty() ? Object() : hub.RaceGasGlow[0]; }

// A key that was never stored reads as 0, meaning the first use is still ahead; 1 marks it as
// done. Storing WinchObjectStart also makes Winch::place switch from the tutorial layer mask to
// the normal one.
void storeFirstTimeKeys() {
    for (const char* key : kFirstTimeKeys) Prefs::setInt(key, 1);
}

// The mud step weakened the engine; this gives the car its stored tuning's power back.
void restoreEnginePower(GameManager& hub) {
    // The tuning is stored per car under the object's name: a car named "Jeep" reads
    // "JeeppowerValue". Nothing stored gives the hub's Power, and so does a stored infinity or
    // NaN, which must not reach the engine.
    if (!hub.vehicle || !hub._selectedCar) return;
    const std::string key = hub._selectedCar->name + "powerValue";
    float power = Prefs::getFloat(key, hub.Power);
    if (!std::isfinite(power)) {
        Debug::LogWarning("stored engine power '" + key + "' is not a number; using " + std::to_string(hub.Power));
        power = hub.Power;
    }
    hub.vehicle->engine.maxPower = power;
}

StoneAreaMission* storyMission1(const GameManager& hub) { return hub.StoryMission1.get(); }

}  // namespace

void WinchBtnZeph::start() { Instance = this; }

void WinchBtnZeph::setColour(const glm::vec4& colour) {
    if (auto* image = getComponent<engine::Image>()) image->color = colour;
}

void WinchBtnZeph::TurnOffWinch() {
    ControlButtons* button = ControlButtons::WinchButton.get();
    if (!button) return;
    if (auto* image = button->getComponent<engine::Image>()) image->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
}

void WinchBtnZeph::Btn_Winch() {
    Winch* winch = Winch::Instance().get();
    if (!winch || !winch->initialised()) return;
    if (count == 0) {
        setColour({1.0f, 0.0f, 0.0f, alpha});
        WinchTick = true;
        count = 1;
        winch->StartWinch();
        GameManager* hub = GameManager::_instance.get();
        if (!hub || !storyMode() || Prefs::getInt("HookParticle", 0) != 0) return;
        // The first winch use ever: the mud tutorial points at its hook target and holds the car.
        setActive(hub->HookAttachParticle, true);
        setActive(hub->WinchPlaceText, false);
        setActive(hub->WinchGlow, false);
        setActive(raceGlow(*hub), true);
        if (hub->_selectedCarRigidbody) {
            hub->_selectedCarRigidbody->constraints =
                engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ;
        }
        if (StoneAreaMission* mission = storyMission1(*hub)) setActive(mission->WinchObjFirstTime, true);
        setImageEnabled(hub->WinchBtn_Throw, false);  // no throwing until this winch use ends
    } else {
        ResetButton();
        winch->EndWinch();
        if (mudLessonRunning()) {
            winchOutSteps();
            // Released before the hook reached anything, the watch never gave the engine back.
            if (GameManager* hub = GameManager::_instance.get()) restoreEnginePower(*hub);
        }
        storeFirstTimeKeys();
    }
}

void WinchBtnZeph::ResetButton() {
    setColour({1.0f, 1.0f, 1.0f, alpha});
    WinchTick = false;
    count = 0;
}

void WinchBtnZeph::update() {
    Winch* winch = Winch::Instance().get();
    if (!winch || !winch->isPlaced) return;
    GameManager* hub = GameManager::_instance.get();
    if (hub && storyMode() && Prefs::getInt("MudStuck", 0) == 0) {
        setActive(hub->HookAttachParticle, false);
        hub->StartOffsetChange(kMudWinchOffset, kMudWinchOffsetSeconds);
        setActive(hub->RaceBtnJeep, true);
        if (!once) {
            once = true;
            setActive(raceGlow(*hub), true);
            setActive(hub->RaceTutForWinch, true);
        }
        setActive(hub->WinchPlaceText, false);
        setActive(hub->WinchGlow, false);
        restoreEnginePower(*hub);
    }
    // The car is where the hub says it is; without a hub, the winch's own car.
    engine::Transform* car = hub && hub->_selectedCar ? &hub->_selectedCar->transform() : winch->transform().parent();
    if (!car || !winch->winchFlag) return;
    if (glm::distance(car->position(), winch->winchFlag->transform().position()) >= kReachDistance) return;
    ResetButton();
    winch->EndWinch();
    // Whatever drive mode was chosen before (a 4X4 tap in the open world), the car at the post
    // gets its controls and the guidance back.
    if (mudLessonRunning()) winchOutSteps();
    storeFirstTimeKeys();
}

// Undoes what the first click set up: the throw button's image comes back, while the race glow and
// the mission's first-time object go off. Without story mission 1 only the hub's own parts change.
void WinchBtnZeph::winchOutSteps() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) {
        Debug::LogWarning("winch button: no hub; the winch-out steps are skipped");
        return;
    }
    StoneAreaMission* mission = storyMission1(*hub);
    setActive(hub->Indicator, true);
    if (mission) setActive(mission->FourWheelsCollider, true);
    if (auto* indicator = hub::indicatorOf(hub->Indicator)) indicator->onTargetChanged();
    hub->ControlsToActive(Prefs::getInt("Controls", 0));
    setActive(hub->RaceBtnJeep, true);
    setActive(hub->BreakBtnJeep, true);
    setActive(raceGlow(*hub), false);
    hub->ChangeCameraIndexSelected();
    setActive(hub->vehcileCamera, true);
    if (mission) setActive(mission->WinchObjFirstTime, false);
    setImageEnabled(hub->WinchBtn_Throw, true);
}
