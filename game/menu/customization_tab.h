#pragma once
// On each cosmetic tab object: every showing of the tab, by its button, by the screen's opening
// on the tab last used or by anything else, rebuilds the tab from the current garage car.

#include "engine/core/behaviour.h"
#include "game/menu/customizatoin.h"

class CustomizationTab : public engine::Behaviour {
public:
    void (Customizatoin::*opening)() = nullptr;

    void onEnable() override { open(); }
    void open() {
        if (Customizatoin* screen = Customizatoin::Instance.get(); screen && opening) (screen->*opening)();
    }
};
