#pragma once
// The garage interface's customisation and tuning logic, acting on the current garage car: the
// cosmetic tabs with their arrow and grid selectors, the suspension panel's sliders, the
// purchases' stores of spring, camber and the four upgrade tracks.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <vector>

namespace pkg::vehicle {
class WheelController;
}

class Customizatoin : public engine::Behaviour {
    using Objects = std::vector<engine::Ref<engine::GameObject>>;
    using Label = engine::Ref<engine::Text>;

public:
    // Item buttons per category, each carrying a UIButtonRef; list position = item index.
    Objects WheelBtn, SpoilerBtn, FrontBumperBtn, RearBumperBtn, HoodStyleBtn, BodyColorBtn, bodyTextureBtn, WindowBtn,
        CaliperBtn, WheelTextureBtn, RimTextureBtn, carLightBtn, carGrillObjectBtn;
    // Selection marks of the three grid categories, in item order.
    Objects windowSelectedImages, BodyColorSelectedImages, bodyTextureSelectedImages;
    // The item number (index + 1) of the arrow categories.
    Label IndexTextFrontBumper, IndexTextRearBumper, IndexTextHoodStyle, IndexTextwheelTexture, IndexTextRimTexture,
        IndexTextLights, IndexTextGrills;

    engine::Ref<engine::Slider> frontCamber;               // degrees, -10..10
    engine::Ref<engine::Slider> frontSuspensionDistances;  // spring length, m, 0.4214..0.6

    // The live component; a destroyed one counts as absent, so a reloaded menu takes over.
    static inline engine::Ref<Customizatoin> Instance;

    // --- Cosmetics ---
    // Tab openings: each rebuilds its category's buttons and buy button from the current car.
    void OpenWheelChangingPanel();
    void OpenFrontBumperChangingPanel();
    void OpenRearBumperChangingPanel();
    void OpenHoodStyleChangingPanel();
    void OpenWindowChangingPanel();
    void OpenBodyColorChangingPanel();
    void OpenBodyTextureChangingPanel();
    void OpenWheelTextureChangingPanel();
    void OpenRimTextureChangingPanel();
    void OpenCarLightsChangingPanel();
    void OpenCarGrillsChangingPanel();
    void OpenAllPanel();
    // Arrow selectors, -1 or +1, wrapping.
    void ChangeFrontBumperIndexByArrow(int Direction);
    void ChangeRearBumperIndexByArrow(int Direction);
    void ChangeHoodStyleIndexByArrow(int Direction);
    void ChangeWheelTextureIndexByArrow(int Direction);
    void ChangeRimTextureIndexByArrow(int Direction);
    void ChangeCarLightIndexByArrow(int Direction);
    void ChangeCarGrillIndexByArrow(int Direction);
    // Grid selectors: act on the item button just pressed (the event system's selected object).
    void ChangeBodyColor();
    void ChangeBodyTexture();
    void ChangeWindowColor();
    bool selected(int j, int i) const { return j == i; }

    // --- Suspension and upgrades ---
    // Previews on the car on show: spring length clamped to 0.4214..0.6, camber to -10..10.
    void SetFrontSuspensionsSpringForceBySlider(const engine::Ref<engine::Slider>& slider);
    void SetFrontSuspensionsSpringDamperBySlider(const engine::Ref<engine::Slider>& slider);
    void SaveSpring();
    void SaveCamber();
    void SavePower();
    void SaveTorque();
    void SaveSteering();
    void SaveNosPower();
    std::vector<pkg::vehicle::WheelController*> GetActiveVehicleWheels() const;
    // Switches `activeMenu` off when it is showing, on otherwise.
    void OpenMenu(const engine::Ref<engine::GameObject>& activeMenu);

    // A second live one removes itself (the component only).
    void awake() override;
};
