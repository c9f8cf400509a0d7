#include "game/control/third_person_joystick.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/core/mode_selection.h"
#include "game/hub/game_manager.h"
#include "packages/character/virtual_axis.h"

#include <glm/geometric.hpp>

#include <cmath>

void ThirdPersonJoystick::start() {
    m_StartPos = transform().localPosition();
    startSequence(CreateVirtualAxes());
}

engine::Sequence ThirdPersonJoystick::CreateVirtualAxes() {
    // Once every start of the first frame has run, so an axis another control registered there
    // is shared, not made twice.
    co_await engine::endOfFrame();
    m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
    m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
    auto& registry = pkg::character::VirtualAxisRegistry::current();
    if (m_UseX) m_HorizontalVirtualAxis = &registry.findOrCreate(horizontalAxisName);
    if (m_UseY) m_VerticalVirtualAxis = &registry.findOrCreate(verticalAxisName);
}

void ThirdPersonJoystick::ResetJoyStickValue() {
    transform().setLocalPosition(m_StartPos);
    if (m_HorizontalVirtualAxis) m_HorizontalVirtualAxis->update(0.0f);
    if (m_VerticalVirtualAxis) m_VerticalVirtualAxis->update(0.0f);
}

glm::vec2 ThirdPersonJoystick::pointerInParentSpace(glm::vec2 screenPoint) const {
    const engine::Transform* parent = transform().parent();
    if (!parent) return screenPoint;  // a knob on no parent lives in screen space
    if (const auto* rect = parent->gameObject().getComponent<engine::RectTransform>()) {
        glm::vec2 local;
        if (rect->screenPointToLocalPoint(screenPoint, local)) return local;
    }
    return glm::vec2(parent->inverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f}));
}

void ThirdPersonJoystick::onDrag(engine::PointerEventData& eventData) {
    if (IsDragging) return;
    if (MovementRange <= 0) {
        if (!warnedRange_) {
            Debug::LogWarning("joystick '" + gameObject().name + "' has a movement range of " + std::to_string(MovementRange) +
                              "; it needs a positive one and ignores drags");
            warnedRange_ = true;
        }
        return;
    }
    // Measured in the parent's space, where the rest position and the range are, so the knob
    // follows the finger at any canvas scale.
    const glm::vec2 pointer = pointerInParentSpace(eventData.position);
    glm::vec3 offset(0.0f);
    if (m_UseX) offset.x = std::trunc(pointer.x - m_StartPos.x);
    if (m_UseY) offset.y = std::trunc(pointer.y - m_StartPos.y);
    const float range = static_cast<float>(MovementRange);
    if (glm::length(offset) > range) offset = glm::normalize(offset) * range;  // a circle, not a square
    const glm::vec3 knob = m_StartPos + offset;
    transform().setLocalPosition(knob);
    UpdateVirtualAxes(knob);

    if (ModeSelection::Modes == ModeSelection::GameModes::StoryMode) {
        // The first move of a scene starts the phone call or ends the joystick hint.
        if (GameManager* hub = GameManager::_instance.get()) hub->ActiveCharControls();
    }
}

void ThirdPersonJoystick::UpdateVirtualAxes(const glm::vec3& p) {
    const float range = static_cast<float>(MovementRange);
    if (m_UseX && m_HorizontalVirtualAxis) m_HorizontalVirtualAxis->update((p.x - m_StartPos.x) / range);
    if (m_UseY && m_VerticalVirtualAxis) m_VerticalVirtualAxis->update((p.y - m_StartPos.y) / range);
}
