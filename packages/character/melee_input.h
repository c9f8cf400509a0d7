#pragma once
// The punch button's side of the character: a press starts an attack, shown by an animator bool
// for the attack's length. Switched off (seated, talking), presses are ignored.

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

#include <string>

namespace pkg::character {

class MeleeInput : public engine::Behaviour {
public:
    // Editor data.
    engine::Ref<engine::Animator> animator;  ///< empty: the first Animator at or below this object
    std::string attackBool = "IsAttacking";
    float attackDuration = 0.6f;  ///< s of scaled time

    engine::Event<> attacked;  ///< raised when an attack starts

    // Button hook. A press during an attack is ignored.
    void attack();
    bool isAttacking() const { return attacking_; }

    void awake() override;
    void onDisable() override;

private:
    void endAttack();
    void show(bool on);

    bool attacking_ = false;
};

}  // namespace pkg::character
