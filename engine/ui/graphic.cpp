/*
 * Works out visibility and hits on demand from the object's ancestors and rectangle, storing
 * nothing.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(true); }

// A colour alpha of 0.5 under a group at 0.5 gives 0.25.
float Graphic::visibleAlpha() const { return color.w * groupAlpha(gameObject()); }

bool Graphic::isDrawn() const {
    if (!isActiveAndEnabled()) return false;
    bool underCanvas = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject().getComponents<Canvas>()) {
            // One disabled canvas anywhere above hides the graphic, even if a nearer one is
            // enabled.
            if (!c->isActiveAndEnabled()) return false;
            underCanvas = true;
        }
    }
    // A graphic with no canvas above it is not drawn.
    return underCanvas && visibleAlpha() > 0.0f;
}

bool Graphic::containsScreenPoint(glm::vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->containsScreenPoint(screenPoint);
}

}  // namespace engine
