// Collider shapes: what a collider's fields describe, and the Bullet shape built from it.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

using namespace physics_detail;

namespace {

// Applied to half extents and radii, so a box with a zero side ends up 1 mm thick.
constexpr float kMinExtent = 0.0005f;  // m; thinner shapes are thickened to this

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string nameOf(const Collider& c) { return "'" + c.gameObject().name + "'"; }

}  // namespace

// Fills only the fields that the collider's kind uses. The rest keep their defaults and so compare
// equal. A new field that affects the shape must be added here too, or syncForStep won't notice
// edits to it.
ShapeKey PhysicsWorld::Impl::keyOf(const Collider& c) const {
    ShapeKey k;
    k.kind = c.kind();
    k.trigger = c.isTrigger;
    switch (c.kind()) {
    case ColliderKind::Box: {
        const auto& box = static_cast<const BoxCollider&>(c);
        k.center = box.center;
        k.dims = box.size;
        // The scale is part of the key because it is baked into the shape's size. Position and
        // rotation are not, since moving a collider needs no new shape.
        k.scale = c.transform().lossyScale();
        break;
    }
    case ColliderKind::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(c);
        k.center = sphere.center;
        k.dims = glm::vec3(sphere.radius, 0.0f, 0.0f);
        k.scale = c.transform().lossyScale();
        break;
    }
    case ColliderKind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        k.center = capsule.center;
        k.dims = glm::vec3(capsule.radius, capsule.height, static_cast<float>(capsule.direction));
        k.scale = c.transform().lossyScale();
        break;
    }
    case ColliderKind::Terrain: {
        const auto& terrain = static_cast<const TerrainCollider&>(c);
        k.origin = terrain.origin;
        k.cellSize = terrain.cellSize;
        k.columns = terrain.columns;
        k.rows = terrain.rows;
        k.samples = terrain.heights.size();
        // Heights are compared by address, count and version, not by value. An edit in place that
        // keeps the first two is noticed only if heightsVersion changes.
        k.data = terrain.heights.data();
        k.version = terrain.heightsVersion();
        break;
    }
    }
    return k;
}

// Records the key and sets `built` before checking the data, so a failed build still has a key to
// compare later edits with. It then leaves a null shape and zero volume, which callers must
// expect.
void PhysicsWorld::Impl::buildShape(ColliderRecord& r, const ShapeKey& key) {
    const Collider& c = *r.collider;
    r.key = key;
    r.built = true;
    r.trigger = key.trigger;
    // Frees the old shape, so the collider must be out of the world by now; syncForStep calls
    // unplace first for this reason.
    r.shape.reset();
    r.volume = 0.0f;
    // A mirrored object has negative scale, but sizes must be positive.
    const glm::vec3 scale = glm::abs(key.scale);
    switch (key.kind) {
    case ColliderKind::Box: {
        if (!finite(key.dims) || !finite(key.center) || !finite(scale)) {
            log.error("box collider of " + nameOf(c) + " has a non-finite size or centre; it has no shape");
            return;
        }
        // Size (2, 1, 0) at scale (-2, 1, 1) gives half extents (2, 0.5, 0.0005), and so a volume
        // of 0.004.
        r.halfExtents = glm::max(glm::abs(key.dims) * scale * 0.5f, glm::vec3(kMinExtent));
        r.shape = std::make_unique<btBoxShape>(toBt(r.halfExtents));
        r.volume = 8.0f * r.halfExtents.x * r.halfExtents.y * r.halfExtents.z;
        break;
    }
    case ColliderKind::Sphere: {
        // A sphere can't be stretched along one axis, so the largest scale applies to all: radius
        // 0.5 at scale (1, 3, 2) becomes 1.5.
        float s = std::max({scale.x, scale.y, scale.z});
        // Testing the product also catches a finite radius and scale that overflow when
        // multiplied.
        if (!std::isfinite(key.dims.x * s) || !finite(key.center)) {
            log.error("sphere collider of " + nameOf(c) + " has a non-finite radius or centre; it has no shape");
            return;
        }
        r.radius = std::max(std::abs(key.dims.x) * s, kMinExtent);
        r.shape = std::make_unique<btSphereShape>(r.radius);
        r.volume = 4.0f / 3.0f * std::numbers::pi_v<float> * r.radius * r.radius * r.radius;
        break;
    }
    case ColliderKind::Capsule: {
        int axis = static_cast<int>(key.dims.z);
        if (axis < 0 || axis > 2) {
            log.error("capsule collider of " + nameOf(c) + " has direction " + std::to_string(axis) +
                      "; 0, 1 or 2 expected, using 1 (y)");
            axis = 1;
        }
        float along = scale[axis];
        // The modulo picks the two axes other than the capsule's own. For axis 1, radius 0.5,
        // height 2 and scale (1, 3, 2), `across` is 2 and `along` is 3, so the radius is 1 and the
        // height 6.
        float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        float radius = std::abs(key.dims.x) * across;
        float height = std::abs(key.dims.y) * along;
        if (!std::isfinite(radius) || !std::isfinite(height) || !finite(key.center)) {
            log.error("capsule collider of " + nameOf(c) + " has a non-finite size or centre; it has no shape");
            return;
        }
        r.axis = axis;
        r.radius = std::max(radius, kMinExtent);
        // The height includes both caps: height 6 and radius 1 leave a half segment of 2. A height
        // below the diameter gives 0, which makes the capsule a sphere.
        r.halfLength = std::max(0.0f, height * 0.5f - r.radius);
        float cylinder = 2.0f * r.halfLength;
        // Bullet has a separate class for each axis and takes the length between the cap centres,
        // not the full height.
        if (axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(r.radius, cylinder);
        else if (axis == 1) r.shape = std::make_unique<btCapsuleShape>(r.radius, cylinder);
        else r.shape = std::make_unique<btCapsuleShapeZ>(r.radius, cylinder);
        r.volume = std::numbers::pi_v<float> * r.radius * r.radius * (cylinder + 4.0f / 3.0f * r.radius);
        break;
    }
    case ColliderKind::Terrain: {
        const auto& terrain = static_cast<const TerrainCollider&>(c);
        // Clamping negative counts to 0 first keeps them from wrapping to huge values in the
        // unsigned cast.
        const std::size_t expected = static_cast<std::size_t>(std::max(terrain.columns, 0)) *
                                     static_cast<std::size_t>(std::max(terrain.rows, 0));
        // Two samples each way make the smallest grid with a cell. Passing this test also means
        // the heights aren't empty, which front() below relies on.
        if (terrain.columns < 2 || terrain.rows < 2 || terrain.heights.size() != expected ||
            !(terrain.cellSize > 0.0f) || !std::isfinite(terrain.cellSize) || !finite(terrain.origin)) {
            log.error("terrain collider of " + nameOf(c) + " needs at least 2 x 2 samples, columns * rows heights (" +
                      std::to_string(terrain.columns) + " x " + std::to_string(terrain.rows) + ", " +
                      std::to_string(terrain.heights.size()) + " given) and a positive cell size; it has no shape");
            return;
        }
        float lo = terrain.heights.front();
        float hi = lo;
        for (float h : terrain.heights) {
            if (!std::isfinite(h)) {
                log.error("terrain collider of " + nameOf(c) + " has a non-finite height; it has no shape");
                return;
            }
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
        // The shape keeps a pointer to these samples, so it gets the record's own copy, which
        // edits to the component can't change or reallocate. Don't resize it while the shape
        // exists.
        r.heightData = terrain.heights;
        auto field = std::make_unique<btHeightfieldTerrainShape>(terrain.columns, terrain.rows, r.heightData.data(),
                                                                 lo, hi, 1, false);
        // Bullet spaces samples one unit apart, so x and z are scaled to the cell size while
        // heights stay as given. Five columns at 2 m span 8 m, which makes the x offset below 4.
        field->setLocalScaling(btVector3(terrain.cellSize, 1.0f, terrain.cellSize));
        field->buildAccelerator();
        // Bullet centres the field on its bounds.
        r.terrainOffset = glm::vec3((terrain.columns - 1) * terrain.cellSize * 0.5f, (lo + hi) * 0.5f,
                                    (terrain.rows - 1) * terrain.cellSize * 0.5f);
        r.shape = std::move(field);
        break;
    }
    }
}

}  // namespace engine
