#pragma once
// The world as one camera sees it, drawn into the camera's rect of the target: the sky, the
// terrain, every rendered or collider-backed object, line renderers and particles. What is under
// a canvas is left to the canvases.

#include "engine/render/gl/scene_meshes.h"
#include "engine/render/gl/scene_program.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Collider;
class MeshShape;
class Runtime;
class Transform;
class TerrainCollider;
class Texture;
struct ObjectLife;
}  // namespace engine

namespace engine::gl {

class ScenePass {
public:
    explicit ScenePass(Runtime& runtime);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Draws into the camera's rect (already set as the viewport and scissor).
    void draw(const Camera& camera);

    // One object's shape to draw: a unit mesh at a pose, in a colour.
    struct Item {
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec4 colour;
        int first = 0, count = -1;  // a run of the mesh's indices; -1: all of them
    };

private:
    struct Terrain {
        const TerrainCollider* collider = nullptr;
        std::weak_ptr<const ObjectLife> life;
        std::uint32_t version = 0;
        glm::vec3 position{0.0f};
        std::unique_ptr<GpuMesh> mesh;
        std::vector<TerrainChunk> chunks;
    };

    bool ready();
    void collect(Transform& node, glm::vec3 eye, const glm::mat4& viewProjection);
    void addTerrain(const TerrainCollider& collider, glm::vec3 eye, const glm::mat4& viewProjection);
    void drawSky();
    void drawItems(const std::vector<Item>& items, bool lit);

    // The colour a texture is shown in; magenta, said once per name, when it has none.
    glm::vec4 textureColour(const std::string& name, const std::shared_ptr<const Texture>& texture);
    void addStrips(Transform& node, glm::vec3 eye);

    Runtime& runtime_;
    bool tried_ = false, ok_ = false;
    SceneProgram program_;
    SkyProgram sky_;
    unsigned skyVao_ = 0, skyVbo_ = 0;
    GpuMesh box_, sphere_, cylinder_, dynamic_;
    std::vector<Terrain> terrains_;
    std::vector<Item> opaque_, transparent_;
    std::vector<const MeshShape*> shapes_;    // one object's, while it is collected
    std::vector<const Collider*> colliders_;
    struct Blob {
        glm::vec3 at;
        float radius;
    };
    std::vector<Blob> blobs_;  // a soft shadow under each moving body, laid once the ground is known
    void addBlobs();
    MeshData strips_;  // ribbons and particle quads, world space, refilled each draw
    std::set<std::string> warned_;
};

}  // namespace engine::gl
