#pragma once
// A perspective camera. It looks along its transform's +z with +y up and renders into a rect
// of the virtual screen (Runtime::screen()).
//
// Spaces:
//   viewport: (0,0) bottom-left to (1,1) top-right of the camera's own rect; z is the depth in
//             metres along the view axis, negative behind the camera.
//   screen:   pixels of the virtual screen from its bottom-left corner, y up; z as above.
// A point behind the camera projects through the centre, mirrored, as the perspective divide
// gives; callers that care test z.

#include "engine/core/behaviour.h"
#include "engine/render/ray.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class MediaSystem;

// A part of the screen, normalised: x, y from the bottom-left, width and height, each 0..1.
struct ViewRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;     ///< vertical, degrees
    float nearClipPlane = 0.3f;    ///< metres
    float farClipPlane = 1000.0f;  ///< metres
    ViewRect rect;                 ///< where on the screen it draws (split screen: two halves)
    float depth = 0.0f;            ///< draw order: higher draws later, on top

    // The first enabled camera, in creation order, tagged "MainCamera" on an active object.
    static Camera* main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> allCameras();

    // Width over height of its rect, in screen pixels.
    float aspect() const;
    // Its rect in screen pixels: x, y of the bottom-left corner, width, height.
    ViewRect pixelRect() const;

    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // The world point at viewport (x, y) and `z` metres along the view axis.
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 screenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 viewportToScreenPoint(const glm::vec3& viewport) const;

    // The ray from the near plane through a point of the viewport or the screen (z is ignored).
    Ray viewportPointToRay(const glm::vec3& viewport) const;
    Ray screenPointToRay(const glm::vec3& screen) const;

private:
    glm::vec2 screenSize() const;
    float tanHalfFov() const;

    MediaSystem* media_;
};

}  // namespace engine
