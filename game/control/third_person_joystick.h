#pragma once
// The on-screen movement joystick of the on-foot canvas, on its knob. Dragging moves the knob
// within a circle round its rest position and feeds two named virtual axes that the
// third-person controller reads; lifting the finger puts it back. Other code locks it while the
// character must not walk (getting in and out, cut-scenes) through IsDragging.

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace pkg::character {
class VirtualAxis;
}

class ThirdPersonJoystick : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IDragHandler {
public:
    enum class AxisOption : std::int32_t { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

    // Editor data.
    int MovementRange = 100;  // radius of the knob's travel in the parent's local units; full axis there
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    // Lock: while set every drag is ignored. Only other code sets and clears it.
    bool IsDragging = false;

    // Knob back at rest and both axes at 0; the lock stays as it is.
    void ResetJoyStickValue();

    void start() override;
    void onPointerDown(engine::PointerEventData&) override {}  // takes the press, so the lift comes here
    void onPointerUp(engine::PointerEventData&) override { ResetJoyStickValue(); }
    void onDrag(engine::PointerEventData& eventData) override;

    // Run-time state, fixed at the end of the first frame.
    glm::vec3 m_StartPos{0.0f};  // the knob's local position at start: its rest position
    bool m_UseX = false, m_UseY = false;
    // Axes live as long as the runtime's registry; null for an axis not in use.
    pkg::character::VirtualAxis* m_HorizontalVirtualAxis = nullptr;
    pkg::character::VirtualAxis* m_VerticalVirtualAxis = nullptr;

private:
    engine::Sequence CreateVirtualAxes();
    // The screen point in the local space of the knob's parent, where the knob's position lives.
    glm::vec2 pointerInParentSpace(glm::vec2 screenPoint) const;
    void UpdateVirtualAxes(const glm::vec3& localPosition);

    bool warnedRange_ = false;
};
