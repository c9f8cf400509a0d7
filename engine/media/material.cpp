/*
 * Creates, finds and copies materials; only create() registers its result in the library.
 */
#include "engine/media/material.h"

#include "engine/core/runtime.h"
#include "engine/media/media_system.h"

namespace engine {

const std::string& Material::mainTextureName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return mainTexture ? mainTexture->name() : none;
}

std::shared_ptr<Material> Material::clone(std::string newName) const {
    // The copy has its own colour, offset and scale but points to the same texture object.
    auto copy = std::make_shared<Material>(*this);
    copy->setName(std::move(newName));
    return copy;
}

std::shared_ptr<Material> Material::create(std::string name) {
    return Runtime::current().media().materials().add(std::make_shared<Material>(std::move(name)));
}

std::shared_ptr<Material> Material::find(std::string_view name) { return Runtime::current().media().materials().find(name); }

}  // namespace engine
