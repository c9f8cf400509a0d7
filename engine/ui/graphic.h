#pragma once
// Something drawn on a canvas: a colour, and whether touches land on it.

#include "engine/core/behaviour.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};       // RGBA, 0..1
    bool raycastTarget = true;   // false: touches pass through to what lies beneath

    // The rectangle on the same object; without one the graphic is never hit.
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Would be on screen: enabled on an active object, every canvas above enabled, and not
    // faded out completely by its colour or canvas groups.
    bool isDrawn() const;
    // Colour alpha times the canvas groups' alpha.
    float visibleAlpha() const;
    // The screen point lies inside its rectangle (no other condition).
    bool containsScreenPoint(glm::vec2 screenPoint) const;
};

}  // namespace engine
