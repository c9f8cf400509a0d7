#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// Coordinates: a root canvas covers the virtual screen and its object sits at the screen's
// centre scaled by the canvas scale factor, so for UI on a canvas "world" space is screen
// pixels (origin bottom-left, y up). Local space is the object's Transform space; its origin
// is the element's pivot. The element's position is its Transform's local position (so game
// code may move it through the Transform); the anchored position is derived from it:
//   localPosition.xy = anchor reference point (in the parent rect) + anchoredPosition
// where the anchor reference point is the point of the anchor box at the pivot's fraction.
// Changing anchors, pivot or size keeps the anchored position and size delta, and keeps the
// anchored positions of the children (they move with this rectangle), as editors do.

#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace engine {

class Canvas;
class Transform;

// An axis-aligned rectangle: x, y is the lower-left corner.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
public:
    // A new object under `parent` with a rectangle at anchored position 0 (centre anchors and
    // pivot, 100 x 100): the usual start for a builder.
    static RectTransform& create(std::string name, Transform* parent);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 v);
    void setAnchorMax(glm::vec2 v);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setPivot(glm::vec2 v);
    void setSizeDelta(glm::vec2 v);

    // Pivot relative to the anchor reference point, in the parent's local units.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    // Lower-left and upper-right corners relative to the anchor box's corners.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void setOffsetMin(glm::vec2 v);
    void setOffsetMax(glm::vec2 v);

    // Own rectangle in local space (the pivot at the origin).
    UiRect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }

    // Lower-left, upper-left, upper-right, lower-right: clockwise from the lower left.
    std::array<glm::vec3, 4> getLocalCorners() const;
    std::array<glm::vec3, 4> getWorldCorners() const;
    // Screen-space bounds of the world corners; centre is what a finger aims at.
    UiRect screenRect() const;
    glm::vec2 screenCenter() const { return screenRect().center(); }
    bool containsScreenPoint(glm::vec2 screenPoint) const;
    // Local point under a screen point; false when the element has no usable transform.
    bool screenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;

    // Nearest canvas above (or on) this element, and the outermost one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

private:
    friend class Canvas;

    UiRect parentRect() const;
    glm::vec2 anchorReference(const UiRect& parent) const;
    UiRect localRectIn(const UiRect& parent) const;
    Canvas* drivingCanvas() const;
    void syncCanvas() const;
    template <class F>
    void changeKeepingLayout(F&& apply);
    // Puts the children of `parent` back at their anchored positions after its rectangle
    // changed from `oldRect` to `newRect`.
    static void relayoutChildren(Transform& parent, const UiRect& oldRect, const UiRect& newRect);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine
