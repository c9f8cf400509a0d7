#pragma once
// The templates the gameplay scene loads through the asset service: the character, the two vehicle
// canvases, the horse, the story missions and the open-world objects.

namespace engine {
class AssetService;
class GameObject;
}

namespace pkg::horse {
class Animal;
class MountTrigger;
}

namespace content {

// Adds every template to the catalog under its id (content_ids.h).
void registerTemplates(engine::AssetService& assets);

// The horse template's parts on `root`, for a mission that keeps a horse of its own.
void buildHorseTemplate(engine::GameObject& root);

// What makes `root` a horse to ride: its upright body and legs, its Animal with the saddle, and
// the mount area all round it. The template and a mission's own horses add the rest.
struct RideableHorse {
    pkg::horse::Animal& animal;
    pkg::horse::MountTrigger& mount;
};
RideableHorse buildRideableHorse(engine::GameObject& root);

}  // namespace content
