/*
 * Forwards each static call to the InputSystem of the current runtime and keeps no state of its
 * own.
 */
#include "engine/input/input.h"

#include "engine/core/runtime.h"

namespace {
// Looked up on each call rather than stored, so the answers follow whichever runtime is current.
engine::InputSystem& input() { return engine::Runtime::current().input(); }
}  // namespace

int Input::touchCount() { return input().touchCount(); }
engine::Touch Input::getTouch(int index) { return input().getTouch(index); }
bool Input::getMouseButton(int button) { return input().getMouseButton(button); }
bool Input::getMouseButtonDown(int button) { return input().getMouseButtonDown(button); }
bool Input::getMouseButtonUp(int button) { return input().getMouseButtonUp(button); }
// The system keeps two coordinates; z is filled in here.
glm::vec3 Input::mousePosition() {
    glm::vec2 p = input().mousePosition();
    return {p.x, p.y, 0.0f};
}
bool Input::mousePresent() { return input().mousePresent(); }
float Input::getAxis(std::string_view name) { return input().getAxis(name); }
glm::vec3 Input::acceleration() { return input().acceleration(); }
