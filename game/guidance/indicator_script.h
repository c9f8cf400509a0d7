#pragma once
// A screen-edge marker on a canvas: follows its target's place on screen, smoothed, keeps its
// margins from the canvas edges and shows the distance from the car. A target behind the camera
// goes to the edge on its own side rather than the mirrored one the projection gives.
// Canvas units: the enclosing canvas's rectangle, origin at its centre.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class IndicatorScript : public engine::Behaviour {
public:
    engine::Ref<engine::Image> arrowImage;                  // taken from its own object
    engine::Ref<engine::GameObject> target;                 // editor: what the marker follows
    engine::Ref<engine::RectTransform> canvasRectTransform;  // the enclosing canvas's rectangle
    float moveSpeed = 5.0f;                                 // 1/s of smoothing
    engine::Ref<engine::Text> DistanceText;                 // editor: "42.5", no unit
    float canvasEdgeOffsetX = 40.0f;                        // canvas units kept from the left and right edges
    float canvasEdgeOffsetY = 50.0f;                        // canvas units kept from the bottom and top edges
    glm::vec2 currentCanvasPosition{0.0f};                  // smoothed, not held in the margins

    void onEnable() override;
    void fixedUpdate() override;

    // Where a viewport point (z the depth, negative behind) puts the marker before smoothing,
    // in 0..1 across the view: in front, the point held inside the view; behind, the mirrored
    // projection turned back and pushed out to the edge it lies towards.
    static glm::vec2 viewportGoal(const glm::vec3& viewport);

private:
    bool warned_ = false;
};
