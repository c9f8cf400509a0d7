/*
 * Draws the world as one camera sees it into the frame buffer that is bound: sky, solid things,
 * then blended ones. draw walks the transforms from the roots; collect turns components into items
 * (a mesh, a matrix, a colour and perhaps a run of indices) in opaque_ and transparent_, and
 * addBlobs adds shadows once the grounds are known. These lists are refilled on each full draw,
 * while programs, unit meshes and terrain meshes are kept between draws. Items only point at
 * meshes the pass owns. The GL context must be current for draw and for the destructor.
 */
#include "engine/render/gl/scene_pass.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/media/line_renderer.h"
#include "engine/media/mesh_shape.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace engine::gl {

namespace {

constexpr glm::vec3 kSkyTop{0.30f, 0.50f, 0.82f};
constexpr glm::vec3 kSkyHorizon{0.72f, 0.83f, 0.93f};
const glm::vec3 kSunDirection = glm::normalize(glm::vec3(-0.35f, -0.85f, 0.40f));  // the way its light goes
constexpr glm::vec4 kMissing{1.0f, 0.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlobShadow{0.0f, 0.0f, 0.0f, 0.35f};
constexpr float kCoarseDistance = 80.0f;  // m from the eye to a terrain block drawn coarse

// Objects with no material of their own, by layer: the ground's stones, the player, water, UI...
constexpr std::array<glm::vec4, 8> kLayerColours{{
    {0.56f, 0.53f, 0.48f, 1.0f},
    {0.60f, 0.58f, 0.52f, 1.0f},
    {0.50f, 0.50f, 0.55f, 1.0f},
    {0.48f, 0.56f, 0.50f, 1.0f},
    {0.26f, 0.40f, 0.62f, 1.0f},
    {0.62f, 0.56f, 0.44f, 1.0f},
    {0.52f, 0.44f, 0.40f, 1.0f},
    {0.45f, 0.45f, 0.45f, 1.0f},
}};

glm::vec4 layerColour(int layer) {
    return kLayerColours[static_cast<std::size_t>(std::abs(layer)) % kLayerColours.size()];
}

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r])) return false;
        }
    }
    return true;
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A rotation that puts +y along local axis 0 (x), 1 (y) or 2 (z).
glm::mat4 yAlong(int axis) {
    if (axis == 0) return glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {0.0f, 0.0f, 1.0f});
    if (axis == 2) return glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1.0f, 0.0f, 0.0f});
    return glm::mat4(1.0f);
}

// A box wholly outside one side of the view (every corner past the same clip plane).
bool outOfView(glm::vec3 low, glm::vec3 high, const glm::mat4& viewProjection) {
    glm::vec4 corners[8];
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 p{(k & 1) ? high.x : low.x, (k & 2) ? high.y : low.y, (k & 4) ? high.z : low.z};
        corners[k] = viewProjection * glm::vec4(p, 1.0f);
    }
    // Testing clip coordinates before any division by w means corners behind the eye need no
    // special case. It errs towards drawing: a box near a corner of the view can lie outside it
    // without being wholly past one plane, and is kept.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            bool allOut = true;
            for (const glm::vec4& c : corners) allOut = allOut && side * c[axis] > c.w;
            if (allOut) return true;
        }
    }
    return false;
}

}  // namespace

ScenePass::ScenePass(Runtime& runtime) : runtime_(runtime) {}

ScenePass::~ScenePass() {
    if (program_.id) glDeleteProgram(program_.id);
    if (sky_.id) glDeleteProgram(sky_.id);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
}

// Does its work once, on the first draw, and remembers the outcome: after a failure the programs
// are not built again every frame, and draw stops after clearing.
bool ScenePass::ready() {
    if (tried_) return ok_;
    tried_ = true;
    program_ = makeSceneProgram();
    sky_ = makeSkyProgram();
    if (!program_.id || !sky_.id) return ok_ = false;
    box_.upload(unitBox());
    sphere_.upload(unitSphere());
    cylinder_.upload(unitCylinder());
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return ok_ = true;
}

glm::vec4 ScenePass::textureColour(const std::string& name, const std::shared_ptr<const Texture>& texture) {
    if (texture && texture->colour) return *texture->colour;
    if (warned_.insert(name).second) {
        runtime_.log().warning("texture '" + name + "' has no colour to draw it in; it shows magenta");
    }
    return kMissing;
}

void ScenePass::addTerrain(const TerrainCollider& collider, glm::vec3 eye, const glm::mat4& viewProjection) {
    const glm::vec3 position = collider.transform().position();
    // The address alone is not enough: a new collider can land where a destroyed one was, so the
    // life token must match as well.
    auto found = std::find_if(terrains_.begin(), terrains_.end(), [&](const Terrain& t) {
        return t.collider == &collider && !t.life.expired() && t.life.lock() == collider.life();
    });
    if (found == terrains_.end()) {
        // Meshes of grounds that are gone make room first.
        std::erase_if(terrains_, [](const Terrain& t) { return t.life.expired() || !t.life.lock()->alive; });
        // The version starts one off the collider's own, so the check below builds the mesh on
        // this same call. The mesh sits behind a pointer because opaque_ keeps its address while
        // terrains_ may grow and move its entries.
        terrains_.push_back({&collider, collider.life(), collider.heightsVersion() + 1, position, std::make_unique<GpuMesh>(), {}});
        found = terrains_.end() - 1;
    }
    // The vertices are in world space, so a moved ground is rebuilt just as one with new heights
    // is, and the items below use an identity matrix. The old chunks go first since terrainMesh
    // appends to the list.
    if (found->version != collider.heightsVersion() || found->position != position) {
        const auto* paint = collider.getComponent<GroundPaint>();
        found->chunks.clear();
        found->mesh->upload(terrainMesh(collider, position, paint ? paint->colourAt : nullptr, &found->chunks));
        found->version = collider.heightsVersion();
        found->position = position;
    }
    for (const TerrainChunk& chunk : found->chunks) {
        if (outOfView(chunk.low, chunk.high, viewProjection)) continue;
        // Far blocks are mostly cells smaller than a pixel: every fourth sample does as well.
        const float distance = glm::length(glm::max(glm::max(chunk.low - eye, eye - chunk.high), glm::vec3(0.0f)));
        // The distance is to the nearest point of the block's box, 0 with the eye inside it. A
        // block spanning 100 to 132 m ahead on x, level with the eye on the other axes, is 100 m
        // off and drawn coarse.
        const bool coarse = distance > kCoarseDistance && chunk.coarseCount > 0;
        opaque_.push_back({found->mesh.get(), glm::mat4(1.0f), glm::vec4(1.0f), coarse ? chunk.coarseFirst : chunk.first,
                           coarse ? chunk.coarseCount : chunk.count});
    }
}

void ScenePass::collect(Transform& node, glm::vec3 eye, const glm::mat4& viewProjection) {
    GameObject& object = node.gameObject();
    if (!object.alive() || !object.activeInHierarchy()) return;

    // One pass over the components; the lists are scratch, used up before the children's turn.
    Renderer* renderer = nullptr;
    const RigidBody* body = nullptr;
    const TerrainCollider* terrain = nullptr;
    std::vector<const MeshShape*>& shapes = shapes_;
    std::vector<const Collider*>& colliders = colliders_;
    shapes.clear();
    colliders.clear();
    // The first enabled renderer and the first body count; later ones are ignored. The renderer
    // only supplies materials here: an object without one is still drawn, in its layer's colour.
    // Line renderers are passed over, so their material does not paint the object's shapes.
    for (const auto& component : object.components()) {
        if (!component->alive()) continue;
        // A canvas's tree is laid out in screen pixels, not metres: nothing in it stands in the world.
        if (dynamic_cast<const Canvas*>(component.get())) return;
        if (auto* r = dynamic_cast<Renderer*>(component.get())) {
            if (!renderer && r->enabled() && !dynamic_cast<LineRenderer*>(r)) renderer = r;
        } else if (auto* s = dynamic_cast<const MeshShape*>(component.get())) {
            shapes.push_back(s);
        } else if (auto* b = dynamic_cast<const RigidBody*>(component.get())) {
            if (!body) body = b;
        } else if (auto* c = dynamic_cast<const Collider*>(component.get())) {
            if (!c->enabled()) continue;
            if (c->kind() == ColliderKind::Terrain) {
                terrain = static_cast<const TerrainCollider*>(c);
            } else if (!c->isTrigger) {
                colliders.push_back(c);
            }
        }
    }
    if (terrain) addTerrain(*terrain, eye, viewProjection);

    // The widest solid collider sets the shadow's radius: a box 1 by 2 m on the ground at scale 1
    // gives 0.55 * 2 = 1.1 m. An object with no enabled body casts none.
    if (body && body->enabled() && !colliders.empty()) {
        float radius = 0.0f;
        const glm::vec3 scale = glm::abs(node.lossyScale());
        for (const Collider* c : colliders) {
            if (const auto* b = dynamic_cast<const BoxCollider*>(c)) radius = std::max(radius, 0.55f * std::max(b->size.x * scale.x, b->size.z * scale.z));
            if (const auto* s = dynamic_cast<const SphereCollider*>(c)) radius = std::max(radius, s->radius * scale.x);
            if (const auto* p = dynamic_cast<const CapsuleCollider*>(c)) {
                radius = std::max(radius, p->direction == 1 ? 1.5f * p->radius * scale.x : 0.5f * p->height * scale.z);
            }
        }
        const glm::vec3 at = node.position();
        if (radius > 0.0f && std::isfinite(radius) && finite(at)) blobs_.push_back({at, radius});
    }

    const auto colourOf = [&](int slot) {
        if (!renderer || renderer->sharedMaterials.empty()) return layerColour(object.layer());
        const auto& materials = renderer->sharedMaterials;
        // A slot past the end falls back to the last material: slot 5 of 2 uses slot 1. An empty
        // entry gives the layer's colour, as an empty list does.
        const auto& material = materials[static_cast<std::size_t>(std::clamp(slot, 0, static_cast<int>(materials.size()) - 1))];
        if (!material) return layerColour(object.layer());
        glm::vec4 colour = material->color;
        if (material->mainTexture) colour *= textureColour(material->mainTextureName(), material->mainTexture);
        return colour;
    };
    const auto add = [&](const GpuMesh& mesh, const glm::mat4& model, glm::vec4 colour) {
        // One NaN or infinite part makes the colour's sum not finite, so a single test covers all
        // four. Alpha from 0.99 up counts as solid and goes to the list drawn with depth writes
        // on.
        if (!finite(model) || !std::isfinite(colour.x + colour.y + colour.z + colour.w)) return;
        (colour.w < 0.99f ? transparent_ : opaque_).push_back({&mesh, model, colour});
    };
    // A capsule of full height h and radius r along y of `frame`: a tube and two balls.
    const auto capsule = [&](const glm::mat4& frame, float r, float h, glm::vec4 colour) {
        if (r <= 0.0f) return;
        // A capsule too short for its two balls becomes one ball of radius r. With r = 0.5 and h =
        // 2 the tube is 1 m long and the balls sit at y = -0.5 and 0.5, so the ends reach -1 and
        // 1.
        h = std::max(h, 2.0f * r);
        add(cylinder_, glm::scale(frame, {2.0f * r, h - 2.0f * r, 2.0f * r}), colour);
        for (float end : {-1.0f, 1.0f}) {
            add(sphere_, glm::scale(glm::translate(frame, {0.0f, end * (h * 0.5f - r), 0.0f}), glm::vec3(2.0f * r)), colour);
        }
    };

    // Mesh shapes replace the colliders as the object's look: with even one present, none of its
    // colliders is drawn.
    if (!shapes.empty()) {
        const glm::mat4 world = node.localToWorldMatrix();
        for (const MeshShape* s : shapes) {
            if (s->size.x <= 0.0f || s->size.y <= 0.0f || s->size.z <= 0.0f) continue;
            glm::mat4 frame = world;
            // The pose applies within the object's space and the centre is an offset within the
            // posed frame. The size is scaled in last, so it does not stretch that offset.
            if (s->localPose) frame = frame * s->localPose();
            frame = glm::translate(frame, s->center);
            const glm::vec4 colour = colourOf(s->materialSlot);
            switch (s->kind) {
                case MeshShapeKind::Box: add(box_, glm::scale(frame, s->size), colour); break;
                case MeshShapeKind::Sphere: add(sphere_, glm::scale(frame, s->size), colour); break;
                case MeshShapeKind::Cylinder: add(cylinder_, glm::scale(frame, s->size), colour); break;
                case MeshShapeKind::Capsule: capsule(frame, 0.5f * std::max(s->size.x, s->size.z), s->size.y, colour); break;
            }
        }
    } else {
        const glm::vec4 colour = colourOf(0);
        for (const Collider* c : colliders) {
            const glm::vec3 scale = glm::abs(node.lossyScale());
            const float largest = std::max({scale.x, scale.y, scale.z});
            if (const auto* b = dynamic_cast<const BoxCollider*>(c)) {
                add(box_, glm::scale(glm::translate(node.localToWorldMatrix(), b->center), b->size), colour);
            } else if (const auto* s = dynamic_cast<const SphereCollider*>(c)) {
                // Rotation goes in without the object's scale, and the largest axis sets the size,
                // so the ball stays round: radius 0.5 under scale (1, 2, 1) is drawn 2 m across.
                const glm::mat4 at = glm::translate(glm::mat4(1.0f), node.transformPoint(s->center)) * glm::mat4_cast(node.rotation());
                add(sphere_, glm::scale(at, glm::vec3(2.0f * s->radius * largest)), colour);
            } else if (const auto* p = dynamic_cast<const CapsuleCollider*>(c)) {
                const int axis = std::clamp(p->direction, 0, 2);
                const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
                const glm::mat4 at = glm::translate(glm::mat4(1.0f), node.transformPoint(p->center)) *
                                     glm::mat4_cast(node.rotation()) * yAlong(axis);
                capsule(at, p->radius * across, p->height * scale[axis], colour);
            }
        }
    }

    addStrips(node, eye);
    for (Transform* child : node.children()) {
        if (child) collect(*child, eye, viewProjection);
    }
}

// Must run after the whole tree is collected, since a ground may come later in the walk than the
// body above it. Where grounds overlap, the highest takes the shadow.
void ScenePass::addBlobs() {
    for (const Blob& blob : blobs_) {
        std::optional<float> ground;
        for (const Terrain& t : terrains_) {
            if (t.life.expired() || !t.life.lock()->alive) continue;
            if (auto h = t.collider->heightAt(blob.at.x, blob.at.z)) ground = std::max(ground.value_or(*h), *h);
        }
        // Only over ground below the body, and fading out as it rises.
        if (!ground || blob.at.y < *ground - 0.5f) continue;
        // 1 m up gives 0.75 and so an alpha of 0.35 * 0.75 = 0.26; from 4 m up there is no shadow.
        // A body up to 0.5 m below the ground is clamped to full strength.
        const float fade = std::clamp(1.0f - (blob.at.y - *ground) / 4.0f, 0.0f, 1.0f);
        if (fade <= 0.0f) continue;
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {blob.at.x, *ground + 0.04f, blob.at.z}),
                                           {2.0f * blob.radius, 0.02f, 2.0f * blob.radius});
        transparent_.push_back({&cylinder_, model, glm::vec4(glm::vec3(kBlobShadow), kBlobShadow.w * fade)});
    }
}

void ScenePass::drawSky() {
    // The sky leaves no depth behind, so what is drawn later covers it at any distance. The mask
    // must go back on afterwards: glClear honours it, and the next frame's depth would stay
    // uncleared.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(sky_.id);
    glUniform3fv(sky_.top, 1, glm::value_ptr(kSkyTop));
    glUniform3fv(sky_.bottom, 1, glm::value_ptr(kSkyHorizon));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void ScenePass::drawItems(const std::vector<Item>& items, bool lit) {
    glUniform1f(program_.lit, lit ? 1.0f : 0.0f);
    for (const Item& item : items) {
        // The inverse transpose keeps normals square to the surface under uneven scale, where the
        // model matrix itself would tilt them.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(program_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(program_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
        glUniform4fv(program_.tint, 1, glm::value_ptr(item.colour));
        if (item.count < 0) {
            item.mesh->draw();
        } else {
            item.mesh->draw(item.first, item.count);
        }
    }
}

void ScenePass::draw(const Camera& camera) {
    glClearColor(kSkyHorizon.x, kSkyHorizon.y, kSkyHorizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready()) return;

    const Transform& eye = camera.transform();
    const glm::vec3 eyePosition = eye.position();
    const glm::quat eyeRotation = eye.rotation();
    // Camera values that would break the projection are replaced: near 0.3 with far 0.1, for
    // example, makes far 1000.3.
    const float nearPlane = std::isfinite(camera.nearClipPlane) && camera.nearClipPlane > 0.0f ? camera.nearClipPlane : 0.3f;
    const float farPlane = std::isfinite(camera.farClipPlane) && camera.farClipPlane > nearPlane ? camera.farClipPlane
                                                                                                  : nearPlane + 1000.0f;
    const float fov = std::isfinite(camera.fieldOfView) ? std::clamp(camera.fieldOfView, 1.0f, 179.0f) : 60.0f;
    // The camera looks along +z; GL's eye space looks along -z.
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::mat4_cast(glm::inverse(eyeRotation)) *
                           glm::translate(glm::mat4(1.0f), -eyePosition);
    const glm::mat4 viewProjection = glm::perspective(glm::radians(fov), camera.aspect(), nearPlane, farPlane) * view;

    drawSky();
    // The sky uses no camera matrix, so it still shows when the camera's pose is not finite;
    // nothing is collected then.
    if (!finite(viewProjection) || !finite(eyePosition)) return;

    opaque_.clear();
    transparent_.clear();
    blobs_.clear();
    strips_.vertices.clear();
    strips_.indices.clear();
    for (Transform* root : runtime_.world().roots()) {
        if (root) collect(*root, eyePosition, viewProjection);
    }
    addBlobs();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The z flip in the view reverses the meshes' winding, and a terrain's skirts wind alike on
    // opposite edges, so culling would drop faces that should show.
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id);
    glUniformMatrix4fv(program_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program_.sunDirection, 1, glm::value_ptr(kSunDirection));
    glDisable(GL_BLEND);
    drawItems(opaque_, true);

    glEnable(GL_BLEND);
    // The picture stays opaque: what is blended changes its colour, never its alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    if (!strips_.indices.empty()) {
        dynamic_.upload(strips_, true);
        const std::vector<Item> strips{{&dynamic_, glm::mat4(1.0f), glm::vec4(1.0f)}};
        drawItems(strips, false);
    }
    // These items test depth but do not write it, so one cannot blot out another behind it; they
    // are drawn in the order queued, not by distance.
    glDepthMask(GL_FALSE);
    drawItems(transparent_, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::gl
