#pragma once
// The two follow cameras of the phone call's split screen: one on the caller, one on the player
// character. Each keeps itself at CameraPositionSet from its subject and looks at it, from the
// moment it is switched on and then every frame (paused or not) until it is switched off.
//
// CameraPositionSet: x and y are world offsets (metres); z is metres along the subject's forward
// direction, so turning the subject swings only that part round it.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace camera {
// Places `camera` at `offset` from `subject` (see above) and turns it to look at the subject.
void followSubject(engine::Transform& camera, const engine::Transform& subject, const glm::vec3& offset);
}  // namespace camera

// The caller's camera; its subject is GameManager::HenryAnim's object, taken when switched on.
class Camera_Handler_Hanry : public engine::Behaviour {
public:
    glm::vec3 CameraPositionSet{0.0f};  // editor
    engine::Ref<engine::GameObject> HenryPosition;

    void onEnable() override;
    engine::Sequence CameraPos();
};

// The player's camera; its subject is GameManager::Character, read every frame.
class Camera_PositionSplit : public engine::Behaviour {
public:
    glm::vec3 CameraPositionSet{0.0f};  // editor

    void onEnable() override;
    engine::Sequence CameraPos();
};
