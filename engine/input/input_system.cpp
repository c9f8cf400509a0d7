/*
 * Turns injected touch, mouse, axis and tilt events into a state that stays fixed for a frame. The
 * injection calls only queue or store; beginFrame() applies touches and the real mouse, then
 * derives from both the mouse the game reads. Events that do not fit into a frame stay queued in
 * order for the next one.
 */
#include "engine/input/input_system.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cassert>

namespace engine {

void InputSystem::touchBegin(int fingerId, glm::vec2 position) {
    pendingTouches_.push_back({PendingTouch::Kind::Begin, fingerId, position});
}
void InputSystem::touchMove(int fingerId, glm::vec2 position) {
    pendingTouches_.push_back({PendingTouch::Kind::Move, fingerId, position});
}
// No position is given: a lifted touch keeps the last one it had.
void InputSystem::touchEnd(int fingerId) { pendingTouches_.push_back({PendingTouch::Kind::End, fingerId, {}}); }
void InputSystem::touchCancel(int fingerId) {
    pendingTouches_.push_back({PendingTouch::Kind::Cancel, fingerId, {}});
}

void InputSystem::mouseMove(glm::vec2 position) { pendingMouse_.push_back({PendingMouse::Kind::Move, 0, position}); }
void InputSystem::mouseDown(int button) {
    // Checked here because applyMouse() indexes its button arrays with this number unchecked.
    if (!valid(button)) return warn("mouse button " + std::to_string(button) + " does not exist; press ignored");
    pendingMouse_.push_back({PendingMouse::Kind::Down, button, {}});
}
void InputSystem::mouseUp(int button) {
    if (!valid(button)) return warn("mouse button " + std::to_string(button) + " does not exist; release ignored");
    pendingMouse_.push_back({PendingMouse::Kind::Up, button, {}});
}

void InputSystem::setAxis(std::string_view name, float value) {
    // NaN is the one value not equal to itself. It has to go before the clamp, which would let it
    // through, as its comparisons with NaN are all false.
    if (!(value == value)) value = 0.0f;  // NaN
    // 2.5 is stored as 1. Setting an axis twice before a frame keeps the last value.
    pendingAxes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

// deriveMouse() has to follow the other two, since it picks between their results.
void InputSystem::beginFrame() {
    applyTouches();
    applyMouse();
    deriveMouse();
    for (auto& [name, value] : pendingAxes_) axes_[name] = value;
    pendingAxes_.clear();
    if (hasPendingTilt_) {
        acceleration_ = pendingTilt_;
        hasPendingTilt_ = false;
    }
}

// Applies what each finger may do in one frame. Begin, move and end injected together take three:
// the first shows Began, the second Moved, the third Ended.
void InputSystem::applyTouches() {
    // A lifted touch was readable for one frame and goes now, before the events, so the same
    // finger can begin again in this frame.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    auto find = [this](int id) -> Touch* {
        for (Touch& t : touches_)
            if (t.fingerId == id) return &t;
        return nullptr;
    };

    // A finger is "done" for this frame once it began or ended, or an event of it had to wait.
    std::set<int> done;
    std::set<int> moved;
    std::vector<PendingTouch> waiting;
    for (const PendingTouch& e : pendingTouches_) {
        // Once one event of a finger waits, its later ones must wait too, or they would overtake
        // it. Other fingers go on unhindered.
        if (done.contains(e.fingerId)) {
            waiting.push_back(e);
            continue;
        }
        Touch* t = find(e.fingerId);
        switch (e.kind) {
            case PendingTouch::Kind::Begin:
                if (t) {
                    warn("touch " + std::to_string(e.fingerId) + " began while already down; ignored");
                    break;
                }
                touches_.push_back(Touch{e.fingerId, TouchPhase::Began, e.position, glm::vec2(0.0f)});
                done.insert(e.fingerId);
                break;
            case PendingTouch::Kind::Move:
                if (!t) {
                    warn("touch " + std::to_string(e.fingerId) + " moved without being down; ignored");
                    break;
                }
                // Moves add up: from x 10 to 14 and then 20 gives 4 + 6 = 10.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                moved.insert(e.fingerId);
                break;
            case PendingTouch::Kind::End:
            case PendingTouch::Kind::Cancel:
                if (!t) {
                    warn("touch " + std::to_string(e.fingerId) + " ended without being down; ignored");
                    break;
                }
                if (moved.contains(e.fingerId)) {
                    waiting.push_back(e);  // the lift gets a frame of its own, after the movement
                } else {
                    t->phase = e.kind == PendingTouch::Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                done.insert(e.fingerId);
                break;
        }
    }
    pendingTouches_ = std::move(waiting);
    for (Touch& t : touches_) {
        // Began and Ended are kept. A finger that moved and came back to where it was has a zero
        // delta and stays Stationary.
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.0f)) t.phase = TouchPhase::Moved;
    }
}

// Takes events from the front of the queue until one does not fit. Move, press and release
// injected together take three frames, one each.
void InputSystem::applyMouse() {
    realMouse_.down = {};
    realMouse_.up = {};
    const glm::vec2 start = realMouse_.position;
    bool movedThisFrame = false;
    bool changedThisFrame = false;
    std::size_t used = 0;
    for (; used < pendingMouse_.size(); ++used) {
        const PendingMouse& e = pendingMouse_[used];
        // One button event per frame; whatever follows it, even a move, waits.
        if (changedThisFrame) break;
        if (e.kind == PendingMouse::Kind::Move) {
            realMouse_.position = e.position;
            movedThisFrame = true;
            mousePresent_ = true;
            continue;
        }
        if (movedThisFrame) break;  // a press or release gets a frame of its own
        const bool down = e.kind == PendingMouse::Kind::Down;
        mousePresent_ = true;
        changedThisFrame = true;
        // A repeated press or release is used up without setting down or up, so the game sees no
        // second click.
        if (realMouse_.held[e.button] == down) continue;  // already in that state
        realMouse_.held[e.button] = down;
        (down ? realMouse_.down : realMouse_.up)[e.button] = true;
    }
    // The loop stops with used at the first event that has to wait, so just the applied ones are
    // removed.
    pendingMouse_.erase(pendingMouse_.begin(), pendingMouse_.begin() + static_cast<std::ptrdiff_t>(used));
    realMouse_.delta = realMouse_.position - start;
}

// Chooses what the game reads as the mouse: the primary touch while the real mouse is idle,
// otherwise the real mouse.
void InputSystem::deriveMouse() {
    // A lifted touch is still listed during its last frame, so the finger keeps its role long
    // enough to report the button going up.
    if (primaryFinger_ >= 0 && !findTouch(primaryFinger_)) primaryFinger_ = -1;
    // Fingers are kept in the order they went down, so a front finger that just began means no
    // older finger is down: it leads (the first of several landing together).
    if (primaryFinger_ < 0 && simulateMouseWithTouches && !touches_.empty() &&
        touches_.front().phase == TouchPhase::Began)
        primaryFinger_ = touches_.front().fingerId;

    // A release counts as busy although nothing is held any more; otherwise a touch would hide the
    // frame in which the button goes up.
    const bool realBusy = std::any_of(realMouse_.held.begin(), realMouse_.held.end(), [](bool b) { return b; }) ||
                          std::any_of(realMouse_.up.begin(), realMouse_.up.end(), [](bool b) { return b; }) ||
                          realMouse_.delta != glm::vec2(0.0f);
    const Touch* primary = primaryFinger_ >= 0 ? findTouch(primaryFinger_) : nullptr;
    if (!primary || realBusy || !simulateMouseWithTouches) {
        glm::vec2 keep = mouse_.position;
        mouse_ = realMouse_;
        if (!mousePresent_) {
            mouse_.position = keep;  // on a phone the mouse stays where the last finger lifted
            mouse_.delta = glm::vec2(0.0f);
        }
        return;
    }
    // Starts from an empty state, so buttons 1 and 2 read as not pressed while a finger leads.
    mouse_ = MouseState{};
    mouse_.position = primary->position;
    mouse_.delta = primary->deltaPosition;
    const bool lifted = primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled;
    mouse_.held[0] = !lifted;
    mouse_.down[0] = primary->phase == TouchPhase::Began;
    mouse_.up[0] = lifted;
}

// The caller must keep the index in range; the assert checks it only in builds that have asserts
// enabled.
const Touch& InputSystem::getTouch(int index) const {
    assert(index >= 0 && index < touchCount() && "getTouch index out of range; check touchCount() first");
    return touches_[static_cast<std::size_t>(index)];
}

// Returns null for a finger that is not down. The pointer leads into touches_ and should not be
// kept past the next beginFrame().
const Touch* InputSystem::findTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// The mouse names are tested first, so a value set for them with setAxis() is not read. A movement
// of 10 pixels reads as 1.
float InputSystem::getAxis(std::string_view name) const {
    if (name == "Mouse X") return mouse_.delta.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return mouse_.delta.y * kMouseAxisPerPixel;
    if (auto it = axes_.find(name); it != axes_.end()) return it->second;
    // These two are known names, so they read 0 without a warning before they are first set.
    if (name == "Horizontal" || name == "Vertical") return 0.0f;
    if (!unknownAxesLogged_.contains(name)) {
        // Remembered so that a game asking every frame logs the name once.
        unknownAxesLogged_.insert(std::string(name));
        warn("input axis '" + std::string(name) + "' is not set up; it reads 0");
    }
    return 0.0f;
}

// Without a log from the constructor, the current one is used.
void InputSystem::warn(const std::string& text) const { (log_ ? *log_ : Log::current()).warning(text); }

}  // namespace engine
