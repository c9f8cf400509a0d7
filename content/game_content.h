#pragma once
// Everything the editor would have produced: scenes, templates, the asset container. The program
// and the end-to-end tests register it on a fresh runtime.

#include <memory>

namespace engine {
class Runtime;
}
struct PrefabsContanier;

namespace content {

// The gameplay scene's name, as the loading panel names it.
inline constexpr const char* kGameplayScene = "Terrain";

// Registers the scenes (the menu first, as build index 0), the clips and resources, and fills the
// asset catalog.
void registerContent(engine::Runtime& runtime);

// The one asset container of the game.
std::shared_ptr<const PrefabsContanier> container();

}  // namespace content
