#pragma once
// Textures and sprites without pixels: names (and a size) that materials and images refer to.

#include "engine/media/resource.h"

#include <glm/vec4.hpp>

#include <optional>

namespace engine {

class Texture : public Resource {
public:
    explicit Texture(std::string name, int width = 0, int height = 0)
        : Resource(std::move(name)), width(width), height(height) {}

    int width;   ///< pixels
    int height;  ///< pixels
    std::optional<glm::vec4> colour;  ///< the colour a renderer shows it in, as it has no pixels

    // Makes a texture and registers it by name with the current runtime's media.
    static std::shared_ptr<Texture> create(std::string name, int width = 0, int height = 0);
    static std::shared_ptr<Texture> find(std::string_view name);  // null when absent
};

class Sprite : public Resource {
public:
    explicit Sprite(std::string name, std::shared_ptr<const Texture> texture = nullptr)
        : Resource(std::move(name)), texture(std::move(texture)) {}

    std::shared_ptr<const Texture> texture;  ///< the sheet it is cut from; may be null
    std::optional<glm::vec4> colour;         ///< the colour a renderer shows it in, as it has no pixels

    static std::shared_ptr<Sprite> create(std::string name, std::shared_ptr<const Texture> texture = nullptr);
    static std::shared_ptr<Sprite> find(std::string_view name);  // null when absent
};

}  // namespace engine
