#pragma once
// The guidance pieces of the gameplay scene: the path line, the arrow over the car and the
// screen-edge marker.

namespace engine {
class GameObject;
}

namespace content {

// On the character: the path line from the player to where the car stood, hidden until drawn.
void addPathLine(engine::GameObject& character);
// In the vehicle heads-up canvas: the arrow story mission 1 carries over the car.
void addGuidanceArrow(engine::GameObject& headsUpCanvas);
// On the gameplay canvas: the screen-edge marker leading to `target`, with its distance.
void addEdgeMarker(engine::GameObject& canvas, engine::GameObject& target);
// Run right after the gameplay scene is built: its screen-edge marker, leading to the horse house.
void addSceneGuidance();

}  // namespace content
