#pragma once
// Panel components that choose which lineup car the garage shows while their panel is shown:
// ShowCar the equipped car, ShowCarCustomize the current garage car with its stored camber and
// spring length applied again.

#include "engine/core/behaviour.h"

class ShowCar : public engine::Behaviour {
public:
    void onEnable() override;
};

class ShowCarCustomize : public engine::Behaviour {
public:
    void onEnable() override;
};
