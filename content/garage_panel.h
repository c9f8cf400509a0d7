#pragma once
// The garage's scene data: the lineup owner's spot, parent and container, the car bar, the shown
// car's performance block, purchase and equip buttons, and the cosmetic, upgrade and
// suspension panels with their tabs.

class UIManager;
namespace engine {
class GameObject;
}

namespace content {

// `spot` is where the garage shows its car; the menu controller sits on the menu canvas.
void buildGarage(UIManager& menu, engine::GameObject& spot);

}  // namespace content
