// Placeholder until the trolley mission lands.
#include "content/open_world_missions.h"

namespace content {
void registerTrolleyMissions(engine::AssetService&) {}
}  // namespace content
