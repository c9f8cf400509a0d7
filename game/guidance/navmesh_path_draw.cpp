/*
 * Turns a destination into the points of a line. Draw() snaps both ends with DownwardRay(), has
 * guidance::findGuidePath work out the path and gives the renderer a raised copy of its corners.
 * awake() readies the renderer and draws once, then update() calls Draw() whenever enough time has
 * built up. Stop() sets the stopped flag, which freezes that count until a Draw() with a real
 * destination clears it.
 */
#include "game/guidance/navmesh_path_draw.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/line_renderer.h"
#include "engine/media/material.h"
#include "engine/media/resources.h"
#include "engine/physics/physics.h"
#include "game/guidance/guide_path.h"

#include <glm/gtx/norm.hpp>

void NavmeshPathDraw::awake() {
    lr = gameObject().getComponent<engine::LineRenderer>();
    if (!lr) {
        engine::Log::current().error("NavmeshPathDraw on " + gameObject().name + " has no line renderer: no line is drawn");
    } else {
        lr->useWorldSpace = true;
        if (lr->materialCount() == 0) {
            if (auto material = Resources::load<engine::Material>("material/path_mat")) lr->setSharedMaterial(material);
        }
    }
    path = {};
    Draw();
}

void NavmeshPathDraw::update() {
    if (!recalculatePath) return;
    if (!stopped) time += Time::deltaTime();
    // With recalculationTime 1 and frames of 0.4 s, the third frame reaches 1.2 and redraws; the
    // extra 0.2 is dropped.
    if (time >= recalculationTime && !stopped) {
        time = 0.0f;
        Draw();
    }
}

void NavmeshPathDraw::Draw() {
    // Leaving before stopped is cleared keeps a stopped line hidden.
    if (glm::length2(destination) < 1e-10f) return;
    stopped = false;
    const glm::vec3 target = DownwardRay(destination);
    const glm::vec3 source = DownwardRay(transform().position());
    path = guidance::findGuidePath(engine::Runtime::current().navMesh(), source, target, groundLayers);
    // Raising a copy leaves currentPath() at the unraised heights.
    std::vector<glm::vec3> corners = path.corners;
    for (glm::vec3& corner : corners) corner.y += offsetHeight;
    if (lr) lr->setPositions(std::move(corners));
}

void NavmeshPathDraw::Stop() {
    stopped = true;
    if (lr) lr->setPositionCount(0);
}

glm::vec3 NavmeshPathDraw::DownwardRay(glm::vec3 origin) const {
    engine::RaycastHit hit;
    if (Physics::raycast(origin, {0.0f, -1.0f, 0.0f}, hit, engine::kInfiniteDistance, groundLayers)) {
        if (const engine::Transform* ground = hit.transform()) origin.y = ground->position().y;
    }
    return origin;
}
