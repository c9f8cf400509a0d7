#pragma once

class GameManager;

namespace content {

// Builds the loading and gameplay canvases and fills the hub's interface fields.
void buildTerrainHud(GameManager& hub);

}  // namespace content
