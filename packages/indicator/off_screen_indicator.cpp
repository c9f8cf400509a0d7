/*
 * Turns a list of target markers into screen marks each frame. Markers enter targets_ by
 * registering themselves or by being gathered from the world; refresh projects the switched-on
 * ones through the active camera into states_, and drawStates copies those onto a pool of images.
 * State i is drawn by image i, so both lists are matched by position, not by target.
 */
#include "packages/indicator/off_screen_indicator.h"

#include "packages/indicator/edge_placement.h"
#include "packages/indicator/target_marker.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace pkg::indicator {

namespace {
// A destroyed marker leaves an empty reference, which counts as not shown.
bool shown(const engine::Ref<TargetMarker>& t) { return t && t->isActiveAndEnabled(); }
}  // namespace

void OffScreenIndicator::setCamera(engine::Camera* c) { camera = c; }

engine::Camera* OffScreenIndicator::activeCamera() const {
    if (engine::Camera* c = camera.get()) return c;
    return engine::Camera::main();
}

void OffScreenIndicator::removeTarget(const TargetMarker& marker) {
    std::erase_if(targets_, [&](const engine::Ref<TargetMarker>& t) { return t.get() == &marker; });
}

void OffScreenIndicator::registerMarker(TargetMarker& marker) {
    const bool listed = std::any_of(targets_.begin(), targets_.end(),
                                    [&](const engine::Ref<TargetMarker>& t) { return t.get() == &marker; });
    if (!listed) targets_.emplace_back(&marker);
}

// Picks up markers that were switched on before this indicator woke or before the list was
// cleared. Those that resolve to another indicator are left to it.
void OffScreenIndicator::gatherMarkers() {
    for (TargetMarker* m : engine::Runtime::current().world().findObjectsOfType<TargetMarker>()) {
        if (m->isActiveAndEnabled() && m->resolvedIndicator() == this) registerMarker(*m);
    }
}

void OffScreenIndicator::onTargetChanged() {
    // Survivors keep their place and their duplicates; gatherMarkers then appends only markers not
    // yet listed.
    std::erase_if(targets_, [](const engine::Ref<TargetMarker>& t) { return !shown(t); });
    gatherMarkers();
    targetsChanged.invoke();
}

void OffScreenIndicator::awake() { gatherMarkers(); }

void OffScreenIndicator::lateUpdate() { refresh(); }

void OffScreenIndicator::refresh() {
    // Cleared before the camera test, so that without a camera drawStates finds no states and
    // hides the images left from the frame before.
    states_.clear();
    engine::Camera* cam = activeCamera();
    if (!cam) {
        // A camera switched off for a while (a cut-scene, a split view) is no fault; a scene
        // that never had one is.
        if (!hadCamera_ && !warnedNoCamera_) {
            warnedNoCamera_ = true;
            engine::Log::current().warning("off-screen indicator '" + gameObject().name +
                                           "' has no camera and no main camera; it marks nothing");
        }
        drawStates();
        return;
    }
    hadCamera_ = true;

    const engine::ViewRect px = cam->pixelRect();
    const glm::vec3 eye = cam->transform().position();
    std::vector<const TargetMarker*> seen;
    for (const engine::Ref<TargetMarker>& t : targets_) {
        // The list may hold a marker several times; its first entry gives the state and the later
        // ones are passed over.
        if (!shown(t) || std::find(seen.begin(), seen.end(), t.get()) != seen.end()) continue;
        seen.push_back(t.get());
        const glm::vec3 world = t->transform().position();
        const EdgePlacement p = placeOnScreen(cam->worldToViewportPoint(world), px, edgeMargin);
        states_.push_back({t, p.onScreen, p.position, p.angleDegrees, glm::distance(eye, world)});
    }
    drawStates();
}

engine::RectTransform* OffScreenIndicator::drawingContainer() const {
    if (engine::RectTransform* c = container.get()) return c;
    return getComponent<engine::RectTransform>();
}

void OffScreenIndicator::drawStates() {
    engine::RectTransform* box = drawingContainer();
    if (!box) return;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        // The pool grows to the largest number of states seen and never shrinks.
        if (images_.size() <= i) images_.emplace_back();
        // Empty for a new slot, and also when the image was destroyed, for example along with its
        // container; it is then made again.
        if (!images_[i]) {
            engine::RectTransform& rt = engine::RectTransform::create("IndicatorMark", &box->transform());
            engine::Image& image = rt.gameObject().addComponent<engine::Image>();
            image.raycastTarget = false;  // marks never take touches from the controls beneath
            images_[i] = &image;
        }
        const IndicatorState& s = states_[i];
        const TargetMarker& marker = *s.target;
        engine::Image& image = *images_[i];
        engine::RectTransform* rt = image.rectTransform();
        const bool visible = s.onScreen ? marker.showOnScreenBox : marker.showOffScreenArrow;
        image.gameObject().setActive(visible);
        // A hidden image keeps its old sprite and pose, which are rewritten once it is shown
        // again.
        if (!visible || !rt) continue;
        // Sprite, colour, size and rotation are set each time because the image may have served
        // another target in the last frame.
        image.sprite = s.onScreen ? marker.iconSprite : marker.arrowSprite;
        image.color = marker.color;
        rt->setSizeDelta(markerSize);
        glm::vec2 local{0.0f};
        // Shifts the point so that it counts from the rectangle's centre: in a rectangle from (0,
        // 0) to (800, 600), local (700, 300) becomes (300, 0). If the conversion fails, the image
        // stays where it was.
        if (box->screenPointToLocalPoint(s.screenPosition, local)) rt->setAnchoredPosition(local - box->rect().center());
        // Angle 0 means right, so the arrow sprite has to be drawn pointing right; 90 then turns
        // it upward. Icons are set back to 0 so that none keeps an arrow's tilt.
        rt->transform().setLocalRotation(
            glm::angleAxis(glm::radians(s.onScreen ? 0.0f : s.angleDegrees), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    // Surplus images are switched off, not destroyed: after five targets drop to three, images 3
    // and 4 wait for reuse.
    for (std::size_t i = states_.size(); i < images_.size(); ++i) {
        if (images_[i]) images_[i]->gameObject().setActive(false);
    }
}

}  // namespace pkg::indicator
