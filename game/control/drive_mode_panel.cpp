#include "game/control/drive_mode_panel.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/text_format.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <optional>

using DiffType = pkg::vehicle::DifferentialType;
using pkg::vehicle::FrictionPreset;
using pkg::vehicle::VehicleController;
using pkg::vehicle::WheelController;

namespace {
constexpr int kCentre = 2;           // the powertrain lists front, rear, centre
constexpr float kNoticeSeconds = 0.7f;
}  // namespace

// A drive mode changes only the centre differential: its torque split (0 all to the front
// axle, 1 all to the rear) and, for all-wheel drive, its type.
struct DriveModePanel::DriveModeRow {
    float centreSplit;
    std::optional<DiffType> centreType;  // none: a locked centre stays locked
    int picture;                                 // in DriveImages
    const char* notice;
};

// Indexed by driveIndex.
constexpr DriveModePanel::DriveModeRow kDriveModes[] = {
    {0.5f, DiffType::Open, 2, "All Wheels Drive Selected"},
    {1.0f, std::nullopt, 1, "Rear Wheels Drive Selected"},
    {0.0f, std::nullopt, 0, "Front Wheels Drive Selected"},
};

struct DriveModePanel::LockRow {
    DiffType types[3];  // front, rear, centre
    int picture;                // in DIfferentialTypeImages; -1 none
    const char* notice;
};

// Indexed by lockIndex.
constexpr DriveModePanel::LockRow kLocks[] = {
    {{DiffType::Locked, DiffType::LimitedSlip, DiffType::Open}, 0, "Front Wheels Differential Locked"},
    {{DiffType::LimitedSlip, DiffType::Locked, DiffType::Open}, 1, "Rear Wheels Differential Locked"},
    {{DiffType::LimitedSlip, DiffType::LimitedSlip, DiffType::Locked}, 2, "All Wheels Differential Locked"},
    {{DiffType::LimitedSlip, DiffType::LimitedSlip, DiffType::Open}, -1, "NO Wheels Differential Locked"},
};

void DriveModePanel::start() {
    if (fourWheelDrive) fourWheelDrive->onClick.add(*this, &DriveModePanel::ToggleDriveMode);
    if (DifferentialType) DifferentialType->onClick.add(*this, &DriveModePanel::ToggelDifferentialsLock);
    if (slipButton) slipButton->onClick.add(*this, &DriveModePanel::ChangeFrictionPreset);
}

void DriveModePanel::ToggleDriveMode() {
    Prefs::setInt("DriveType", 1);
    Prefs::setInt("TutorialFourWheels", 1);
    apply(kDriveModes[driveIndex]);  // all wheels, rear, front in turn
    driveIndex = (driveIndex + 1) % static_cast<int>(std::size(kDriveModes));
}

void DriveModePanel::AllWheelsDrive() { apply(kDriveModes[0]); }
void DriveModePanel::RearWheelsDrive() { apply(kDriveModes[1]); }
void DriveModePanel::FrontWheelsDrive() { apply(kDriveModes[2]); }

void DriveModePanel::apply(const DriveModeRow& row) {
    VehicleController* car = VehicleController::activeVehicle();
    // A car without a centre differential has no drive mode to change; the notice still shows.
    if (car && static_cast<int>(car->powertrain.differentials.size()) > kCentre) {
        auto& centre = car->powertrain.differentials[kCentre];
        centre.torqueSplit = row.centreSplit;
        if (row.centreType) centre.type = *row.centreType;
    }
    showPicture(DriveImages, row.picture);
    showNotice(row.notice);
}

void DriveModePanel::ToggelDifferentialsLock() {
    apply(kLocks[lockIndex]);  // front, rear, centre, none in turn
    lockIndex = (lockIndex + 1) % static_cast<int>(std::size(kLocks));
}

void DriveModePanel::FrontDiffertailLocked() { apply(kLocks[0]); }
void DriveModePanel::RearDifferntialLocked() { apply(kLocks[1]); }
void DriveModePanel::CenterDifferntialLocked() { apply(kLocks[2]); }
void DriveModePanel::NoDifferntialLocked() { apply(kLocks[3]); }

void DriveModePanel::apply(const LockRow& row) {
    if (VehicleController* car = VehicleController::activeVehicle()) {
        auto& differentials = car->powertrain.differentials;
        // A car with fewer than three differentials changes only those it has.
        for (std::size_t i = 0; i < differentials.size() && i < std::size(row.types); ++i) differentials[i].type = row.types[i];
    }
    showPicture(DIfferentialTypeImages, row.picture);
    showNotice(row.notice);
}

void DriveModePanel::showPicture(const std::vector<Object>& pictures, int index) {
    for (const Object& picture : pictures) {
        if (picture) picture->setActive(false);
    }
    if (index >= 0 && index < static_cast<int>(pictures.size()) && pictures[index]) pictures[index]->setActive(true);
}

void DriveModePanel::showNotice(const char* notice) {
    if (driveText) {
        driveText->gameObject().setActive(true);
        driveText->text = upperCased(notice);
    }
    invoke(&DriveModePanel::DeactiveDriveText, kNoticeSeconds);
}

void DriveModePanel::DeactiveDriveText() {
    if (driveText) driveText->gameObject().setActive(false);
}

void DriveModePanel::TogglePreset() {
    VehicleController* car = VehicleController::activeVehicle();
    if (!car) {
        Debug::LogWarning("friction toggle pressed with no active car; nothing changes");
        return;
    }
    auto& detection = car->groundDetection;
    if (!_togglePreset) {
        // Every wheel on a known surface takes the toggle's preset, and the ground detection is
        // switched off so driving onto another surface does not take it away again.
        bool any = false;
        for (WheelController* wheel : car->wheels()) {
            const pkg::vehicle::WheelSurface surface = detection.updateCurrentSurface(*wheel);
            if (surface.surfaceMapIndex < 0 || !surface.surfacePreset || !surface.surfacePreset->frictionPreset) continue;
            wheel->surfaceMapIndex = -1;
            wheel->frictionPreset = Preset;
            wheel->rollingResistanceMultiplier = surface.surfacePreset->rollingResistanceMultiplier;
            any = true;
        }
        if (any) {
            AdjustFriction(Preset);
            detection.setEnabled(false);
        }
        _togglePreset = true;
    } else {
        detection.setEnabled(true);
        Debug::Log("Toggle");
        // Each wheel gets its own surface's preset back. A wheel in the air has none to report; the
        // ground detection gives it its surface's preset as soon as it lands.
        for (WheelController* wheel : car->wheels()) {
            const pkg::vehicle::WheelSurface surface = detection.updateCurrentSurface(*wheel);
            if (!surface.surfacePreset || !surface.surfacePreset->frictionPreset) continue;
            wheel->frictionPreset = surface.surfacePreset->frictionPreset;
            wheel->rollingResistanceMultiplier = surface.surfacePreset->rollingResistanceMultiplier;
        }
        _togglePreset = false;
    }
}

void DriveModePanel::AdjustFriction(const std::shared_ptr<const FrictionPreset>& preset) {
    for (WheelController* wheel : GetActiveVehicleWheels()) wheel->frictionPreset = preset;
}

std::vector<WheelController*> DriveModePanel::GetActiveVehicleWheels() const { return VehicleController::activeVehicleWheels(); }
