#pragma once
// The gearbox: gear 1 and up forward, 0 neutral, -1 reverse. The automatic box shifts by road
// speed (so a spinning wheel does not shift it up) and changes direction when the car stands
// and the other pedal is held: the brake held for half a second at a standstill engages reverse,
// where the pedals swap (the brake pedal drives, the gas pedal brakes), and gas held at a
// standstill engages first again. Reverse is governed to a walking-pace-plus top speed, and a
// low range (a transfer case) multiplies every gear for climbing.

#include <vector>

namespace pkg::vehicle {

// What the driver asks for, 0..1 each.
struct Pedals {
    float throttle = 0.0f;
    float brake = 0.0f;
};

class Transmission {
public:
    std::vector<float> forwardRatios{3.4f, 2.1f, 1.45f, 1.1f, 0.87f};
    float reverseRatio = 3.3f;
    float finalDrive = 3.9f;
    float efficiency = 0.9f;          ///< share of the engine torque that reaches the wheels
    bool automatic = true;
    float shiftUpFraction = 0.88f;    ///< of the rev limiter, engine speed from road speed
    float shiftDownFraction = 0.45f;
    float shiftDelay = 0.4f;          ///< s between two shifts
    float standstillSpeed = 0.5f;     ///< m/s below which the car counts as standing
    float directionChangeDelay = 0.5f;  ///< s standing with the other pedal held before it changes
    float maxReverseSpeed = 35.0f / 3.6f;  ///< m/s; drive fades out over the last 1 m/s below it
    float lowRangeRatio = 2.5f;         ///< what the low range multiplies every gear by
    bool lowRange = false;              ///< the low range is engaged

    int gear() const { return gear_; }
    void setGear(int gear);  ///< clamped to -1 .. number of forward gears
    int forwardGearCount() const { return static_cast<int>(forwardRatios.size()); }
    // Overall ratio (engine turns per wheel turn) of a gear, final drive and low range included;
    // negative in reverse, 0 in neutral.
    float ratioOf(int gear) const;
    float ratio() const { return ratioOf(gear_); }

    // One step: picks the gear and returns what the pedals mean in it (drive, brake).
    Pedals update(const Pedals& pedals, float forwardSpeed, float wheelRadius, float revLimiter, float dt);

private:
    float roadRPM(float speed, float wheelRadius, int gear) const;

    int gear_ = 0;
    float shiftTimer_ = 0.0f;
    float standTimer_ = 0.0f;
};

}  // namespace pkg::vehicle
