#pragma once
// The cosmetic screen's contents on the garage's cosmetic tabs: the item buttons, the arrows and
// grids, the item numbers and each category's buy button, and the button that opens the screen.

class Customizatoin;
class UIManager;

namespace content {

// After the garage's panels exist (the tabs and buy-button objects are the menu controller's).
void buildCustomizationScreen(UIManager& menu, Customizatoin& screen);

}  // namespace content
