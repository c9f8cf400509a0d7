#pragma once
// The 3D arrow carried above the car in story mission 1: turned towards the mud pit, or towards
// the stone area once the player has been winched out of the mud, with the distance under it.
// In open world it switches itself off; in the other story missions it stays idle.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class TextMesh;
}

class ArrowScript : public engine::Behaviour {
public:
    static constexpr float kHeightOverCar = 1.2f;  // m above the car's origin

    // Editor data.
    engine::Ref<engine::TextMesh> DistnaceText;     // "DISTANCE 42.5"
    engine::Ref<engine::GameObject> ArrowTransform;  // the part turned towards the target
    // Chosen when the arrow becomes active, not followed afterwards.
    engine::Ref<engine::GameObject> TargetToLookAt;
    bool isTrue = false;  // armed (story mission 1 only)

    void onEnable() override;
    void fixedUpdate() override;
};
