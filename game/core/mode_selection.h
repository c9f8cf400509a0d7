#pragma once
// The game mode chosen in the menu. The menu's mode screen is the only writer; every gameplay
// subsystem branches on it.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

#include <cstdint>

class ModeSelection : public engine::Behaviour {
public:
    enum class GameModes : std::int32_t { StoryMode = 0, OpenWorldMode = 1 };

    // Holds StoryMode when the process starts.
    static inline GameModes Modes = GameModes::StoryMode;

    // Editor data: the lock over the locked mode's button, and that button (not interactable
    // until unlocked).
    engine::Ref<engine::GameObject> LockImage;
    engine::Ref<engine::Button> ModeButton;

    // Bound to the mode buttons: 0 story (the mission list), 1 open world (the loading panel).
    void AssignEnums(int index);

    void onEnable() override;
};
