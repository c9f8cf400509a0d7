#pragma once
// The templates the gameplay scene loads through the asset service: the character, the two vehicle
// canvases, the horse, the story missions and the open-world objects.

namespace engine {
class AssetService;
}

namespace content {

// Adds every template to the catalog under its id (content_ids.h).
void registerTemplates(engine::AssetService& assets);

}  // namespace content
