#pragma once
// On every car template: the car's cosmetic parts and materials, the price of each cosmetic
// category, the current index in each and the car's cosmetic record, kept in its save file.
// The car reads its file each time it becomes active, shows the stored choices 0.01 s later and
// writes the record back each time it is switched off, in the garage and in play alike.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/media/material.h"
#include "game/core/car_pref_data.h"
#include "game/menu/sh_wheels.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pkg::vehicle {
class VehicleController;
}

class CarCustomRef : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;
    using Materials = std::vector<std::shared_ptr<engine::Material>>;
    using Vehicle = pkg::vehicle::VehicleController;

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
    // This car's position in the vehicle list: which factory colour of SH_Wheels is its own.
    // Set with the template, so a garage car that is not the shown one, or a car created in
    // place of a stored car that no longer exists, still shows its own colour.
    int carIndex = 0;

    // Life cycle.
    void onEnable() override;
    void onDisable() override;
    engine::Sequence ChangeWheels();  // waits 0.01 s of scaled time, then applies the record
    void SaveGameData();
    void LoadCustomizationValues();

    // Previews: the int overload sets the current index, the other shows it.
    void ChangeSelectedFrontBumper(int index);
    void ChangeSelectedFrontBumper();
    void ChangeSelectedRearBumper(int index);
    void ChangeSelectedRearBumper();
    void ChangeSelectedHoodStyle(int index);
    void ChangeSelectedHoodStyle();
    void ChangeCarLight(int index);
    void ChangeCarLight();
    void ChangeGrillObject(int index);
    void ChangeGrillObject();
    void ChangeWindowColor(int index);
    void ChangeWindowColor();
    void ChangeWheelTexture(int index);
    void ChangeWheelTexture();
    void ChangeRimTexture(int index);
    void ChangeRimTexture();
    void ChangeBodyColor(int Index);  // also leaves the body texture (-1)
    void ChangeBodyColor();
    void ChangeBodyTexture(int Index);  // also leaves the body colour (-1)
    void ChangeBodyTexture();

    // Record operations of the buy buttons: select stores the current index as the category's
    // choice, buy appends it to the category's bought list. The file is written on switch-off.
    void SetTyre();
    void SaveTyre();
    void SetSpoiler();
    void SaveSpoiler();
    void SetCaliper();
    void SaveCaliper();
    void SetWindow();
    void SaveWindow();
    void SetBodyColor();
    void SaveBodyColor();
    void SetBodyTexture();
    void SaveBodyTexture();
    void SetHoodStyle();
    void SaveHoodStyle();
    void SetFrontBumper();
    void SaveFrontBumper();
    void SetRearBumper();
    void SaveRearBumper();
    void SetWheelTexture();
    void SaveWheelTexture();
    void SetRimTexture();
    void SaveRimTexture();
    void SetCarLight();
    void SaveCarLight();
    void SetCarGrillObject();
    void SaveCarGrillObject();

    // The garage's tuning loaders: the stored tuning of this car, under the shared rule set.
    void LoadCamber();
    void LoadSpring();
    void LoadPower();
    void LoadTorque();
    void LoadSteering();
    void LoadNosPower();
    void SetFrontCambers(Vehicle* vehicle, float camberAngle);
    void SetFrontSuspensionsDistances(Vehicle* vehicle, float distance);
    void ChangeCarPower(Vehicle* vehicle, float Power);
    void ChangeCarTorque(Vehicle* vehicle, float Torque);
    void ChangeCarSteeringValue(Vehicle* vehicle, float SteeringValue);  // no caller
    void ChangeCarNosPower(Vehicle* vehicle, float nosPower);

    std::string saveName() const;

private:
    const ::SH_Wheels::CustomizeRef& lists() const;
    Vehicle* ownVehicle();

    // What the save file is known to hold (read from it or written to it), so switching a car
    // off with nothing changed writes nothing.
    std::optional<CarPrefData> onFile_;
    // The last record handed to the file writer whose outcome has not come back yet.
    std::optional<CarPrefData> writing_;
    bool fileHolds(const CarPrefData& record) const;
};
