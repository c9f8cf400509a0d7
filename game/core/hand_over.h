#pragma once
// Puts the values one scene hands to the next back to how a new run starts them (tests, and a
// program that plays several sessions in one process).

#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"

inline void resetHandOverValues() {
    PrefManager::isRestarted = false;
    PrefManager::MissionIndex = 0;
    ModeSelection::Modes = ModeSelection::GameModes::StoryMode;
}
