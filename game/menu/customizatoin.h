#pragma once
// The garage interface's customisation and tuning logic: the suspension panel's two sliders for
// now; the cosmetic and upgrade operations join it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"

class Customizatoin : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> frontCamber;               // degrees, -10..10
    engine::Ref<engine::Slider> frontSuspensionDistances;  // spring length, m, 0.4214..0.6

    // The live component; a destroyed one counts as absent, so a reloaded menu takes over.
    static inline engine::Ref<Customizatoin> Instance;

    // Hides the four upgrade buy buttons and their prices when the upgrade panel is left.
    void DeactivePricesAndBuyButton();

    // A second live one removes itself (the component only).
    void awake() override;
};
