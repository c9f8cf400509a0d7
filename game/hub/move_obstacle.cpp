/*
 * Spins an object independently of frame rate: at 5 degrees per second, a full turn takes 72
 * seconds.
 */
#include "game/hub/move_obstacle.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

void moveObstacle::update() { transform().rotate({0.0f, speed * Time::deltaTime(), 0.0f}); }
