#pragma once

class GameManager;

namespace content {

// The in-game settings panel on the gameplay canvas, its opening button and the hub's
// SettingsGamePlay.
void buildSettingsPanel(GameManager& hub);

}  // namespace content
