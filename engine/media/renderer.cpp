/*
 * Manages a renderer's material slots. The shared objects stay in place until materials() or
 * material() is called, which swaps each for a private copy; from then on sharedMaterial() returns
 * the copy too.
 */
#include "engine/media/renderer.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials.front() = std::move(material);
    }
}

// Compares pointers, not names.
bool Renderer::ownsCopy(const std::shared_ptr<Material>& material) const {
    return std::find(copies_.begin(), copies_.end(), material) != copies_.end();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (auto& slot : sharedMaterials) {
        // Skipping known copies makes repeated calls cheap and keeps earlier edits: slots {A,
        // null} become {A (Instance), null} once and then stay so.
        if (!slot || ownsCopy(slot)) continue;
        slot = slot->clone(slot->name() + " (Instance)");
        copies_.push_back(slot);
    }
    // Copies no longer in a slot are no one's.
    std::erase_if(copies_, [this](const std::shared_ptr<Material>& c) {
        return std::find(sharedMaterials.begin(), sharedMaterials.end(), c) == sharedMaterials.end();
    });
    return sharedMaterials;
}

std::shared_ptr<Material> Renderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own.front();
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // copies_ is left as it is; the next materials() call drops the copies that no slot holds.
    sharedMaterials = std::move(materials);
}

}  // namespace engine
