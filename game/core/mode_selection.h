#pragma once
// The game mode chosen in the menu. The menu's mode screen is the only writer; every gameplay
// subsystem branches on it.

#include "engine/core/behaviour.h"

#include <cstdint>

class ModeSelection : public engine::Behaviour {
public:
    enum class GameModes : std::int32_t { StoryMode = 0, OpenWorldMode = 1 };

    // Holds StoryMode when the process starts.
    static inline GameModes Modes = GameModes::StoryMode;
};
