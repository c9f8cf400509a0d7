/*
 * Runs one endless sequence per camera that places it by its subject and then waits a frame. The
 * two differ in when they find the subject: one takes it on enabling, the other looks it up
 * through the hub every frame.
 */
#include "game/camera/split_screen_cameras.h"

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"

namespace camera {

void followSubject(engine::Transform& camera, const engine::Transform& subject, const glm::vec3& offset) {
    const glm::vec3 p = subject.position();
    const glm::vec3 f = subject.forward();
    // A subject at (10, 0, 5) facing +x with offset (1, 2, 3) puts the camera at (14, 2, 5): 3
    // along forward, then 1 and 2 in world x and y.
    camera.setPosition({p.x + f.x * offset.z + offset.x, p.y + f.y * offset.z + offset.y, p.z + f.z * offset.z});
    camera.lookAt(p);
}

}  // namespace camera

void Camera_Handler_Hanry::onEnable() {
    const GameManager* hub = GameManager::_instance.get();
    const engine::Animator* henry = hub ? hub->HenryAnim.get() : nullptr;
    // Set before the sequence starts, which reads it; an animator given to the hub later is not
    // picked up until the next enable.
    HenryPosition = henry ? engine::Ref<engine::GameObject>(henry->gameObject()) : engine::Ref<engine::GameObject>();
    startSequence(CameraPos());
}

engine::Sequence Camera_Handler_Hanry::CameraPos() {
    for (;;) {
        // No caller outside story mode: the camera stays where it is.
        if (const engine::GameObject* henry = HenryPosition.get())
            camera::followSubject(transform(), henry->transform(), CameraPositionSet);
        // Outside the if, so a missing subject waits a frame too instead of looping forever.
        co_await engine::nextFrame();
    }
}

void Camera_PositionSplit::onEnable() { startSequence(CameraPos()); }

engine::Sequence Camera_PositionSplit::CameraPos() {
    for (;;) {
        const GameManager* hub = GameManager::_instance.get();
        if (const auto* character = hub ? hub->Character.get() : nullptr)
            camera::followSubject(transform(), character->transform(), CameraPositionSet);
        co_await engine::nextFrame();
    }
}
