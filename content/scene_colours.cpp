#include "content/scene_colours.h"

#include "content/cars.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/media/material.h"
#include "engine/media/mesh_shape.h"
#include "engine/media/texture.h"
#include "packages/vehicle/surface.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace content {

namespace {

struct Named {
    std::string_view name;
    glm::vec4 colour;
};

// A texture stands in for the body's paint, so each vinyl, tyre and rim is a colour far from
// its neighbours and from the factory paints: the car's side is often in shade, a third as
// bright, and close colours read the same there.
const Named kTextures[] = {
    {"vinyl_camo", {0.33f, 0.38f, 0.22f, 1.0f}},
    {"vinyl_stripes", {0.92f, 0.92f, 0.95f, 1.0f}},
    {"vinyl_flames", {1.0f, 0.85f, 0.10f, 1.0f}},
    {"vinyl_mud_splash", {0.48f, 0.36f, 0.22f, 1.0f}},
    {"tyre_all_terrain", {0.06f, 0.06f, 0.06f, 1.0f}},
    {"tyre_mud", {0.62f, 0.36f, 0.16f, 1.0f}},
    {"tyre_rock", {0.62f, 0.64f, 0.68f, 1.0f}},
    {"tyre_sand", {0.95f, 0.80f, 0.15f, 1.0f}},
    {"rim_steel", {0.45f, 0.46f, 0.48f, 1.0f}},
    {"rim_chrome", {0.98f, 0.98f, 1.0f, 1.0f}},
    {"rim_black", {0.05f, 0.05f, 0.06f, 1.0f}},
    {"rim_bronze", {0.70f, 0.45f, 0.15f, 1.0f}},
};

// Materials by name.
const Named kMaterials[] = {
    // What points the player the way: bright against the sky, the ground and the cars' paints.
    {"Guidance_Arrow", {1.0f, 0.86f, 0.08f, 1.0f}},
    // The figures, the horse, the cart and the garage.
    {"Figure_Shirt", {0.20f, 0.42f, 0.70f, 1.0f}},  {"Figure_Jeans", {0.16f, 0.20f, 0.32f, 1.0f}},
    {"Figure_Skin", {0.85f, 0.65f, 0.50f, 1.0f}},   {"Figure_Cap", {0.75f, 0.15f, 0.10f, 1.0f}},
    {"Friend_Shirt", {0.92f, 0.72f, 0.12f, 1.0f}},  {"Friend_Trousers", {0.40f, 0.26f, 0.16f, 1.0f}},
    {"Friend_Skin", {0.62f, 0.43f, 0.30f, 1.0f}},   {"Friend_Hat", {0.10f, 0.38f, 0.30f, 1.0f}},
    {"Horse_Coat", {0.45f, 0.28f, 0.15f, 1.0f}},    {"Horse_Mane", {0.12f, 0.08f, 0.06f, 1.0f}},
    {"Horse_Saddle", {0.28f, 0.16f, 0.08f, 1.0f}},  {"Cart_Wood", {0.55f, 0.40f, 0.24f, 1.0f}},
    {"Cart_Seat", {0.35f, 0.18f, 0.12f, 1.0f}},     {"Garage_Floor", {0.42f, 0.43f, 0.45f, 1.0f}},
    {"Garage_Turntable", {0.22f, 0.23f, 0.26f, 1.0f}},
    // The wheels under a towed body.
    {"Towed_Tyre", {0.1f, 0.1f, 0.1f, 1.0f}},       {"Towed_Rim", {0.55f, 0.40f, 0.24f, 1.0f}},
};

// By the surface map's name in the ground detection settings.
const Named kSurfaces[] = {
    {"Ground", {0.34f, 0.52f, 0.22f, 1.0f}},  // grass
    {"Road", {0.42f, 0.41f, 0.40f, 1.0f}},
    {"Mud", {0.30f, 0.21f, 0.12f, 1.0f}},
};
constexpr glm::vec4 kGravel{0.58f, 0.53f, 0.44f, 1.0f};
constexpr float kVerge = 1.5f;  // m of gravel beside a road

std::optional<glm::vec4> lookUp(const auto& table, std::string_view name) {
    const auto found = std::find_if(std::begin(table), std::end(table), [&](const Named& n) { return n.name == name; });
    if (found == std::end(table)) return std::nullopt;
    return found->colour;
}

}  // namespace

std::shared_ptr<engine::Texture> colouredTexture(const char* name, int width, int height) {
    auto texture = std::make_shared<engine::Texture>(name, width, height);
    texture->colour = lookUp(kTextures, name);
    return texture;
}

std::shared_ptr<engine::Material> sharedMaterial(const std::string& name, std::optional<glm::vec4> colour) {
    if (auto found = engine::Material::find(name)) return found;
    auto made = engine::Material::create(name);
    if (colour) made->color = *colour;
    return made;
}

std::shared_ptr<engine::Material> colouredMaterial(const char* name) {
    const auto colour = lookUp(kMaterials, name);
    if (!colour && !engine::Material::find(name)) {
        Debug::LogWarning(std::string("material '") + name + "' has no colour in the table; it is drawn white");
    }
    return sharedMaterial(name, colour);
}

void paintGround(engine::GameObject& ground) {
    const auto* surface = ground.getComponent<pkg::vehicle::GroundSurface>();
    const auto& settings = surfaces().settings;
    if (!surface || !settings) {
        Debug::LogWarning("ground '" + ground.name + "' names no surfaces; it is drawn in one colour");
        return;
    }
    const int road = surfaces().roadIndex;
    auto& paint = ground.addComponent<engine::GroundPaint>();
    paint.colourAt = [surface = engine::Ref<const pkg::vehicle::GroundSurface>(surface), settings, road](float x, float z) {
        const glm::vec4 grass = kSurfaces[0].colour;
        if (!surface) return grass;
        const int index = surface->surfaceAt({x, 0.0f, z});
        const auto* map = settings->map(index);
        const glm::vec4 colour = map ? lookUp(kSurfaces, map->name).value_or(grass) : grass;
        if (index == road || map == nullptr || map->name != "Ground") return colour;
        for (const auto& region : surface->regions) {
            if (region.surfaceMapIndex != road) continue;
            if (x >= region.min.x - kVerge && x <= region.max.x + kVerge && z >= region.min.y - kVerge &&
                z <= region.max.y + kVerge) {
                return kGravel;
            }
        }
        return colour;
    };
}

}  // namespace content
