#pragma once

namespace content {

// The menu scene (build index 0): for now the sound service with its sound table.
void buildMenuScene();
// Registers the clips the sound table names.
void registerSounds();

}  // namespace content
