/*
 * Fits a root canvas to the screen: centred, unrotated and scaled so one canvas unit covers
 * scaleFactor_ pixels. Nested canvases are not placed here and take their factor from the topmost
 * canvas. Children are laid out again only when the size in canvas units changes.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"

#include <cmath>

namespace engine {

Canvas::Canvas() {
    laidOutSize_ = screenSize();
    if (Runtime* rt = Runtime::currentOrNull()) creationOrder_ = rt->ui().registerCanvas(*this);
}

glm::vec2 Canvas::screenSize() const {
    Runtime* rt = Runtime::currentOrNull();
    // Without a runtime the canvas is not registered either, and measures itself against this
    // fixed size.
    if (!rt) return {1920.0f, 1080.0f};
    return {static_cast<float>(rt->screen().width), static_cast<float>(rt->screen().height)};
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        if (p->gameObject().getComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        // No early exit: the last canvas found on the way up is the topmost.
        if (auto* c = p->gameObject().getComponent<Canvas>()) root = c;
    }
    return root;
}

float Canvas::scaleFactor() const {
    if (isRootCanvas()) return scaleFactor_;
    return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor_;
}

void Canvas::setScaleFactor(float factor) {
    // Written as a negation so that NaN is refused too.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::current().error("canvas '" + gameObject().name + "': scale factor " + std::to_string(factor) +
                             " is not positive; kept " + std::to_string(scaleFactor_));
        return;
    }
    scaleFactor_ = factor;
    syncToScreen();
}

UiRect Canvas::rect() const {
    // A 1920x1080 screen at factor 2 gives 960x540 units, starting at (-480, -270) as the origin
    // is the centre.
    glm::vec2 size = screenSize() / scaleFactor();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::syncToScreen() {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    const glm::vec2 screen = screenSize();
    glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale cancels it: factor 2 under a parent scaled 4 sets 0.5. With a
    // zero axis the local scale stays as it was.
    if (parentScale.x != 0.0f && parentScale.y != 0.0f && parentScale.z != 0.0f) {
        t.setLocalScale(glm::vec3(scaleFactor_) / parentScale);
    }
    t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.setPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});

    const glm::vec2 size = screen / scaleFactor_;
    if (size != laidOutSize_) {
        UiRect before{-laidOutSize_.x * 0.5f, -laidOutSize_.y * 0.5f, laidOutSize_.x, laidOutSize_.y};
        laidOutSize_ = size;
        RectTransform::relayoutChildren(t, before, rect());
    }
}

}  // namespace engine
