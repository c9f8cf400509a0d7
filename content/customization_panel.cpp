#include "content/customization_panel.h"

namespace content {

void buildCustomizationScreen(UIManager&, Customizatoin&) {}

}  // namespace content
