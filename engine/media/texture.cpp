/*
 * Creates textures and sprites and registers them by name in two separate libraries of the current
 * runtime, so a texture and a sprite may share a name.
 */
#include "engine/media/texture.h"

#include "engine/core/runtime.h"
#include "engine/media/media_system.h"

namespace engine {

std::shared_ptr<Texture> Texture::create(std::string name, int width, int height) {
    // Reusing a name replaces the library's entry, while holders of the earlier texture keep it.
    return Runtime::current().media().textures().add(std::make_shared<Texture>(std::move(name), width, height));
}

std::shared_ptr<Texture> Texture::find(std::string_view name) { return Runtime::current().media().textures().find(name); }

std::shared_ptr<Sprite> Sprite::create(std::string name, std::shared_ptr<const Texture> texture) {
    return Runtime::current().media().sprites().add(std::make_shared<Sprite>(std::move(name), std::move(texture)));
}

std::shared_ptr<Sprite> Sprite::find(std::string_view name) { return Runtime::current().media().sprites().find(name); }

}  // namespace engine
