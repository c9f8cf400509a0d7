#pragma once
// How the character, the horse and towed carts look: a few boxes, capsules and spheres each,
// in their own colours, standing in for the capsules they move on. Drawing only.

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace content {

void dressCharacter(engine::GameObject& root);
// The friend who calls: the same figure in other clothes, standing or seated in a car (its origin
// at the seat, as the driver's is).
void dressFriend(engine::GameObject& root, bool seated);
// The horse's body over its origin at the hooves; `legs` carries the legs' own collider.
void dressHorse(engine::GameObject& root, engine::GameObject& legs);
// A cart's body box (`size` centred `middle` m up), with a seat and shafts to the front; its
// wheels are dressed where they are made.
void dressCart(engine::GameObject& root, glm::vec3 size, float middle, bool shafts);

// The garage's floor and turntable under the spot where it shows its car.
void dressGarage(engine::GameObject& spot);

}  // namespace content
