#pragma once
// The car's drive-mode, differential-lock and friction buttons. Each press of the drive-mode
// button selects the next of all-wheel, rear-wheel and front-wheel drive; each press of the
// differential button locks the next of front, rear, centre and none; the friction button puts
// one fixed preset on every wheel and, pressed again, gives each wheel its surface's own back.
// Each press shows a short notice. It acts on the vehicle simulation's active car, whose
// powertrain lists its differentials front (0), rear (1), centre (2).

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace pkg::vehicle {
struct FrictionPreset;
class WheelController;
}  // namespace pkg::vehicle

class DriveModePanel : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    // Editor data.
    engine::Ref<engine::Button> DifferentialType;  // the differential-lock button
    engine::Ref<engine::Button> fourWheelDrive;    // the drive-mode button
    engine::Ref<engine::Button> winchButton;       // gets no binding
    engine::Ref<engine::Button> slipButton;        // the friction toggle
    std::shared_ptr<const pkg::vehicle::FrictionPreset> Preset;  // on every wheel while the toggle is on
    std::vector<Object> DriveImages;             // 0 front, 1 rear, 2 all wheels
    std::vector<Object> DIfferentialTypeImages;  // 0 front, 1 rear, 2 centre locked
    engine::Ref<engine::Text> driveText;         // the notice after a press

    // Run-time state; every scene starts afresh, the car's own settings are not restored.
    bool _togglePreset = false;
    int driveIndex = 0;  // what the next press selects: 0 all wheels, 1 rear, 2 front
    int lockIndex = 0;   // what the next press locks: 0 front, 1 rear, 2 centre, 3 none

    void start() override;

    void ToggleDriveMode();
    void AllWheelsDrive();
    void RearWheelsDrive();
    void FrontWheelsDrive();

    void ToggelDifferentialsLock();
    void FrontDiffertailLocked();
    void RearDifferntialLocked();
    void CenterDifferntialLocked();
    void NoDifferntialLocked();

    void DeactiveDriveText();  // delayed-call target: hides the notice

    void ChangeFrictionPreset() { TogglePreset(); }
    void TogglePreset();
    void AdjustFriction(const std::shared_ptr<const pkg::vehicle::FrictionPreset>& preset);
    // The wheel controllers on the active car and its children; none without an active car.
    std::vector<pkg::vehicle::WheelController*> GetActiveVehicleWheels() const;

    // Rows of the drive-mode and differential tables (in the .cpp).
    struct DriveModeRow;
    struct LockRow;

private:
    void apply(const DriveModeRow& row);
    void apply(const LockRow& row);
    void showPicture(const std::vector<Object>& pictures, int index);
    void showNotice(const char* notice);
};
