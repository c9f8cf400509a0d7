/*
 * Moves a marker over the canvas towards the place where its target appears, and writes the car's
 * distance to that target. Each fixed step goes from world position to viewport fraction to canvas
 * position, then covers part of the remaining way. onEnable must have found the canvas first.
 */
#include "game/guidance/indicator_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/text_format.h"
#include "game/hub/game_manager.h"
#include "packages/indicator/edge_placement.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace {
// Held in [lo, hi]; a canvas narrower than its two margins keeps the marker at its centre.
float holdInside(float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : 0.0f; }
}  // namespace

void IndicatorScript::onEnable() {
    arrowImage = gameObject().getComponent<engine::Image>();
    engine::Canvas* canvas = gameObject().getComponentInParent<engine::Canvas>();
    canvasRectTransform = canvas ? canvas->gameObject().getComponent<engine::RectTransform>() : nullptr;
}

// A point in front of the camera is clamped to the viewport. One behind it (negative z) goes
// through placeOnScreen with a unit rectangle, so both branches answer in viewport fractions.
glm::vec2 IndicatorScript::viewportGoal(const glm::vec3& v) {
    if (v.z >= 0.0f) return glm::clamp(glm::vec2(v.x, v.y), glm::vec2(0.0f), glm::vec2(1.0f));
    return pkg::indicator::placeOnScreen(v, engine::ViewRect{0.0f, 0.0f, 1.0f, 1.0f}, glm::vec2(0.0f)).position;
}

void IndicatorScript::fixedUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!target || !canvasRectTransform) {
        // Logged once, since this would otherwise repeat every fixed step.
        if (!warned_) engine::Log::current().error("IndicatorScript on " + gameObject().name + ": no target or no canvas");
        warned_ = true;
        return;
    }
    if (!camera) return;  // between cameras: the marker waits where it is
    const glm::vec3 targetPosition = target->transform().position();
    const glm::vec2 v = viewportGoal(camera->worldToViewportPoint(targetPosition));
    // currentCanvasPosition builds on its own last value, so a single NaN would stay in it for
    // good.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    const glm::vec2 size = canvasRectTransform->rect().size();
    // Measured from the canvas centre: on a 1920 by 1080 canvas, v = (1, 0.5) gives (960, 0).
    const glm::vec2 goal = -0.5f * size + v * size;
    // At 0.02 s and a moveSpeed of 5 the marker covers a tenth of the remaining way; the upper
    // limit of 1 prevents overshoot.
    const float fraction = std::clamp(Time::fixedDeltaTime() * moveSpeed, 0.0f, 1.0f);
    currentCanvasPosition += (goal - currentCanvasPosition) * fraction;
    if (auto* rect = gameObject().getComponent<engine::RectTransform>()) {
        const glm::vec2 half = 0.5f * size;
        // The margins limit only the position shown; currentCanvasPosition keeps the unlimited
        // value. A half width of 960 and an offset of 50 hold x within -910 to 910.
        rect->setAnchoredPosition({holdInside(currentCanvasPosition.x, -half.x + canvasEdgeOffsetX, half.x - canvasEdgeOffsetX),
                                   holdInside(currentCanvasPosition.y, -half.y + canvasEdgeOffsetY, half.y - canvasEdgeOffsetY)});
    }
    GameManager* hub = GameManager::_instance.get();
    if (DistanceText && hub && hub->_selectedCar) {
        DistanceText->text = f1(glm::distance(hub->_selectedCar->transform().position(), targetPosition));
    }
}
