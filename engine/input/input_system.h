#pragma once
// Touches, mouse, axes and tilt. (Filled in by the input module.)

namespace engine {

class InputSystem {
public:
    // Applies what was injected since the last frame and advances touch phases.
    void beginFrame() {}
    void endFrame() {}
};

}  // namespace engine
