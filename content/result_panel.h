#pragma once

class GameManager;
namespace engine {
class GameObject;
}

namespace content {

// The result screen's figures, pictures and buttons, and its MissionCompletePanel, on `panel`.
void buildResultPanel(GameManager& hub, engine::GameObject& panel);

}  // namespace content
