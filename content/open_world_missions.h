#pragma once
// The open world's mission stations and the templates of the three mission kinds. Templates are
// built in world coordinates (their root at the origin): each station creates its missions under
// a parent at the origin.

namespace engine {
class AssetService;
}

namespace content {

// The open-world objects template with its stations, and every mission template.
void registerOpenWorldMissions(engine::AssetService& assets);

// Each kind's templates, under the ids of content_ids.h, in list order.
void registerCheckPointMissions(engine::AssetService& assets);
void registerWoodMissions(engine::AssetService& assets);     // content/open_world_wood.cpp
void registerTrolleyMissions(engine::AssetService& assets);  // content/open_world_trolley.cpp

}  // namespace content
