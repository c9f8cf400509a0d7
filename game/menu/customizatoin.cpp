/*
 * Registers the first live screen as Instance; a later duplicate destroys itself.
 */
#include "game/menu/customizatoin.h"

#include "engine/core/game_object.h"

void Customizatoin::awake() {
    if (Instance && Instance.get() != this) {
        engine::GameObject::destroy(this);
        return;
    }
    Instance = this;
}
