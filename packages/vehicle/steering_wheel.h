#pragma once
// An on-screen steering wheel: a finger turns it about its centre (clockwise steers right), up
// to maxAngle each way; let go, it turns back to the centre. It shows its angle as its own
// rotation about the screen's normal.

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"

#include <glm/glm.hpp>

namespace pkg::vehicle {

class SteeringWheel : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    float maxAngle = 180.0f;     ///< degrees of wheel turn for full lock
    float returnSpeed = 360.0f;  ///< degrees per second back to the centre once let go
    float deadRadius = 8.0f;     ///< screen pixels around the centre where a finger turns nothing

    float angle() const { return angle_; }  ///< degrees, positive clockwise (right)
    float steerInput() const;               ///< -1 .. 1
    bool isHeld() const { return held_; }

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void update() override;
    void onDisable() override;

private:
    glm::vec2 centre() const;
    void turn(glm::vec2 from, glm::vec2 to);

    float angle_ = 0.0f;
    bool held_ = false;
};

}  // namespace pkg::vehicle
