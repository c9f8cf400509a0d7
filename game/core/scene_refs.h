#pragma once
// The two questions game code asks of a scene reference that may be unset or destroyed: switch
// it on or off if it is there, and is it showing.

#include "engine/core/game_object.h"
#include "engine/core/object.h"

inline void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// Active in the scene: it and every parent switched on.
inline bool shownInScene(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
