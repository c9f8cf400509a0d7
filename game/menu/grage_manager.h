#pragma once
// The garage's lineup owner: one created car per vehicle template, in template order, so a
// car's index in the lineup is its car index. The lineup itself is built by the garage.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <vector>

class GrageManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> PlayerCars;

    // The first live lineup owner; a later one leaves it registered.
    static inline engine::Ref<GrageManager> Instance;

    void awake() override;
};
