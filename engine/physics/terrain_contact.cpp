// Sphere and capsule contacts on terrain. A sphere resting on a heightfield also touches the
// edges of the triangles next to the one below it; Bullet reports those with points off to the
// side and tilted normals, which kick a landing ball sideways and set it spinning, and throw a
// capsule sliding across the edges up into the air. A contact that lies on or below the plane of
// the triangle under the sphere's centre adds nothing that triangle does not, so it is replaced
// by that triangle's face contact, taken through the centre. A capsule counts as the sphere
// around the point of its axis nearest the contact. Contacts above that plane (a bump, a steep
// bank) stay as Bullet found them.

#include "engine/physics/physics_internal.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr float kOnPlane = 0.002f;  // m; this close to the plane still counts as on it

const ColliderRecord* terrainOf(const btCollisionObjectWrapper* w) {
    const btCollisionObject* o = w->getCollisionObject();
    if (o->getUserIndex() != RoleCollider) return nullptr;
    const auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
    return r->collider && r->collider->kind() == ColliderKind::Terrain ? r : nullptr;
}

// The sphere of a sphere shape, or of a capsule around the point of its axis nearest `touching`
// (a point on its surface); false for any other shape.
bool roundPart(const btCollisionObjectWrapper* w, const glm::vec3& touching, glm::vec3& centre, float& radius) {
    const btCollisionShape* shape = w->getCollisionShape();
    const btTransform& pose = w->getWorldTransform();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        centre = toGlm(pose.getOrigin());
        radius = static_cast<const btSphereShape*>(shape)->getRadius();
        return true;
    }
    if (shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    btVector3 half(0, 0, 0);
    half[capsule->getUpAxis()] = capsule->getHalfHeight();
    const glm::vec3 a = toGlm(pose(-half));
    const glm::vec3 axis = toGlm(pose(half)) - a;
    const float length2 = glm::dot(axis, axis);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(touching - a, axis) / length2, 0.0f, 1.0f) : 0.0f;
    centre = a + axis * t;
    radius = capsule->getRadius();
    return true;
}

}  // namespace

bool adjustTerrainContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                          const btCollisionObjectWrapper* w1, int, int) {
    const ColliderRecord* field = terrainOf(w0);
    const btCollisionObjectWrapper* terrainSide = w0;
    const btCollisionObjectWrapper* sphereSide = w1;
    if (!field) {
        field = terrainOf(w1);
        terrainSide = w1;
        sphereSide = w0;
    }
    if (!field) return true;
    const bool sphereIsA = sphereSide == w0;
    glm::vec3 c;
    float r;
    if (!roundPart(sphereSide, toGlm(sphereIsA ? cp.m_positionWorldOnA : cp.m_positionWorldOnB), c, r)) return true;

    // The triangle under the centre, in the layout Bullet triangulates with (diagonal from
    // sample (i, j + 1) to (i + 1, j)).
    const int columns = field->key.columns;
    const int rows = field->key.rows;
    const float cell = field->key.cellSize;
    const glm::vec3 grid = toGlm(terrainSide->getCollisionObject()->getWorldTransform().getOrigin()) - field->terrainOffset;
    const float gx = (c.x - grid.x) / cell;
    const float gz = (c.z - grid.z) / cell;
    if (!(gx >= 0.0f && gz >= 0.0f)) return true;
    const int i = static_cast<int>(gx);
    const int j = static_cast<int>(gz);
    if (i >= columns - 1 || j >= rows - 1) return true;
    auto sample = [&](int a, int b) {
        return grid + glm::vec3(a * cell, field->heightData[static_cast<std::size_t>(b) * columns + a], b * cell);
    };
    const bool first = (gx - i) + (gz - j) <= 1.0f;
    const glm::vec3 a = first ? sample(i, j) : sample(i + 1, j);
    const glm::vec3 b = sample(i, j + 1);
    const glm::vec3 d = first ? sample(i + 1, j) : sample(i + 1, j + 1);
    glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
    if (n.y < 0.0f) n = -n;

    const glm::vec3 onTerrain = toGlm(sphereIsA ? cp.m_positionWorldOnB : cp.m_positionWorldOnA);
    if (glm::dot(onTerrain - a, n) > kOnPlane) return true;

    const float distance = glm::dot(c - a, n) - r;
    const glm::vec3 onSphere = c - n * r;
    const glm::vec3 onPlane = onSphere - n * distance;
    cp.m_distance1 = distance;
    // Bullet's normal points from B toward A.
    cp.m_normalWorldOnB = toBt(sphereIsA ? n : -n);
    cp.m_positionWorldOnA = toBt(sphereIsA ? onSphere : onPlane);
    cp.m_positionWorldOnB = toBt(sphereIsA ? onPlane : onSphere);
    cp.m_localPointA = w0->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnA);
    cp.m_localPointB = w1->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnB);
    return true;
}

}  // namespace engine::physics_detail
