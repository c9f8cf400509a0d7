#pragma once
// A line along the navigation-mesh path from its own object to `destination`, both ends snapped
// down to the ground, raised `offsetHeight` above it and redrawn every `recalculationTime`
// seconds of scaled time while drawn. Needs a line renderer on its own object.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/nav/nav_mesh.h"

#include <glm/vec3.hpp>

namespace engine {
class LineRenderer;
}

class NavmeshPathDraw : public engine::Behaviour {
public:
    glm::vec3 destination{0.0f};  // world; the zero vector means there is none
    bool recalculatePath = true;  // periodic redraw on
    // Editor data.
    float recalculationTime = 1.0f;  // s of scaled time between redraws; 0 redraws every frame
    int groundLayers = 0;            // layer mask of what counts as ground for snapping
    float offsetHeight = 0.0f;       // m added to every point of the line

    void awake() override;
    void update() override;

    // Recomputes and shows the line; a zero destination leaves everything as it is.
    void Draw();
    // Hides the line and stops the periodic redraw until the next Draw().
    void Stop();
    // `origin` with its height replaced by the pivot height of the ground object straight below
    // it (not the hit point); unchanged when no ground lies below.
    glm::vec3 DownwardRay(glm::vec3 origin) const;

    bool isStopped() const { return stopped; }
    const engine::NavPath& currentPath() const { return path; }

private:
    engine::NavPath path;
    engine::Ref<engine::LineRenderer> lr;
    float time = 0.0f;  // s since the last redraw
    bool stopped = false;
};
