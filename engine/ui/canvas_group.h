#pragma once
// Alpha, touch blocking and interactability for a whole subtree of UI. Groups multiply down the
// tree (alpha) or all must agree (blocking, interactable), up to a group that ignores its parents.
// A disabled group or one on an inactive object has no effect.

#include "engine/core/behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    bool blocksRaycasts = true;  // false: nothing in the subtree takes touches
    bool interactable = true;    // false: buttons and sliders in the subtree ignore presses
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    // Clamped to 0..1; NaN leaves it as it is.
    void setAlpha(float alpha);

private:
    float alpha_ = 1.0f;
};

// What the groups on `object` and above it decide.
float groupAlpha(const GameObject& object);
bool groupsBlockRaycasts(const GameObject& object);
bool groupsAllowInteraction(const GameObject& object);

}  // namespace engine
