#pragma once
// A picture on a canvas: a sprite by name, tinted by the colour, optionally partly filled.

#include "engine/ui/graphic.h"

#include <string>

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;  // sprite name; empty draws a plain coloured rectangle
    // A touch area: hit, shown and listed like any image, but a renderer draws nothing for it
    // (not alpha 0, which would take it off the screen a finger finds).
    bool touchOnly = false;

    // Share of the picture drawn (a filled bar or ring), clamped to 0..1; NaN is ignored.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // A bar or ring: its fill has been set at least once.
    bool isFilled() const { return filled_; }

private:
    float fillAmount_ = 1.0f;
    bool filled_ = false;
};

}  // namespace engine
