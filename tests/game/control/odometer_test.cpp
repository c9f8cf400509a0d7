/*
 * Checks that distance travelled is added up in kilometres and kept in Prefs, one stored total per
 * kind of traveller. Most tests put a counter component on a moving body and let physics steps
 * run, while the bad-value tests call Odometer::add and Odometer::load directly. A counter reads
 * the stored total when it wakes, so a test that needs a starting value must write it before
 * creating the counter. The total lives under a key and not in the component, which lets it
 * survive switching off and be shared by several counters.
 */
#include "game/control/odometer.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "game/control/horse_custom_script.h"
#include "game/control/player_script.h"
#include "game/control/v_car_enter_exit.h"
#include "tests/engine/support/engine_fixture.h"

#include <cmath>
#include <limits>

using engine::GameObject;
using engine::RigidBody;

namespace {

class OdometerTest : public enginetest::EngineTest {
protected:
    // A gravity-free body with `Counter` on it, so a set velocity holds step after step.
    template <class Counter>
    Counter& mover(const char* name, glm::vec3 at = glm::vec3(0.0f)) {
        // Built without a BuildScope, so the counter wakes as soon as it is added; the collider
        // and body are therefore put on the object first.
        GameObject& go = GameObject::create(name);
        go.transform().setPosition(at);
        go.addComponent<engine::BoxCollider>();
        RigidBody& body = go.addComponent<RigidBody>();
        body.useGravity = false;
        return go.addComponent<Counter>();
    }

    static void drive(engine::Component& on, glm::vec3 velocity) {
        on.getComponent<RigidBody>()->setVelocity(velocity);
    }

    // Whole physics steps of 0.02 s: one per frame.
    void physicsSteps(int count) {
        for (int i = 0; i < count; ++i) step(0.02f);
    }
};

TEST_F(OdometerTest, ASteadyTenMetresPerSecondForTwoSecondsIsTwentyMetres) {
    Player_Script& car = mover<Player_Script>("Jeep");
    drive(car, {6.0f, 0.0f, 8.0f});  // 10 m/s, not along one axis
    physicsSteps(100);
    // 100 steps of 0.02 s make 2 s, and 2 s at 10 m/s is 20 m, stored as 0.02 km.
    EXPECT_NEAR(Prefs::getFloat("JeepCoveredDistance"), 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(car.DistanceCoveredByJeep, Prefs::getFloat("JeepCoveredDistance"));
}

TEST_F(OdometerTest, PausedTimeRunsNoPhysicsStepAndAddsNothing) {
    Player_Script& car = mover<Player_Script>("Jeep");
    drive(car, {10.0f, 0.0f, 0.0f});
    physicsSteps(10);
    const float before = Prefs::getFloat("JeepCoveredDistance");
    // Guards the comparison below: if nothing had been counted at all, an unchanged total would
    // prove nothing.
    ASSERT_GT(before, 0.0f);
    Time::setTimeScale(0.0f);
    physicsSteps(100);
    EXPECT_EQ(Prefs::getFloat("JeepCoveredDistance"), before);
}

TEST_F(OdometerTest, ALargeStoredTotalStillGrowsByEachStep) {
    // At 5000 km a float is 0.5 m coarse: summed in float, 0.2 m steps would round away.
    Prefs::setFloat("JeepCoveredDistance", 5000.0f);
    Player_Script& car = mover<Player_Script>("Jeep");
    EXPECT_EQ(car.DistanceCoveredByJeep, 5000.0f);
    drive(car, {10.0f, 0.0f, 0.0f});
    physicsSteps(100);
    // Neighbouring floats near 5000 lie about 0.0005 apart, so the stored value can only be that
    // close to 5000.02; the tolerance is slightly wider than one such gap.
    EXPECT_NEAR(Prefs::getFloat("JeepCoveredDistance"), 5000.02, 0.0006);
}

TEST_F(OdometerTest, NonFiniteStepsAreSkippedAndTheTotalStaysUsable) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Prefs::setFloat("HorseCoveredDistance", 1.5f);
    const struct {
        float speed, step;
        const char* what;
    } rows[] = {
        {nan, 0.02f, "NaN speed"},
        {inf, 0.02f, "infinite speed"},
        {inf, 0.0f, "infinite speed over a zero step (NaN distance)"},
        {10.0f, inf, "infinite step"},
    };
    for (const auto& row : rows) {
        // The call must return the old total as well as leave it in Prefs, so a caller showing the
        // result never displays NaN.
        EXPECT_EQ(Odometer::add(Odometer::HorseKey, row.speed, row.step), 1.5f) << row.what;
        EXPECT_EQ(Prefs::getFloat("HorseCoveredDistance"), 1.5f) << row.what;
    }
    // A normal step after the bad ones adds 0.2 m, or 0.0002 km, so none of them left a trace in
    // the running sum.
    EXPECT_NEAR(Odometer::add(Odometer::HorseKey, 10.0f, 0.02f), 1.5002f, 1e-6f);
}

TEST_F(OdometerTest, ADamagedStoredTotalCountsFromZeroWithOneLogLine) {
    Prefs::setFloat("CharCoveredDistance", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Odometer::load(Odometer::CharKey), 0.0f);
    // The second load gives zero again but must not log again, so reading a damaged value
    // repeatedly does not flood the log.
    EXPECT_EQ(Odometer::load(Odometer::CharKey), 0.0f);
    EXPECT_EQ(log().count(engine::LogLevel::Error, "CharCoveredDistance"), 1u);
    EXPECT_NEAR(Odometer::add(Odometer::CharKey, 5.0f, 0.02f), 0.0001f, 1e-7f);
}

TEST_F(OdometerTest, AHorseSwitchedOffAndOnResumesFromTheStoredTotal) {
    HorseCustomScript& horse = mover<HorseCustomScript>("Horse");
    drive(horse, {5.0f, 0.0f, 0.0f});
    physicsSteps(50);  // 5 m
    horse.gameObject().setActive(false);
    // These steps run while the horse is off and must add nothing: the total stays at the 5 m from
    // before.
    physicsSteps(10);
    EXPECT_NEAR(Prefs::getFloat("HorseCoveredDistance"), 0.005f, 1e-6f);

    horse.gameObject().setActive(true);
    // Checked before any further step, so the field was filled by switching on and not by
    // counting.
    EXPECT_NEAR(horse.DistanceCoveredByHorse, 0.005f, 1e-6f);
    drive(horse, {5.0f, 0.0f, 0.0f});  // a body switched on again starts at rest
    physicsSteps(50);
    EXPECT_NEAR(Prefs::getFloat("HorseCoveredDistance"), 0.010f, 1e-6f);
}

TEST_F(OdometerTest, TwoCountersOnOneKeyAddIntoOneTotal) {
    // The player's horse and a mission horse ride at once: both distances count.
    HorseCustomScript& first = mover<HorseCustomScript>("Horse");
    // Starts 50 m away and covers only 5 m in the second that follows, so the two bodies never
    // touch and keep their speeds.
    HorseCustomScript& second = mover<HorseCustomScript>("MissionHorse", {0.0f, 0.0f, -50.0f});
    drive(first, {10.0f, 0.0f, 0.0f});
    drive(second, {0.0f, 0.0f, 5.0f});
    physicsSteps(50);
    // 10 m and 5 m make 15 m. If each counter wrote back its own private sum, one of the distances
    // would be lost.
    EXPECT_NEAR(Prefs::getFloat("HorseCoveredDistance"), 0.015f, 1e-6f);
    EXPECT_EQ(Prefs::getFloat("JeepCoveredDistance"), 0.0f);
}

TEST_F(OdometerTest, TheCharacterCountsUnderItsOwnKey) {
    VCarEnterExit& walker = mover<VCarEnterExit>("Character");
    drive(walker, {0.0f, 0.0f, 2.0f});
    physicsSteps(100);
    EXPECT_NEAR(Prefs::getFloat("CharCoveredDistance"), 0.004f, 1e-6f);
    EXPECT_FLOAT_EQ(walker.DistanceCoveredByChar, Prefs::getFloat("CharCoveredDistance"));
}

}  // namespace
