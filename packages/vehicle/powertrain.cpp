/*
 * Passes torque from the root differential down to the wheels and reads speed, inertia and grip
 * back up, by recursion over the same tree of outputs. distribute() belongs before couple() in a
 * step, since it records the input torque that sets a limited-slip differential's limit. couple()
 * then changes the wheels' spin directly, pass after pass, while transferred_ sums what each
 * differential has moved since beginStep().
 */
#include "packages/vehicle/powertrain.h"

#include "packages/vehicle/wheel_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pkg::vehicle {

namespace {
// A non-finite split falls back to even shares; the clamp keeps both shares between 0 and 1, which
// the weighted speeds and the grip limit rely on.
float splitOf(const Differential& d) { return std::isfinite(d.torqueSplit) ? std::clamp(d.torqueSplit, 0.0f, 1.0f) : 0.5f; }
}  // namespace

DriveOutput DriveOutput::toWheel(WheelController& w) {
    DriveOutput o;
    o.wheel = engine::Ref<WheelController>(w);
    return o;
}

std::vector<Differential> Powertrain::fourWheelLayout(WheelController& fl, WheelController& fr, WheelController& rl,
                                                      WheelController& rr, float centreSplit) {
    std::vector<Differential> out(3);
    out[0].name = "Front";
    out[0].outputA = DriveOutput::toWheel(fl);
    out[0].outputB = DriveOutput::toWheel(fr);
    out[1].name = "Rear";
    out[1].outputA = DriveOutput::toWheel(rl);
    out[1].outputB = DriveOutput::toWheel(rr);
    out[2].name = "Centre";
    out[2].torqueSplit = centreSplit;
    // 0 and 1 are positions in this list, so reordering it means changing these too.
    out[2].outputA = DriveOutput::toDifferential(0);
    out[2].outputB = DriveOutput::toDifferential(1);
    return out;
}

std::vector<WheelController*> Powertrain::wheels() const {
    std::vector<WheelController*> out;
    out.reserve(wheels_.size());
    for (const auto& w : wheels_) {
        if (WheelController* p = w.get()) out.push_back(p);
    }
    return out;
}

// Picks the first differential that no output names. In the four-wheel layout 2 names 0 and 1, so
// 2 is the root.
int Powertrain::rootDifferential() const {
    const int n = static_cast<int>(differentials.size());
    for (int i = 0; i < n; ++i) {
        bool fed = false;
        for (const Differential& d : differentials) fed = fed || d.outputA.differential == i || d.outputB.differential == i;
        if (!fed) return i;
    }
    return n > 0 ? n - 1 : -1;  // a loop: take the last, the depth guard keeps it finite
}

// `depth` guards against differentials that feed each other in a loop (bad data).
float Powertrain::speedOf(const DriveOutput& o, int depth) const {
    if (WheelController* w = o.wheel.get()) return w->angularVelocity();
    if (!validIndex(o.differential) || depth > static_cast<int>(differentials.size())) return 0.0f;
    const Differential& d = differentials[o.differential];
    const float s = splitOf(d);
    // With an even split and wheels at 30 and 10 rad/s the input turns at 20; an output that leads
    // nowhere counts as 0 rad/s.
    return (1.0f - s) * speedOf(d.outputA, depth + 1) + s * speedOf(d.outputB, depth + 1);
}

float Powertrain::inertiaOf(const DriveOutput& o, int depth) const {
    if (WheelController* w = o.wheel.get()) return w->inertia();
    if (!validIndex(o.differential) || depth > static_cast<int>(differentials.size())) return 0.0f;
    const Differential& d = differentials[o.differential];
    // A plain sum, without the split, because shift() changes the spin of every wheel below by the
    // same amount.
    return inertiaOf(d.outputA, depth + 1) + inertiaOf(d.outputB, depth + 1);
}

float Powertrain::gripOf(const DriveOutput& o, int depth) const {
    if (WheelController* w = o.wheel.get()) {
        if (!w->isGrounded()) return 0.0f;
        const float peak = std::max(0.0f, w->activeFrictionPreset().peakFriction);
        return std::max(0.0f, peak * w->load() * w->radius);
    }
    if (!validIndex(o.differential) || depth > static_cast<int>(differentials.size())) return 0.0f;
    const Differential& d = differentials[o.differential];
    const float a = gripOf(d.outputA, depth + 1);
    const float b = gripOf(d.outputB, depth + 1);
    const float s = splitOf(d);
    // A locked one can use both sides in full: grips of 1000 and 400 N m carry 1400, while an open
    // one with an even split stops at min(2000, 800) = 800. A side with no share sets no limit.
    if (d.type == DifferentialType::Locked) return a + b;
    // Open (and limited slip, whose lock only acts once a side spins): the input torque grows
    // until the first side reaches its grip.
    return std::min(s < 1.0f ? a / (1.0f - s) : std::numeric_limits<float>::infinity(),
                    s > 0.0f ? b / s : std::numeric_limits<float>::infinity());
}

float Powertrain::gripTorque() const {
    const int root = rootDifferential();
    if (root >= 0) return gripOf(DriveOutput::toDifferential(root), 0);
    const auto live = wheels();
    if (live.empty()) return 0.0f;
    float weakest = std::numeric_limits<float>::infinity();
    for (WheelController* w : live) weakest = std::min(weakest, gripOf(DriveOutput::toWheel(*w), 0));
    // With equal shares the weakest wheel limits them all: four wheels, the weakest at 300 N m,
    // carry 1200.
    return weakest * static_cast<float>(live.size());
}

void Powertrain::shift(const DriveOutput& o, float delta, int depth) {
    if (WheelController* w = o.wheel.get()) {
        w->setAngularVelocity(w->angularVelocity() + delta);
        return;
    }
    if (!validIndex(o.differential) || depth > static_cast<int>(differentials.size())) return;
    const Differential& d = differentials[o.differential];
    shift(d.outputA, delta, depth + 1);
    shift(d.outputB, delta, depth + 1);
}

void Powertrain::give(const DriveOutput& o, float torque, int depth) {
    if (WheelController* w = o.wheel.get()) {
        // Adds rather than sets, which is why distribute() zeroes the wheels first.
        w->setDriveTorque(w->driveTorque() + torque);
        return;
    }
    if (!validIndex(o.differential) || depth > static_cast<int>(differentials.size())) return;
    Differential& d = differentials[o.differential];
    d.inputTorque = torque;
    // Every type splits alike here; locking acts later, in couple(). At split 1, 1000 N m sends 0
    // to A and 1000 to B.
    const float s = splitOf(d);
    give(d.outputA, (1.0f - s) * torque, depth + 1);
    give(d.outputB, s * torque, depth + 1);
}

float Powertrain::inputSpeed() const {
    const int root = rootDifferential();
    if (root >= 0) return speedOf(DriveOutput::toDifferential(root), 0);
    const auto live = wheels();
    if (live.empty()) return 0.0f;
    float sum = 0.0f;
    for (WheelController* w : live) sum += w->angularVelocity();
    return sum / static_cast<float>(live.size());
}

void Powertrain::distribute(float torque) {
    if (!std::isfinite(torque)) torque = 0.0f;
    const auto live = wheels();
    for (WheelController* w : live) w->setDriveTorque(0.0f);
    for (Differential& d : differentials) d.inputTorque = 0.0f;
    const int root = rootDifferential();
    if (root >= 0) {
        give(DriveOutput::toDifferential(root), torque, 0);
        return;
    }
    if (live.empty()) return;
    for (WheelController* w : live) w->setDriveTorque(torque / static_cast<float>(live.size()));
}

void Powertrain::beginStep() { transferred_.assign(differentials.size(), 0.0f); }

void Powertrain::coupleOne(int index, float dt) {
    const Differential& d = differentials[index];
    float cap = 0.0f;  // N m s it may move this step
    switch (d.type) {
    case DifferentialType::Open: return;
    case DifferentialType::Locked: cap = std::numeric_limits<float>::infinity(); break;
    case DifferentialType::LimitedSlip:
        // With 150 N m preload, factor 0.5 and 400 N m input the limit is 350 N m, or 7 N m s over
        // a 0.02 s step.
        cap = std::max(0.0f, d.preload + d.lockingFactor * std::abs(d.inputTorque)) * dt;
        if (!std::isfinite(cap)) cap = 0.0f;
        break;
    }
    const float ia = inertiaOf(d.outputA, 1);
    const float ib = inertiaOf(d.outputB, 1);
    // An output without live wheels has no inertia to push against, and the divisions below need
    // both above zero.
    if (ia <= 0.0f || ib <= 0.0f) return;
    // The angular impulse that brings both outputs to one speed, keeping their total momentum.
    const float wanted = (speedOf(d.outputA, 1) - speedOf(d.outputB, 1)) * ia * ib / (ia + ib);
    float& moved = transferred_[index];
    // The clamp is on the total since beginStep(), not on this pass, so repeated passes cannot
    // exceed the cap and a later one can hand some back. With a cap of 7 and 5 already moved, a
    // further 4 is cut to 2.
    const float next = std::clamp(moved + wanted, -cap, cap);
    const float applied = next - moved;
    moved = next;
    // With inertia 1 each and speeds 30 and 10, 10 N m s is wanted; if the cap allows it, both end
    // at 20.
    shift(d.outputA, -applied / ia, 1);
    shift(d.outputB, applied / ib, 1);
}

void Powertrain::couple(float dt) {
    // Covers a list resized since beginStep(), as coupleOne() indexes transferred_ by
    // differential.
    if (transferred_.size() != differentials.size()) beginStep();
    // Axles before the centre: moving a whole axle keeps its own wheels' difference.
    const int root = rootDifferential();
    for (int i = 0; i < static_cast<int>(differentials.size()); ++i) {
        if (i != root) coupleOne(i, dt);
    }
    if (root >= 0) coupleOne(root, dt);
}

}  // namespace pkg::vehicle
