/*
 * Lays out a rectangle from anchors, pivot and size delta within its parent's rectangle. The
 * position is stored only as the transform's local position, and the anchored position is derived
 * from it. Setters that change the layout therefore save the anchored position, apply the change,
 * write the position back and carry any new rectangle down to the children. World and screen
 * queries place the root canvas first.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform& RectTransform::create(std::string name, Transform* parent) {
    GameObject& go = GameObject::create(std::move(name), parent);
    auto& rt = go.addComponent<RectTransform>();
    // Moves the new object onto its anchor point, which need not be the parent's origin.
    rt.setAnchoredPosition(glm::vec2(0.0f));
    return rt;
}

// Non-null when this object is itself a root canvas; its rectangle then comes from the canvas and
// layout setters do nothing.
Canvas* RectTransform::drivingCanvas() const {
    Canvas* c = gameObject().getComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(true); }

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

void RectTransform::syncCanvas() const {
    if (Canvas* root = rootCanvas()) root->syncToScreen();
}

UiRect RectTransform::parentRect() const {
    Transform* p = transform().parent();
    if (!p) return {};
    if (auto* prt = p->gameObject().getComponent<RectTransform>()) return prt->rect();
    // A root canvas object without a RectTransform can still give its children a rectangle.
    if (auto* c = p->gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    return {};
}

// The point in the parent's space where the anchored position is zero. In a parent spanning -100
// to 100, anchors 0 and 1 with pivot 0.5 give 0, and both anchors at 1 give 100.
glm::vec2 RectTransform::anchorReference(const UiRect& parent) const {
    glm::vec2 boxMin = parent.min() + anchorMin_ * parent.size();
    glm::vec2 boxMax = parent.min() + anchorMax_ * parent.size();
    return glm::mix(boxMin, boxMax, pivot_);
}

UiRect RectTransform::localRectIn(const UiRect& parent) const {
    // In a parent 200 wide, anchors 0 and 1 with a size delta of -20 give a width of 180; with
    // pivot 0.5 it starts at x = -90.
    glm::vec2 size = (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UiRect RectTransform::rect() const {
    if (Canvas* c = drivingCanvas()) return c->rect();
    return localRectIn(parentRect());
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (drivingCanvas()) return glm::vec2(0.0f);
    return glm::vec2(transform().localPosition()) - anchorReference(parentRect());
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    if (drivingCanvas()) return;  // the canvas places itself
    glm::vec2 local = anchorReference(parentRect()) + p;
    transform().setLocalPosition({local.x, local.y, transform().localPosition().z});
}

template <class F>
void RectTransform::changeKeepingLayout(F&& apply) {
    if (drivingCanvas()) return;  // a root canvas's rectangle is the screen's
    const UiRect parent = parentRect();
    // Must be read with the old anchors and pivot, before apply() changes them. Moving both
    // anchors from 0.5 to 1 in a parent spanning -100 to 100 takes a local x of 10 to 110, still
    // 10 from its anchor.
    const glm::vec2 anchored = glm::vec2(transform().localPosition()) - anchorReference(parent);
    const UiRect before = localRectIn(parent);
    apply();
    glm::vec2 local = anchorReference(parent) + anchored;
    transform().setLocalPosition({local.x, local.y, transform().localPosition().z});
    const UiRect after = localRectIn(parent);
    if (!(after == before)) relayoutChildren(transform(), before, after);
}

void RectTransform::relayoutChildren(Transform& parent, const UiRect& oldRect, const UiRect& newRect) {
    for (Transform* child : parent.children()) {
        auto* rt = child->gameObject().getComponent<RectTransform>();
        // Children without a RectTransform keep their local position, and their subtrees are not
        // visited.
        if (!rt || rt->drivingCanvas()) continue;
        // The child's stored position still belongs to the old rectangle, so its offset is
        // measured there and then applied to the new one.
        const glm::vec2 anchored = glm::vec2(child->localPosition()) - rt->anchorReference(oldRect);
        const UiRect childBefore = rt->localRectIn(oldRect);
        const glm::vec2 local = rt->anchorReference(newRect) + anchored;
        child->setLocalPosition({local.x, local.y, child->localPosition().z});
        const UiRect childAfter = rt->localRectIn(newRect);
        // A child whose own rectangle is unchanged has only moved, and its children follow through
        // the transform.
        if (!(childAfter == childBefore)) relayoutChildren(*child, childBefore, childAfter);
    }
}

void RectTransform::setAnchorMin(glm::vec2 v) {
    changeKeepingLayout([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(glm::vec2 v) {
    changeKeepingLayout([&] { anchorMax_ = v; });
}
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    changeKeepingLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::setPivot(glm::vec2 v) {
    changeKeepingLayout([&] { pivot_ = v; });
}
void RectTransform::setSizeDelta(glm::vec2 v) {
    changeKeepingLayout([&] { sizeDelta_ = v; });
}

// Distance from the lower-left anchor to the rectangle's lower-left corner; offsetMax is the same
// for the upper-right.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::setOffsetMin(glm::vec2 v) {
    glm::vec2 shift = v - offsetMin();
    // Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and
    // anchored position 0, going from -50 to -30 gives size 80 and position 10, so the far edge
    // stays at 50.
    glm::vec2 anchored = anchoredPosition() + shift * (glm::vec2(1.0f) - pivot_);
    setSizeDelta(sizeDelta_ - shift);
    setAnchoredPosition(anchored);
}

void RectTransform::setOffsetMax(glm::vec2 v) {
    glm::vec2 shift = v - offsetMax();
    glm::vec2 anchored = anchoredPosition() + shift * pivot_;
    setSizeDelta(sizeDelta_ + shift);
    setAnchoredPosition(anchored);
}

std::array<glm::vec3, 4> RectTransform::getLocalCorners() const {
    UiRect r = rect();
    // Order is lower-left, upper-left, upper-right, lower-right.
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
            glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::getWorldCorners() const {
    syncCanvas();
    std::array<glm::vec3, 4> corners = getLocalCorners();
    for (glm::vec3& c : corners) c = transform().transformPoint(c);
    return corners;
}

UiRect RectTransform::screenRect() const {
    std::array<glm::vec3, 4> c = getWorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const glm::vec3& p : c) {
        // The result is an axis-aligned box, so a rotated rectangle gets one that encloses all its
        // corners.
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::screenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    syncCanvas();
    glm::vec3 s = transform().lossyScale();
    // A zero scale has no inverse. On failure localPoint is left untouched.
    if (s.x == 0.0f || s.y == 0.0f) return false;
    glm::vec3 local = transform().inverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = glm::vec2(local);
    return true;
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    // The conversion runs first: it places the canvas before rect() is read, and local has a value
    // only if it succeeds.
    return screenPointToLocalPoint(screenPoint, local) && rect().contains(local);
}

}  // namespace engine
