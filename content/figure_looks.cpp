/*
 * Builds the visible shapes of people, horses, carts and the garage floor out of simple coloured
 * meshes. Each dress function lists its parts as Piece values, and pieces() turns each one into a
 * child object with a renderer and a mesh shape. No colliders or bodies are added, so changing a
 * shape here leaves the physics alone. People share one body plan, with the outfit supplying the
 * materials and an optional pose function moving the parts.
 */
#include "content/figure_looks.h"

#include "content/scene_colours.h"

#include "engine/core/game_object.h"
#include "engine/media/material.h"
#include "engine/media/mesh_shape.h"
#include "engine/media/renderer.h"
#include "game/control/v_car_enter_exit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <glm/vec4.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace content {

namespace {

using engine::GameObject;
using engine::MeshShapeKind;

// `at` is the middle of the piece and `size` its full extent: a leg 0.9 high at 0.45 reaches from
// the ground to the hips. The name matters too, since sitting() picks out the legs by it.
struct Piece {
    const char* name;
    MeshShapeKind kind;
    glm::vec3 at, size;
    const char* material;
};

// Gives the object a mesh shape of zero size, so that it draws nothing of its own; the colliders
// themselves are not touched.
void hideColliders(GameObject& go) { go.addComponent<engine::MeshShape>().size = glm::vec3(0.0f); }

// Positions are local to `root`. With no pose function, localPose is left unset and the piece
// stays as placed.
void pieces(GameObject& root, std::initializer_list<Piece> list, std::function<glm::mat4(const Piece&)> pose = nullptr) {
    for (const Piece& p : list) {
        GameObject& go = GameObject::create(p.name, &root.transform());
        go.transform().setLocalPosition(p.at);
        go.addComponent<engine::Renderer>().sharedMaterials = {colouredMaterial(p.material)};
        auto& s = go.addComponent<engine::MeshShape>();
        s.kind = p.kind;
        s.size = p.size;
        if (pose) s.localPose = [m = pose(p)] { return m; };  // a piece's pose never changes
    }
}

// Seated in a car the figure sits: lowered into the cabin, its legs forward from the hips.
constexpr float kSeatDrop = 1.4f;  // m
// Matches the top of the legs in dressFigure (0.45 + 0.9 / 2); change them together or the legs
// will swing about the wrong point.
constexpr float kHips = 0.9f;      // m above the feet
// Every piece is lowered by kSeatDrop, and those whose name starts with "Leg" are also turned
// forward, so a renamed leg would stay upright.
glm::mat4 sitting(const Piece& piece) {
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), {0.0f, -kSeatDrop, 0.0f});
    if (!std::string_view(piece.name).starts_with("Leg")) return pose;
    // About the hip, in the piece's own frame (its origin is its middle).
    const float hip = kHips - piece.at.y;
    // The matrices act on a point from last to first: move the hip to the origin, turn, move back,
    // then drop. For a leg at 0.45 the hip is 0.45 above its middle, so the foot ends 0.9 m
    // forward, level with the hip.
    pose = glm::translate(pose, {0.0f, hip, 0.0f});
    pose = glm::rotate(pose, glm::radians(-90.0f), {1.0f, 0.0f, 0.0f});
    return glm::translate(pose, {0.0f, -hip, 0.0f});
}

// The same figure in each outfit; only the materials differ.
struct Outfit {
    // Material names for colouredMaterial; the shirt covers the arms as well as the torso.
    const char *shirt, *trousers, *skin, *cap;
};
constexpr Outfit kPlayerOutfit{"Figure_Shirt", "Figure_Jeans", "Figure_Skin", "Figure_Cap"};
constexpr Outfit kFriendOutfit{"Friend_Shirt", "Friend_Trousers", "Friend_Skin", "Friend_Hat"};

// The feet stand at the root's origin and the parts stack upwards: legs to 0.9, torso to 1.5, then
// the head centred at 1.66 with the cap on top.
void dressFigure(GameObject& root, const Outfit& o, std::function<glm::mat4(const Piece&)> pose) {
    GameObject& look = GameObject::create("Look", &root.transform());
    using K = MeshShapeKind;
    pieces(look, {
                     {"Torso", K::Box, {0.0f, 1.2f, 0.0f}, {0.44f, 0.6f, 0.26f}, o.shirt},
                     {"LegLeft", K::Box, {-0.11f, 0.45f, 0.0f}, {0.17f, 0.9f, 0.2f}, o.trousers},
                     {"LegRight", K::Box, {0.11f, 0.45f, 0.0f}, {0.17f, 0.9f, 0.2f}, o.trousers},
                     {"ArmLeft", K::Capsule, {-0.3f, 1.18f, 0.0f}, {0.12f, 0.62f, 0.12f}, o.shirt},
                     {"ArmRight", K::Capsule, {0.3f, 1.18f, 0.0f}, {0.12f, 0.62f, 0.12f}, o.shirt},
                     {"HeadLook", K::Sphere, {0.0f, 1.66f, 0.0f}, glm::vec3(0.26f), o.skin},
                     {"Cap", K::Cylinder, {0.0f, 1.78f, 0.02f}, {0.27f, 0.07f, 0.29f}, o.cap},
                 },
           std::move(pose));
}

}  // namespace

void dressCharacter(GameObject& root) {
    hideColliders(root);
    const engine::Ref<VCarEnterExit> seat = root.getComponent<VCarEnterExit>();
    dressFigure(root, kPlayerOutfit, [seat](const Piece& piece) {
        return seat && seat->driving ? sitting(piece) : glm::mat4(1.0f);
    });
}

// Whether the friend sits is settled by the argument when the figure is built. Standing passes an
// empty function, which pieces() tests for before calling.
void dressFriend(GameObject& root, bool seated) {
    dressFigure(root, kFriendOutfit, seated ? std::function<glm::mat4(const Piece&)>(sitting) : nullptr);
}

// Forward is +z, with the neck at 1.05 and the tail at -1.05. The legs reach 0.9 while the barrel
// starts at 0.875, a small overlap that hides the joint.
void dressHorse(GameObject& root, GameObject& legs) {
    hideColliders(root);
    hideColliders(legs);
    GameObject& look = GameObject::create("Look", &root.transform());
    using K = MeshShapeKind;
    pieces(look, {
                     {"Barrel", K::Box, {0.0f, 1.25f, 0.0f}, {0.7f, 0.75f, 1.9f}, "Horse_Coat"},
                     {"Neck", K::Box, {0.0f, 1.7f, 1.05f}, {0.35f, 0.8f, 0.4f}, "Horse_Coat"},
                     {"HeadLook", K::Box, {0.0f, 2.0f, 1.4f}, {0.28f, 0.3f, 0.65f}, "Horse_Coat"},
                     {"Mane", K::Box, {0.0f, 1.85f, 0.9f}, {0.12f, 0.6f, 0.3f}, "Horse_Mane"},
                     {"Tail", K::Box, {0.0f, 1.2f, -1.05f}, {0.12f, 0.6f, 0.15f}, "Horse_Mane"},
                     {"Saddle", K::Box, {0.0f, 1.66f, 0.05f}, {0.74f, 0.1f, 0.55f}, "Horse_Saddle"},
                     {"LegFL", K::Box, {-0.22f, 0.45f, 0.75f}, {0.16f, 0.9f, 0.16f}, "Horse_Coat"},
                     {"LegFR", K::Box, {0.22f, 0.45f, 0.75f}, {0.16f, 0.9f, 0.16f}, "Horse_Coat"},
                     {"LegRL", K::Box, {-0.22f, 0.45f, -0.75f}, {0.16f, 0.9f, 0.16f}, "Horse_Coat"},
                     {"LegRR", K::Box, {0.22f, 0.45f, -0.75f}, {0.16f, 0.9f, 0.16f}, "Horse_Coat"},
                 });
}

// The wood material goes on the root itself, while the seat and shafts are children under "Look".
void dressCart(GameObject& root, glm::vec3 size, float middle, bool shafts) {
    auto& body = root.addComponent<engine::Renderer>();
    body.sharedMaterials = {colouredMaterial("Cart_Wood")};
    GameObject& look = GameObject::create("Look", &root.transform());
    using K = MeshShapeKind;
    // Half the body's height plus half the seat's own 0.3 rests the seat exactly on top of the
    // body.
    pieces(look, {{"Seat", K::Box, {0.0f, middle + size.y * 0.5f + 0.15f, -size.z * 0.2f}, {size.x * 0.8f, 0.3f, 0.4f}, "Cart_Seat"}});
    if (!shafts) return;
    for (float side : {-1.0f, 1.0f}) {
        // A shaft is 2 m long and centred 1 m ahead of the body's front face, so it starts flush
        // with that face.
        pieces(look, {{side < 0 ? "ShaftLeft" : "ShaftRight", K::Box, {side * size.x * 0.35f, 0.8f, size.z * 0.5f + 1.0f},
                       {0.08f, 0.08f, 2.0f}, "Cart_Wood"}});
    }
}

// The floor is 0.2 thick and centred at -0.1, which puts its top at the spot's own height. The
// turntable is centred at that height, so its upper half stands clear of the floor.
void dressGarage(GameObject& spot) {
    using K = MeshShapeKind;
    pieces(spot, {{"GarageFloor", K::Box, {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, "Garage_Floor"},
                  {"Turntable", K::Cylinder, {0.0f, 0.0f, 0.0f}, {6.0f, 0.06f, 6.0f}, "Garage_Turntable"}});
}

}  // namespace content
