#pragma once
// The garage's car bar: each time it is shown, the buttons of bought cars lose their lock and
// the equipped car's button gets its mark. Buttons of cars not bought keep the marks they have.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <vector>

class CarSelectionManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> CarSelectionBtns;  // one per car index, each with a CarButtonRef

    void onEnable() override;
};
