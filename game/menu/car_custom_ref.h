#pragma once
// On every car template: the car's cosmetic parts and materials, the price of each cosmetic
// category, the current index in each and the car's cosmetic record, kept in its save file.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/media/material.h"
#include "game/core/car_pref_data.h"
#include "game/menu/sh_wheels.h"

#include <memory>
#include <string>
#include <vector>

class CarCustomRef : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;
    using Materials = std::vector<std::shared_ptr<engine::Material>>;

public:
    std::shared_ptr<const ::SH_Wheels> SH_Wheels;
    Object spoilerPosition;  // not read
    // The selectable parts; the item index is the list position.
    std::vector<Object> frontBumpers, rearBumpers, hoodStyles, carLights, carGrillObject;
    // The template's record is the default until a save file replaces it.
    CarPrefData PrefDataInstance;
    std::string JasonName;  // the save name is the car object's name followed by this
    Materials CaliperMat;   // not read
    Materials BodyMat, windowMat, WheelMaterial, RimMaterial;
    // Current indices. Wheel, spoiler and caliper keep their template values.
    int tyreIndex = 0, SpoilerIndex = 0, CaliperColorIndex = 0;
    // -1: none for the parts, the factory colour for the body colour, a colour for the body texture.
    int BodyColorIndex = 0, BodyTextureIndex = 0, WindowColorIndex = 0, HoodStyleIndex = 0,
        FrontBumperIndex = 0, RearBumperIndex = 0, CarLightIndex = 0, CarGrillObjectIndex = 0,
        WheelTextureIndex = 0, RimTextureIndex = 0;
    float TyreSizeValue = 0.0f;  // not read
    // Coins per item of each category. spoilerPrice and caliperPrice are not read.
    int wheelPrice = 0, spoilerPrice = 0, caliperPrice = 0, windowPrice = 0, bodyColorPrice = 0,
        bodyTexturePrice = 0, hoodStylePrice = 0, frontBumperPrice = 0, rearBumperPrice = 0,
        WheelTexturePrice = 0, RimTexturePrice = 0, carLightsPrice = 0, carGrillPrice = 0;
};
