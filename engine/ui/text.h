#pragma once
// Text on a canvas. Two kinds exist because the game uses two text components: `Text` for most
// labels and `TextLabel` for the customisation price and state labels. They behave alike.

#include "engine/ui/graphic.h"

#include <string>

namespace engine {

class TextGraphic : public Graphic {
public:
    std::string text;
    int fontSize = 14;  // points; layout only
};

class Text final : public TextGraphic {};
class TextLabel final : public TextGraphic {};

}  // namespace engine
