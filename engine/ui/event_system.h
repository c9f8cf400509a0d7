#pragma once
// Pointer events for the widget model. (Filled in by the UI module.)

namespace engine {

class InputSystem;
class Log;

class UiEventSystem {
public:
    UiEventSystem(InputSystem& input, Log& log) : input_(input), log_(log) {}
    // Hit-tests this frame's pointers and sends pointer and drag events.
    void process() {}

private:
    InputSystem& input_;
    Log& log_;
};

}  // namespace engine
