#pragma once
// A material is one shared object: every renderer that holds it shows a change to it. A
// renderer's per-object copies come from Renderer::materials().

#include "engine/media/texture.h"

#include <glm/glm.hpp>

namespace engine {

class Material : public Resource {
public:
    explicit Material(std::string name) : Resource(std::move(name)) {}

    glm::vec4 color{1.0f};                      ///< linear r, g, b, a
    std::shared_ptr<const Texture> mainTexture;  ///< null: no texture
    glm::vec2 mainTextureOffset{0.0f};          ///< texture units; not wrapped
    glm::vec2 mainTextureScale{1.0f};

    const std::string& mainTextureName() const;  // "" without a texture

    // A copy under another name, not registered anywhere.
    std::shared_ptr<Material> clone(std::string newName) const;

    // Makes a material and registers it by name with the current runtime's media.
    static std::shared_ptr<Material> create(std::string name);
    static std::shared_ptr<Material> find(std::string_view name);  // null when absent
};

}  // namespace engine
