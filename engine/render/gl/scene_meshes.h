#pragma once
// The meshes the scene is drawn with: unit shapes (one buffer each, drawn at every object's
// pose), a terrain's heightfield, and a buffer refilled each frame for ribbons and quads.

#include "engine/render/gl/scene_program.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class TerrainCollider;
}

namespace engine::gl {

struct MeshData {
    std::vector<SceneVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Centred on the origin, 1 m across: a box, a sphere, a cylinder along y with its caps.
MeshData unitBox();
MeshData unitSphere(int segments = 16);
MeshData unitCylinder(int segments = 16);

// A square block of a terrain's triangles: its run of indices and its bounds, so blocks out of
// view are not drawn.
struct TerrainChunk {
    int first = 0, count = 0;              // indices, every cell
    int coarseFirst = 0, coarseCount = 0;  // indices, every fourth sample, with skirts over the seams
    glm::vec3 low{0.0f}, high{0.0f};
};

// The heightfield in world space, coloured by `colourAt` (world x, z) or a grass green; samples
// that are not finite sit at height 0. Its indices run chunk by chunk, as `chunks` gives them.
MeshData terrainMesh(const TerrainCollider& terrain, glm::vec3 objectPosition,
                     const std::function<glm::vec4(float, float)>& colourAt, std::vector<TerrainChunk>* chunks = nullptr);

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces what it holds; the GL objects are made once and kept.
    void upload(const MeshData& data, bool everyFrame = false);
    void draw() const;
    void draw(int first, int count) const;  // a run of its indices

private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int count_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

}  // namespace engine::gl
