#pragma once
// Touches, mouse, named axes and device tilt, as the game reads them each frame.
//
// Everything enters through the injection calls below (tests, the program's scripted fingers);
// nothing is read from a device. Injected events queue up and are applied at the next
// beginFrame, in order, the way a finger produces them:
//   - a touch's Began frame carries only the press (no movement), its later frames are Moved
//     (position changed since the last frame) or Stationary, then one Ended (or Canceled) frame
//     with no movement, after which the touch is gone;
//   - in one frame a pointer either moves (several moves merge into one) or changes state (a
//     touch begins or ends, a mouse button goes down or up), never both; what does not fit
//     waits for the following frame, so a press and a release injected together take two frames.
// State stays readable between frames (tests read it after a step) until the next beginFrame.
//
// Like a phone, touches also drive the mouse reading when no mouse is in use: the primary
// touch (the one that began while no other was down) holds mouse button 0, moves the mouse
// position and feeds the "Mouse X"/"Mouse Y" axes. The UI event system reads the real mouse
// and the touches separately, so one finger is never two pointers there.

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame, pixels
};

class InputSystem {
public:
    // "Mouse X"/"Mouse Y" per pixel of mouse movement in a frame (a desktop engine's usual
    // sensitivity); no smoothing.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr int kMouseButtons = 3;  // 0 primary, 1 secondary, 2 middle

    InputSystem() = default;
    explicit InputSystem(Log& log) : log_(&log) {}

    // --- Injection (applied at the next beginFrame) ---
    void touchBegin(int fingerId, glm::vec2 position);
    void touchMove(int fingerId, glm::vec2 position);
    void touchEnd(int fingerId);
    void touchCancel(int fingerId);
    void mouseMove(glm::vec2 position);
    void mouseDown(int button = 0);
    void mouseUp(int button = 0);
    // Keyboard-style axes ("Horizontal", "Vertical"), clamped to -1..1; they hold until changed.
    void setAxis(std::string_view name, float value);
    // Accelerometer reading in g (phone lying flat, screen up: (0, 0, -1)).
    void setTilt(glm::vec3 acceleration) { pendingTilt_ = acceleration; hasPendingTilt_ = true; }
    bool simulateMouseWithTouches = true;

    // --- Frame (called by the runtime) ---
    void beginFrame();
    void endFrame() {}

    // --- Reading ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Index 0..touchCount()-1, in the order the fingers went down.
    const Touch& getTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* findTouch(int fingerId) const;

    bool getMouseButton(int button) const { return valid(button) && mouse_.held[button]; }
    bool getMouseButtonDown(int button) const { return valid(button) && mouse_.down[button]; }
    bool getMouseButtonUp(int button) const { return valid(button) && mouse_.up[button]; }
    glm::vec2 mousePosition() const { return mouse_.position; }
    // True once a real mouse has been used (until then only touches drive the mouse reading).
    bool mousePresent() const { return mousePresent_; }

    // "Mouse X", "Mouse Y", "Horizontal", "Vertical"; an unknown name logs once and reads 0.
    float getAxis(std::string_view name) const;
    glm::vec3 acceleration() const { return acceleration_; }

    // The real mouse only, for the UI event system.
    struct MouseState {
        glm::vec2 position{0.0f};
        glm::vec2 delta{0.0f};
        std::array<bool, kMouseButtons> held{};
        std::array<bool, kMouseButtons> down{};
        std::array<bool, kMouseButtons> up{};
    };
    const MouseState& realMouse() const { return realMouse_; }

private:
    struct PendingTouch {
        enum class Kind { Begin, Move, End, Cancel } kind;
        int fingerId;
        glm::vec2 position;
    };
    struct PendingMouse {
        enum class Kind { Move, Down, Up } kind;
        int button;
        glm::vec2 position;
    };

    static bool valid(int button) { return button >= 0 && button < kMouseButtons; }
    void applyTouches();
    void applyMouse();
    void deriveMouse();
    void warn(const std::string& text) const;

    Log* log_ = nullptr;
    std::vector<PendingTouch> pendingTouches_;
    std::vector<PendingMouse> pendingMouse_;
    std::map<std::string, float, std::less<>> pendingAxes_;
    glm::vec3 pendingTilt_{0.0f, 0.0f, -1.0f};
    bool hasPendingTilt_ = false;

    std::vector<Touch> touches_;
    int primaryFinger_ = -1;
    MouseState realMouse_;
    MouseState mouse_;  // what the game reads: the real mouse, or the primary touch
    bool mousePresent_ = false;
    std::map<std::string, float, std::less<>> axes_;
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
    mutable std::set<std::string, std::less<>> unknownAxesLogged_;
};

}  // namespace engine
