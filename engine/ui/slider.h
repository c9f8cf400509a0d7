#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along the
// slider's rectangle. onValueChanged fires only when the stored value really changes (after
// clamping and rounding); setValueWithoutNotify never fires it.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or rounding re-clamps the value (and notifies if that changes it).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool whole);
    // NaN is refused with one log line; the value stays.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(PointerEventData& eventData) override;
    void onDrag(PointerEventData& eventData) override;

private:
    void set(float v, bool notify);
    void setFromPointer(const PointerEventData& eventData);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
