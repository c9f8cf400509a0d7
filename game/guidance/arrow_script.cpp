/*
 * Arms the arrow when it is enabled and then updates it in every fixed step. onEnable picks the
 * target and attaches the arrow to the selected car; isTrue tells fixedUpdate that this has
 * happened.
 */
#include "game/guidance/arrow_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/text_mesh.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/text_format.h"
#include "game/hub/game_manager.h"
#include "game/story/stone_area_mission.h"

#include <glm/glm.hpp>

void ArrowScript::onEnable() {
    if (ModeSelection::Modes == ModeSelection::GameModes::OpenWorldMode) {
        gameObject().setActive(false);
        return;
    }
    // Only mission index 0 goes on to arm the arrow.
    if (PrefManager::MissionIndex != 0) return;
    GameManager* hub = GameManager::_instance.get();
    if (!hub || !hub->_selectedCar) {
        engine::Log::current().error("ArrowScript: no car to ride on; the arrow stays unarmed");
        return;
    }
    engine::Transform& car = hub->_selectedCar->transform();
    transform().setPosition(car.position() + glm::vec3(0.0f, kHeightOverCar, 0.0f));
    transform().setParent(&car, true);
    // Winched out of the mud once: the stone area is next.
    TargetToLookAt = Prefs::getInt("TutMudArrow", 0) != 0 ? hub->StoneAreaShowCollider
                     : hub->StoryMission1                 ? hub->StoryMission1->MudStuckCollider
                                                          : engine::Ref<engine::GameObject>();
    // A missing target is logged but does not stop the arming; fixedUpdate tests the target itself
    // and does nothing without one.
    if (!TargetToLookAt) engine::Log::current().error("ArrowScript: story mission 1's target is not in the scene");
    isTrue = true;
}

void ArrowScript::fixedUpdate() {
    if (!isTrue || !TargetToLookAt) return;
    // Read anew each step, so a target that moves is still followed.
    const glm::vec3 target = TargetToLookAt->transform().position();
    if (ArrowTransform) ArrowTransform->transform().lookAt(target);
    GameManager* hub = GameManager::_instance.get();
    // The arrow has already turned by now; without a text or a car only the distance is left out.
    if (!DistnaceText || !hub || !hub->_selectedCar) return;
    const float distance = glm::distance(hub->_selectedCar->transform().position(), target);
    DistnaceText->text = upperCased("Distance") + " " + f1(distance);
}
