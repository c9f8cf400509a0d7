#pragma once
// A screen-space canvas: the root of a tree of UI elements drawn over the virtual screen.
//
// A root canvas (no canvas above it) covers the whole screen whatever its parent: its object
// is kept at the screen's centre, unrotated, scaled by the scale factor, so its rectangle is
// the screen size divided by the scale factor and its children's world space is screen pixels.
// It places itself when it wakes, when its scale factor changes, before the UI handles input
// each frame, and before a rectangle under it answers a geometry query. A canvas under
// another one is a plain element of its parent's tree and takes the root's scale factor.
//
// Draw order: root canvases by sorting order, then by creation; inside a canvas, hierarchy
// order (a parent under its children, later siblings over earlier ones). A nested canvas with
// overrideSorting leaves its parent's order: it and its children draw at its own sorting order
// among the root canvases (still laid out, shown and hidden as part of its parent).

#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>

namespace engine {

class Canvas : public Behaviour {
public:
    Canvas();

    int sortingOrder = 0;
    // Nested canvases only: draw at sortingOrder among the root canvases, not in the parent's place.
    bool overrideSorting = false;

    // Root canvas: UI units per screen pixel is 1 / scaleFactor. Must be positive.
    float scaleFactor() const;
    void setScaleFactor(float factor);

    bool isRootCanvas() const;
    // Sorted on its own: a root canvas, or a nested one with overrideSorting.
    bool sortsItself() const { return overrideSorting || isRootCanvas(); }
    Canvas* rootCanvas();
    // A root canvas's rectangle in its local space (centred on its pivot).
    UiRect rect() const;
    std::uint64_t creationOrder() const { return creationOrder_; }

    // Puts a root canvas over the screen and re-lays its children if its size changed.
    void syncToScreen();

    void awake() override { syncToScreen(); }

private:
    glm::vec2 screenSize() const;

    float scaleFactor_ = 1.0f;
    glm::vec2 laidOutSize_{0.0f};  // the rectangle size the children were last laid out in
    std::uint64_t creationOrder_ = 0;
};

}  // namespace engine
