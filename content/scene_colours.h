#pragma once
// The colours the renderer shows content in: textures (which have no pixels), the materials of
// the guidance marks and the ground's surfaces. One table, so a look is changed in one place.

#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Material;
class Texture;
}  // namespace engine

namespace content {

// A texture with its colour from the table.
std::shared_ptr<engine::Texture> colouredTexture(const char* name, int width, int height);

// The material of this name, shared by every user in a run as an editor's material asset is:
// the one made first, or a new one in `colour` (white without one).
std::shared_ptr<engine::Material> sharedMaterial(const std::string& name, std::optional<glm::vec4> colour = {});
// The shared material of this name in its colour from the table (a name it does not list keeps
// the default white, with one warning).
std::shared_ptr<engine::Material> colouredMaterial(const char* name);

// Colours a heightfield ground by the surface its GroundSurface names at each point (road,
// gravel verges, mud, grass). A ground without a GroundSurface is left to the default colour.
void paintGround(engine::GameObject& ground);

}  // namespace content
