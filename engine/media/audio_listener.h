#pragma once
// Where the game is heard from (usually on the camera). Only its switch matters here.

#include "engine/core/behaviour.h"

namespace engine {

class AudioListener : public Behaviour {};

}  // namespace engine
