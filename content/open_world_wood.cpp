// Placeholder until the wood missions land.
#include "content/open_world_missions.h"

namespace content {
void registerWoodMissions(engine::AssetService&) {}
}  // namespace content
