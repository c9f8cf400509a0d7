/*
 * Converts points between world, viewport and screen space and builds picking rays, reading the
 * transform, lens fields and screen size afresh on each call. World to screen goes through the
 * viewport, and the way back takes the same two steps in reverse. Cameras enter the media system's
 * list on construction, and the static lookups filter that list.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/media/media_system.h"

#include <cmath>

namespace engine {

namespace {
bool usable(const Camera& c) { return c.alive() && c.enabled() && c.gameObject().activeInHierarchy(); }

// Depths this close to the camera plane are kept off zero so the divide stays finite.
constexpr float kMinDepth = 1e-6f;
}  // namespace

// The media system is remembered so the destructor leaves the same list it joined; it must
// therefore outlive the camera.
Camera::Camera() : media_(&Runtime::current().media()) { media_->cameras().add(this); }

Camera::~Camera() { media_->cameras().remove(this); }

Camera* Camera::main() {
    for (Camera* c : Runtime::current().media().cameras().items()) {
        if (usable(*c) && c->gameObject().compareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Runtime::current().media().cameras().items()) {
        if (usable(*c)) out.push_back(c);
    }
    return out;
}

glm::vec2 Camera::screenSize() const {
    const ScreenState& s = Runtime::current().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Camera::tanHalfFov() const { return std::tan(glm::radians(fieldOfView) * 0.5f); }

ViewRect Camera::pixelRect() const {
    const glm::vec2 size = screenSize();
    return {rect.x * size.x, rect.y * size.y, rect.width * size.x, rect.height * size.y};
}

float Camera::aspect() const {
    const ViewRect px = pixelRect();
    // A rect with no height gives 1 instead of dividing by zero.
    return px.height > 0.0f ? px.width / px.height : 1.0f;
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float z = local.z;
    // The clamp keeps the sign, so points behind stay mirrored; exactly 0 counts as in front. The
    // returned z is the unclamped depth.
    if (std::abs(z) < kMinDepth) z = z < 0.0f ? -kMinDepth : kMinDepth;
    const float t = tanHalfFov();
    const float ndcX = local.x / (z * t * aspect());
    // At 60 degrees t is about 0.577, so a point 10 m ahead and 5.77 m up gives 1, the top edge.
    const float ndcY = local.y / (z * t);
    return {0.5f + 0.5f * ndcX, 0.5f + 0.5f * ndcY, local.z};
}

glm::vec3 Camera::viewportToScreenPoint(const glm::vec3& v) const {
    const ViewRect px = pixelRect();
    return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

glm::vec3 Camera::screenToViewportPoint(const glm::vec3& s) const {
    const ViewRect px = pixelRect();
    // An empty rect counts as one pixel to keep the division finite. With px.x = 960 and a width
    // of 960, screen x 1440 becomes 0.5.
    const float w = px.width > 0.0f ? px.width : 1.0f;
    const float h = px.height > 0.0f ? px.height : 1.0f;
    return {(s.x - px.x) / w, (s.y - px.y) / h, s.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& v) const {
    const float t = tanHalfFov();
    // Inverse of the projection: 0..1 becomes -1..1, then grows with depth, so at z = 0 every x
    // and y lands on the camera position.
    const glm::vec3 local{(2.0f * v.x - 1.0f) * t * aspect() * v.z, (2.0f * v.y - 1.0f) * t * v.z, v.z};
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& s) const {
    return viewportToWorldPoint(screenToViewportPoint(s));
}

Ray Camera::viewportPointToRay(const glm::vec3& v) const {
    const float t = tanHalfFov();
    // Direction in camera space with unit depth: it meets the near plane at nearClipPlane times it.
    const glm::vec3 local{(2.0f * v.x - 1.0f) * t * aspect(), (2.0f * v.y - 1.0f) * t, 1.0f};
    const glm::quat rotation = transform().rotation();
    // The origin uses the unnormalised direction, whose depth is 1, so it lies on the near plane
    // even for off-centre points.
    return Ray{transform().position() + rotation * (local * nearClipPlane), glm::normalize(rotation * local)};
}

Ray Camera::screenPointToRay(const glm::vec3& s) const { return viewportPointToRay(screenToViewportPoint(s)); }

}  // namespace engine
