#pragma once
// The questions game code asks of scene references that may be unset or destroyed: switch one
// on or off if it is there, is it showing, and show exactly one of a list of marks.

#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <cstddef>
#include <vector>

inline void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// Active in the scene: it and every parent switched on.
inline bool shownInScene(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

using SceneObjects = std::vector<engine::Ref<engine::GameObject>>;

inline bool holdsIndex(const SceneObjects& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// Every entry off, then the one at `index` on; an index the list does not hold leaves them all
// off. Returns whether it held the index.
inline bool showOnly(const SceneObjects& list, int index) {
    for (const auto& entry : list) setActive(entry, false);
    if (!holdsIndex(list, index)) return false;
    setActive(list[static_cast<std::size_t>(index)], true);
    return true;
}
