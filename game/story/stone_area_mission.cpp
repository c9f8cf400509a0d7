/*
 * Runs the mud pit and the four-wheel-drive stage of the mission, and passes its later stages to
 * the hub. At the start it copies its scene references into the hub, whose steps share them. The
 * pit works in two halves, a fade and then the placing of the car behind it, while the drive stage
 * branches on the saved DriveType.
 */
#include "game/story/stone_area_mission.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "game/core/scene_refs.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/hub/game_manager.h"
#include "game/hub/hub_lookups.h"

using engine::GameObject;

namespace {

GameManager* liveHub() { return GameManager::_instance.get(); }

constexpr float kMudFade = 2.4f;  // s of black before the car is found stuck

void showStoneAreaTarget(GameManager& h, const engine::Ref<GameObject>& target) {
    setActive(h.Indicator, false);
    setActive(h.Indicator, true);
    setActive(target, true);
    // Told last, once the indicator and its new target are both active.
    if (auto* indicator = hub::indicatorOf(h.Indicator)) indicator->onTargetChanged();
}

}  // namespace

void StoneAreaMission::start() {
    GameManager* h = liveHub();
    if (!h) return;
    h->StoryMission1 = this;
    h->StoneAreaViewTimeLine = StoneAreaViewTimeLine;
    h->StoneAreaPassengerSitTimeLine = StoneAreaPassengerSitTimeLine;
    h->PassengerDropTimeLine = PassengerDropTimeLine;
    h->StoneAreaShowCollider = StoneAreaShowCollider;
    h->StoneAreaPullCollider = StoneAreaPullCollider;
    h->PassengerDropPoint = PassengerDropPoint;
    h->EndSceneCamera = EndSceneCamera;
    h->EndSceneObject = EndSceneObject;
    h->HookAttachParticle = HookAttachParticle;
}

void StoneAreaMission::MudStuckFunc() {
    // Driving in and out of the pit during the fade would stick the car twice.
    if (isInvoking(&StoneAreaMission::MudStckFadeInPanel)) return;
    if (GameManager* h = liveHub()) setActive(h->FadeInPanel, true);
    // The pending call doubles as the guard above: isInvoking turns false once it has run, so a
    // later trip into the pit counts again while the collider is on.
    invoke(&StoneAreaMission::MudStckFadeInPanel, kMudFade);
}

void StoneAreaMission::MudStckFadeInPanel() {
    GameManager* h = liveHub();
    if (!h) return;
    if (h->_selectedCar && MudStuckCollider) {
        engine::Transform& car = h->_selectedCar->transform();
        const glm::vec3 at = MudStuckCollider->transform().position();
        // Takes x, z and rotation from the pit but keeps the car's own height: a car at y 12.4
        // stays at 12.4 whatever the collider's height.
        car.setPositionAndRotation({at.x, car.position().y, at.z}, MudStuckCollider->transform().rotation());
    }
    h->MudStuck();
    // The black goes last, so the jump to the pit and the hub's MudStuck step happen unseen.
    setActive(h->FadeInPanel, false);
}

void StoneAreaMission::DeactiveMudStuck() { setActive(MudStuckCollider, false); }

void StoneAreaMission::ActiveDriveTypeButton() {
    GameManager* h = liveHub();
    if (!h) return;
    if (Prefs::getInt("DriveType", 0) != 0) {
        // The drive-mode lesson was had already: straight on to the stone area.
        setActive(FourWheelsCollider, false);
        showStoneAreaTarget(*h, StoneAreaShowCollider);
        return;
    }
    for (const auto* part : {&h->FourWheelsBtn, &h->FourWheelsText, &h->FourWheelsGlow}) setActive(*part, true);
    setActive(FourWheelsColliderToStopCar, true);
    h->setCarConstraints(10);  // held and stopped until the drive-mode lesson's race press
    setActive(FourWheelsCollider, false);
    showStoneAreaTarget(*h, StoneAreaShowCollider);
    setActive(StopCarCollider, true);
}

void StoneAreaMission::DisableStopCarcCollider() {
    setActive(FourWheelsColliderToStopCar, false);
    // A missing hub or a missing Actions reference skips only this part; the collider is off
    // either way.
    if (GameManager* h = liveHub(); h && h->Actions) h->Actions->gameObject().setActive(false);
}

void StoneAreaMission::StoneArea() {
    if (GameManager* h = liveHub()) h->ShowStoneArea();
}

void StoneAreaMission::MoveStone() {
    if (GameManager* h = liveHub()) h->AttachHookToStoneToMoveTheStone();
}

void StoneAreaMission::dropScene() {
    if (GameManager* h = liveHub()) h->ActiveDropScene();
}
