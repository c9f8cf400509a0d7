#pragma once
// Rigid-body physics. (Filled in by the physics module.)

namespace engine {

class Log;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Log& log) : log_(log) {}
    // One fixed step: integrate, then deliver trigger and collision contacts.
    void step(float dt) {}

private:
    Log& log_;
};

}  // namespace engine
