#pragma once
// Draws its object with a list of materials (nothing is drawn; the state is what counts).
//
// sharedMaterials are the shared objects: changing one shows on every renderer that holds it.
// materials() gives this renderer's own copies, made on first use (named "<name> (Instance)")
// and put in place of the shared ones, as a per-object tint or scroll needs.

#include "engine/core/behaviour.h"
#include "engine/media/material.h"

#include <memory>
#include <vector>

namespace engine {

class Renderer : public Behaviour {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;  ///< editor-set, shared

    std::shared_ptr<Material> sharedMaterial() const;  // the first, or null
    void setSharedMaterial(std::shared_ptr<Material> material);  // replaces the first slot

    // This renderer's own copies of every slot (empty slots stay empty).
    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();  // own copy of the first, or null
    void setMaterials(std::vector<std::shared_ptr<Material>> materials);

    int materialCount() const { return static_cast<int>(sharedMaterials.size()); }

private:
    bool ownsCopy(const std::shared_ptr<Material>& material) const;

    std::vector<std::shared_ptr<Material>> copies_;  // the per-renderer copies made so far
};

}  // namespace engine
