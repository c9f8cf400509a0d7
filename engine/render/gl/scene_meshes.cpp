/*
 * Builds vertex and index arrays on the CPU for a box, a sphere, a cylinder and a heightfield, and
 * moves such arrays into GL buffers that are drawn whole or by runs of indices. The unit shapes
 * are plain white, so the tint given at draw time can colour them, while a terrain bakes colour
 * and world position into its vertices. A terrain's grid vertices come first, so row and column
 * give their index; its blocks then append their runs and skirts. upload must come before draw,
 * and both need a current context.
 */
#include "engine/render/gl/scene_meshes.h"

#include "engine/physics/collider.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine::gl {

namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kGrass{0.32f, 0.50f, 0.22f, 1.0f};

// The corners go round the face in order and the triangles share the diagonal from a to c: with 8
// vertices already present they are 8, 9, 10 and 8, 10, 11.
void quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (glm::vec3 p : {a, b, c, d}) m.vertices.push_back({p, normal, kWhite});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Cells of four by four samples over [i0, i1] x [j0, j1] (the last row and column are kept
// whatever the step), and a skirt hanging from the block's edges that hides the slits where it
// meets a finer neighbour.
void addCoarse(MeshData& m, int cols, int i0, int j0, int i1, int j1) {
    constexpr int kStep = 4;
    constexpr float kSkirt = 2.0f;  // m
    // The loop stops short of the end sample, which is then added once: 0 to 32 gives 0, 4, ...
    // 28, 32, and a short block from 96 to 99 gives just 96 and 99.
    std::vector<int> is, js;
    for (int i = i0; i < i1; i += kStep) is.push_back(i);
    is.push_back(i1);
    for (int j = j0; j < j1; j += kStep) js.push_back(j);
    js.push_back(j1);
    const auto at = [&](int a, int b) { return static_cast<std::uint32_t>(b * cols + a); };
    for (std::size_t b = 0; b + 1 < js.size(); ++b) {
        for (std::size_t a = 0; a + 1 < is.size(); ++a) {
            const int i = is[a], j = js[b], ni = is[a + 1], nj = js[b + 1];
            for (std::uint32_t k : {at(i, j), at(i, nj), at(ni, j), at(ni, j), at(i, nj), at(ni, nj)}) m.indices.push_back(k);
        }
    }
    const auto skirt = [&](std::uint32_t p, std::uint32_t q) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (std::uint32_t k : {p, q}) {
            // Copied out before push_back, which may move the vector's storage. The copy keeps the
            // edge's normal and colour, so the wall is shaded like the ground above it.
            SceneVertex v = m.vertices[k];
            v.position.y -= kSkirt;
            m.vertices.push_back(v);
        }
        for (std::uint32_t k : {p, q, base + 1, p, base + 1, base}) m.indices.push_back(k);
    };
    for (std::size_t a = 0; a + 1 < is.size(); ++a) {
        skirt(at(is[a], j0), at(is[a + 1], j0));
        skirt(at(is[a], j1), at(is[a + 1], j1));
    }
    for (std::size_t b = 0; b + 1 < js.size(); ++b) {
        skirt(at(i0, js[b]), at(i0, js[b + 1]));
        skirt(at(i1, js[b]), at(i1, js[b + 1]));
    }
}

}  // namespace

MeshData unitBox() {
    MeshData m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f), u(0.0f), v(0.0f);
            // u and v are the other two axes in cyclic order, so u x v points along +axis: on axis
            // 0 they are y and z, whose product is x. The face on the negative side needs them
            // swapped.
            n[axis] = side;
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            if (side < 0) std::swap(u, v);  // keep the winding outward
            const glm::vec3 c = n * h;
            quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return m;
}

// Rings run from the pole at +y down to -y, and each repeats its first point at the end, so the
// last cell closes without wrapping an index. With 16 segments that is 9 rings of 17 points: 153
// vertices and 768 indices.
MeshData unitSphere(int segments) {
    MeshData m;
    const int rings = segments / 2;
    for (int r = 0; r <= rings; ++r) {
        const float phi = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m.vertices.push_back({n * 0.5f, n, kWhite});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + row;
            for (std::uint32_t i : {a, a + 1, b, b, a + 1, b + 1}) m.indices.push_back(i);
        }
    }
    return m;
}

MeshData unitCylinder(int segments) {
    MeshData m;
    for (int s = 0; s < segments; ++s) {
        const auto angle = [&](int k) {
            const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
            return glm::vec3{std::cos(t), 0.0f, std::sin(t)};
        };
        const glm::vec3 a = angle(s), b = angle(s + 1);
        const glm::vec3 up{0.0f, 0.5f, 0.0f};
        quad(m, a * 0.5f - up, a * 0.5f + up, b * 0.5f + up, b * 0.5f - up, glm::normalize(a + b));
        // The caps as fans of thin quads from the centre.
        quad(m, up, b * 0.5f + up, a * 0.5f + up, up, {0.0f, 1.0f, 0.0f});
        quad(m, -up, a * 0.5f - up, b * 0.5f - up, -up, {0.0f, -1.0f, 0.0f});
    }
    return m;
}

MeshData terrainMesh(const TerrainCollider& t, glm::vec3 objectPosition,
                     const std::function<glm::vec4(float, float)>& colourAt, std::vector<TerrainChunk>* chunks) {
    MeshData m;
    const int cols = t.columns, rows = t.rows;
    // Bad dimensions or too few heights give an empty mesh and leave `chunks` as it was; past this
    // point there is at least one cell and the samples read below exist.
    if (cols < 2 || rows < 2 || t.heights.size() < static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows) ||
        !std::isfinite(t.cellSize) || t.cellSize <= 0.0f) {
        return m;
    }
    const glm::vec3 corner = objectPosition + t.origin;
    const auto height = [&](int i, int j) {
        const float h = t.heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(i)];
        return std::isfinite(h) ? h : 0.0f;
    };
    m.vertices.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const glm::vec3 p = corner + glm::vec3(static_cast<float>(i) * t.cellSize, height(i, j),
                                                   static_cast<float>(j) * t.cellSize);
            // The rise over two cells, with the neighbour's index clamped so that border samples
            // read inside the grid. For 1 m cells rising 1 m each along x, dx is 2 and the normal
            // is (-2, 2, 0) before scaling, a slope of 45 degrees.
            const float dx = height(std::min(i + 1, cols - 1), j) - height(std::max(i - 1, 0), j);
            const float dz = height(i, std::min(j + 1, rows - 1)) - height(i, std::max(j - 1, 0));
            const glm::vec3 n = glm::normalize(glm::vec3(-dx, 2.0f * t.cellSize, -dz));
            glm::vec4 colour = colourAt ? colourAt(p.x, p.z) : kGrass;
            // Steep ground darkens a little, a cheap stand-in for occlusion in the folds.
            colour = glm::vec4(glm::vec3(colour) * (0.75f + 0.25f * n.y), colour.w);
            m.vertices.push_back({p, n, colour});
        }
    }
    m.indices.reserve(static_cast<std::size_t>(cols - 1) * static_cast<std::size_t>(rows - 1) * 6);
    constexpr int kChunk = 32;  // cells a side
    // Blocks share the samples on a common border but no cell: 100 columns are 99 cells, in blocks
    // starting at 0, 32, 64 and 96, the last 3 cells wide.
    for (int cj = 0; cj + 1 < rows; cj += kChunk) {
        for (int ci = 0; ci + 1 < cols; ci += kChunk) {
            TerrainChunk chunk;
            chunk.first = static_cast<int>(m.indices.size());
            chunk.low = glm::vec3(std::numeric_limits<float>::max());
            chunk.high = glm::vec3(std::numeric_limits<float>::lowest());
            for (int j = cj; j < std::min(cj + kChunk, rows - 1); ++j) {
                for (int i = ci; i < std::min(ci + kChunk, cols - 1); ++i) {
                    const auto at = [&](int a, int b) { return static_cast<std::uint32_t>(b * cols + a); };
                    // Cut from (i + 1, j) to (i, j + 1), as the collision shape is.
                    for (std::uint32_t k :
                         {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)}) {
                        m.indices.push_back(k);
                        chunk.low = glm::min(chunk.low, m.vertices[k].position);
                        chunk.high = glm::max(chunk.high, m.vertices[k].position);
                    }
                }
            }
            chunk.count = static_cast<int>(m.indices.size()) - chunk.first;
            // Taken once the fine run is complete, since addCoarse appends to the same index list.
            // The bounds stay those of the fine triangles: the coarse surface reuses some of their
            // samples, and its skirts hang below.
            chunk.coarseFirst = static_cast<int>(m.indices.size());
            addCoarse(m, cols, ci, cj, std::min(ci + kChunk, cols - 1), std::min(cj + kChunk, rows - 1));
            chunk.coarseCount = static_cast<int>(m.indices.size()) - chunk.coarseFirst;
            if (chunks && chunk.count > 0) chunks->push_back(chunk);
        }
    }
    return m;
}

GpuMesh::~GpuMesh() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

void GpuMesh::upload(const MeshData& data, bool everyFrame) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        // The vertex array records the attribute layout with the buffer it reads, and the index
        // buffer binding too, so both are set up while it is bound. GL_ARRAY_BUFFER itself is not
        // recorded, hence the second bind of vbo_ below.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        setSceneVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLenum usage = everyFrame ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const std::size_t vbytes = data.vertices.size() * sizeof(SceneVertex), ibytes = data.indices.size() * sizeof(std::uint32_t);
    // Growing only: a buffer refilled each frame keeps its storage.
    if (vbytes > vertexCapacity_ || !everyFrame) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), data.vertices.data(), usage);
        vertexCapacity_ = vbytes;
    } else if (vbytes) {
        // Rewrites the front of the buffer: streamed uploads of 1000, 600 and 1200 bytes allocate,
        // overwrite and allocate again. The stale tail is not drawn, since count_ follows the new
        // data.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), data.vertices.data());
    }
    if (ibytes > indexCapacity_ || !everyFrame) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), data.indices.data(), usage);
        indexCapacity_ = ibytes;
    } else if (ibytes) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), data.indices.data());
    }
    glBindVertexArray(0);
    count_ = static_cast<int>(data.indices.size());
}

void GpuMesh::draw() const { draw(0, count_); }

void GpuMesh::draw(int first, int count) const {
    // A run reaching past the uploaded indices is dropped whole, not shortened. GL takes the start
    // as a byte offset into the index buffer, so first = 10 becomes 40.
    if (!vao_ || count <= 0 || first < 0 || first + count > count_) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
}

}  // namespace engine::gl
