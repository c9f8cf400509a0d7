#pragma once

namespace content {

// The menu scene (build index 0): the sound service with its sound table, and the menu canvas
// with its controller, screens, back button and daily-reward buttons.
void buildMenuScene();
// Registers the clips the sound table names.
void registerSounds();

}  // namespace content
