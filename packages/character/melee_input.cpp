/*
 * Runs one attack at a time: attack() sets the flag and the animator bool and schedules
 * endAttack(), which clears both.
 */
#include "packages/character/melee_input.h"

#include "engine/core/game_object.h"

namespace pkg::character {

void MeleeInput::awake() {
    if (!animator) animator = getComponentInChildren<engine::Animator>(true);
}

void MeleeInput::attack() {
    if (!isActiveAndEnabled() || attacking_) return;
    attacking_ = true;
    show(true);
    invoke(&MeleeInput::endAttack, attackDuration);
    // Raised last, so listeners already find isAttacking() true.
    attacked.invoke();
}

void MeleeInput::onDisable() {
    if (!attacking_) return;
    // Left pending, the call could cut short an attack begun after re-enabling.
    cancelInvoke(&MeleeInput::endAttack);
    endAttack();
}

void MeleeInput::endAttack() {
    attacking_ = false;
    show(false);
}

void MeleeInput::show(bool on) {
    if (engine::Animator* a = animator.get(); a && a->hasParameter(attackBool)) a->setBool(attackBool, on);
}

}  // namespace pkg::character
