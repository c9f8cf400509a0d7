/*
 * Turns a pointer position or a plain number into the stored slider value. Presses and drags
 * become a 0 to 1 fraction along the rectangle, then a value in the range, and end in set(), the
 * one place that writes value_ and fires the event.
 */
#include "engine/ui/slider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::current().error("slider '" + gameObject().name + "': NaN value refused; kept " + std::to_string(value_));
        return;
    }
    // The range may be given backwards (min 10, max 0); std::clamp needs its bounds in order.
    float lo = std::min(minValue_, maxValue_);
    float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    if (v == value_) return;
    // Stored before the event fires, so a listener that reads value() sees the new one.
    value_ = v;
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
    if (std::isnan(v) || v == minValue_) return;
    minValue_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v) || v == maxValue_) return;
    maxValue_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue_ == minValue_) return 0.0f;
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::setNormalizedValue(float t) {
    // Passed on unclamped so that set() logs and refuses it.
    if (std::isnan(t)) return set(t, true);
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setFromPointer(const PointerEventData& e) {
    if (!isInteractable()) return;
    RectTransform* rt = getComponent<RectTransform>();
    glm::vec2 local;
    if (!rt || !rt->screenPointToLocalPoint(e.position, local)) return;
    UiRect r = rt->rect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0.0f) return;
    float t = horizontal ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    // With x -100, width 200 and local.x 50, t is 0.75; right to left makes it 0.25, or 2.5 in a 0
    // to 10 range. A finger past either end is clamped in setNormalizedValue.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEventData& e) {
    Selectable::onPointerDown(e);
    setFromPointer(e);
}

void Slider::onDrag(PointerEventData& e) { setFromPointer(e); }

}  // namespace engine
