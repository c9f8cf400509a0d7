#pragma once
// Where a target's mark goes on the screen, from its viewport point (x, y across the camera's
// rect, z the depth along the view axis; see engine/render/camera.h).
//
//   In front and inside the view: on screen, at the projected point.
//   Otherwise: an arrow on the border of the rect shrunk by `margin`, pointing from the rect's
//   centre towards the target. In front, the projected point is clamped onto that border.
//   Behind the camera the projection comes out mirrored through the centre, so it is mirrored
//   back first; a mirrored point that still lies inside is pushed out along its direction to
//   the border (a target straight behind goes to the bottom edge).
// Angles: degrees counter-clockwise from screen right (0 right, 90 up, 180 left, -90 down).

#include "engine/render/camera.h"

#include <glm/glm.hpp>

namespace pkg::indicator {

struct EdgePlacement {
    bool onScreen = false;
    glm::vec2 position{0.0f};  ///< screen pixels, origin bottom-left
    float angleDegrees = 0.0f; ///< 0 when on screen
};

// `pixelRect`: the camera's rect on the screen in pixels; `margin`: pixels kept from its edges.
EdgePlacement placeOnScreen(const glm::vec3& viewport, const engine::ViewRect& pixelRect, glm::vec2 margin);

}  // namespace pkg::indicator
