/*
 * Answers what the canvas groups do to an object by walking from it up to the root on each query.
 * Nothing is cached, so a changed group shows in the next call.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

#include <algorithm>

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    if (alpha != alpha) return;
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {
// Calls visit(group) for each group that applies to `object`, innermost first; stops early
// when visit returns false or a group ignores its parents.
template <class F>
void forEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!visit(*g)) return;
            // A group that ignores its parents still lets the other groups on its own object be
            // visited.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float groupAlpha(const GameObject& object) {
    float a = 1.0f;
    forEachGroup(object, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool groupsBlockRaycasts(const GameObject& object) {
    bool blocks = true;
    forEachGroup(object, [&](const CanvasGroup& g) {
        // Plain assignment is enough, because the walk goes on only while the answer is true.
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

bool groupsAllowInteraction(const GameObject& object) {
    bool allow = true;
    forEachGroup(object, [&](const CanvasGroup& g) {
        allow = g.interactable;
        return allow;
    });
    return allow;
}

}  // namespace engine
