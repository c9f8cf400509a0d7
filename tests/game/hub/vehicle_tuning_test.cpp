/*
 * Stores float preferences, builds the hub with a chosen car and reads back what reached its
 * wheels, engine, steering and nitrous. A key is the created car's object name plus a suffix, such
 * as "Jeep(Clone)Camber", and is written before the build so that the build finds it. Camber and
 * spring length have defaults of their own when no key exists; the other values then stay as the
 * template has them. The spring rows run twice, through the stored key and through the setter, and
 * one test calls the loaders by hand on a car made without a hub.
 */
#include "game/hub/vehicle_tuning.h"

#include "tests/game/hub/hub_fixture.h"

#include <limits>

namespace hubtest {
namespace {

// Table rows print as their names in failure messages.
template <class Row>
    requires requires(const Row& r) { r.name; }
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the row types; the constraint keeps it away from types without a `name`.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

using pkg::vehicle::WheelController;

class TuningTest : public HubTest {
protected:
    // The hub's car once story mission 2 (no horse) is built with car `carNumber`.
    GameManager& buildWithCar(int carNumber = 0) {
        // Mission and car number have to be in place before makeHub. MissionIndex counts from
        // zero, so 1 is mission 2.
        PrefManager::MissionIndex = 1;
        Prefs::setInt(PrefManager::PlayerCarNumber, carNumber);
        GameManager& hub = makeHub();
        settle();
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(hub.vehicle);
        return hub;
    }
    static std::vector<WheelController*> wheelsOf(const GameObject& car) {
        return car.getComponentsInChildren<WheelController>(true);
    }
};

// A missing key means two different things: camber and spring are overwritten with 0 and 0.4214 on
// the wheels, while power, rev limiter, steering and nitrous keep the figures of kCars[0].
TEST_F(TuningTest, WithoutStoredKeysCamberAndSpringGetTheirDefaultsAndTheRestKeepsTheTemplate) {
    GameManager& hub = buildWithCar();
    const CarStats& jeep = kCars[0];
    const auto wheels = wheelsOf(*hub._selectedCar);
    // Without this count an empty wheel list would let the loop below pass with nothing checked.
    ASSERT_EQ(wheels.size(), 4u);
    for (const WheelController* wheel : wheels) {
        EXPECT_FLOAT_EQ(wheel->camber, 0.0f) << wheel->gameObject().name;
        EXPECT_FLOAT_EQ(wheel->maxSpringLength, 0.4214f) << wheel->gameObject().name;
    }
    EXPECT_FLOAT_EQ(hub.vehicle->engine.maxPower, jeep.power);
    EXPECT_FLOAT_EQ(hub.vehicle->engine.revLimiter, jeep.revLimiter);
    EXPECT_FLOAT_EQ(hub.vehicle->steering.maxSteerAngle, jeep.steerAngle);
    EXPECT_FLOAT_EQ(hub._selectedCar->getComponent<pkg::vehicle::NitrousModule>()->powerCoefficient, jeep.nitrous);
    EXPECT_FLOAT_EQ(hub.Power, jeep.power);
}

TEST_F(TuningTest, StoredValuesReachEveryWheelAndTheEngine) {
    Prefs::setFloat("Jeep(Clone)Camber", -3.0f);
    Prefs::setFloat("Jeep(Clone)SuspensionsDistance", 0.55f);
    Prefs::setFloat("Jeep(Clone)torqueValue", 7100.0f);  // the rev limiter, whatever the key says
    Prefs::setFloat("Jeep(Clone)nosValue", 2.4f);
    Prefs::setFloat("Jeep(Clone)powerValue", 260.0f);
    Prefs::setFloat("Jeep(Clone)steeringValue", 42.0f);
    GameManager& hub = buildWithCar();

    for (const WheelController* wheel : wheelsOf(*hub._selectedCar)) {
        EXPECT_FLOAT_EQ(wheel->camber, -3.0f) << wheel->gameObject().name;  // front and rear alike
        EXPECT_FLOAT_EQ(wheel->maxSpringLength, 0.55f) << wheel->gameObject().name;
    }
    EXPECT_FLOAT_EQ(hub.vehicle->engine.revLimiter, 7100.0f);
    EXPECT_FLOAT_EQ(hub._selectedCar->getComponent<pkg::vehicle::NitrousModule>()->powerCoefficient, 2.4f);
    EXPECT_FLOAT_EQ(hub.vehicle->engine.maxPower, 260.0f);
    EXPECT_FLOAT_EQ(hub.vehicle->steering.maxSteerAngle, 42.0f);
    // The hub has a power figure of its own beside the engine's, and it has to follow the stored
    // value too.
    EXPECT_FLOAT_EQ(hub.Power, 260.0f);
}

// `stored` goes in through the key or the setter, `applied` is the length the wheels must have
// afterwards.
struct SpringRow {
    const char* name;
    float stored;
    float applied;
};

class TuningSpringTest : public TuningTest, public ::testing::WithParamInterface<SpringRow> {};

TEST_P(TuningSpringTest, ShortSpringsAreReplaced) {
    Prefs::setFloat("Jeep(Clone)SuspensionsDistance", GetParam().stored);
    GameManager& hub = buildWithCar();
    for (const WheelController* wheel : wheelsOf(*hub._selectedCar)) {
        // Compared exactly, because a length above the threshold has to come through unchanged.
        // EXPECT_EQ also works for the infinite row, and no row expects NaN, which would never
        // equal itself.
        EXPECT_EQ(wheel->maxSpringLength, GetParam().applied) << wheel->gameObject().name;
    }
}

// A length that is not above 0.01 becomes 0.05, so the result jumps at the threshold: 0.01 gives
// 0.05, while 0.0101 stays 0.0101.
const SpringRow kSpringRows[] = {
    // The float 0.01 widened to double is not above the double 0.01.
    SpringRow{"OneHundredth", 0.01f, 0.05f},
    SpringRow{"Zero", 0.0f, 0.05f},
    SpringRow{"Negative", -1.0f, 0.05f},
    // Just above: applied as stored, not rounded to anything.
    SpringRow{"JustAbove", 0.0101f, 0.0101f},
    SpringRow{"Long", 0.6f, 0.6f},
    // Damaged: not a number takes the floor as the rule says; an endless spring is above it and
    // kept as stored.
    SpringRow{"NaN", std::numeric_limits<float>::quiet_NaN(), 0.05f},
    SpringRow{"Infinite", std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
    SpringRow{"NegativeInfinite", -std::numeric_limits<float>::infinity(), 0.05f},
};

std::string springRowName(const ::testing::TestParamInfo<SpringRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Rows, TuningSpringTest, ::testing::ValuesIn(kSpringRows), springRowName);

// The rule itself, as the garage's spring slider and the loaders both reach it.
class TuningSpringSetterTest : public TuningSpringTest {};

// No spring key is stored here, so the build leaves the default of 0.4214 and the expected length
// can come only from the setter call.
TEST_P(TuningSpringSetterTest, TheSetterAppliesTheRule) {
    GameManager& hub = buildWithCar();
    // The name says front, but the setter changes the rear wheels as well, which the loop checks.
    tuning::SetFrontSuspensionsDistances(*hub.vehicle, GetParam().stored);
    for (const WheelController* wheel : wheelsOf(*hub._selectedCar)) {
        EXPECT_EQ(wheel->maxSpringLength, GetParam().applied) << wheel->gameObject().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TuningSpringSetterTest,
                         ::testing::ValuesIn(kSpringRows),
                         springRowName);

struct KeyRow {
    const char* name;
    int car;
    const char* key;
    bool applied;
};

class TuningKeyTest : public TuningTest, public ::testing::WithParamInterface<KeyRow> {};

// The key must be the clone's name joined directly to the suffix. Car 1 with
// "Jeep(Clone)powerValue" stored still expects kCars[1].power, since its own key would begin with
// "Truck(Clone)".
TEST_P(TuningKeyTest, KeysBeginWithTheNameOfTheCreatedCar) {
    const KeyRow& row = GetParam();
    Prefs::setFloat(row.key, 333.0f);
    GameManager& hub = buildWithCar(row.car);
    const float expected = row.applied ? 333.0f : kCars[row.car].power;
    EXPECT_FLOAT_EQ(hub.vehicle->engine.maxPower, expected);
    EXPECT_FLOAT_EQ(hub.Power, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, TuningKeyTest,
                         ::testing::Values(KeyRow{"CloneName", 0, "Jeep(Clone)powerValue", true},
                                           KeyRow{"TemplateName", 0, "JeeppowerValue", false},
                                           KeyRow{"WithASeparator", 0, "Jeep(Clone)_powerValue", false},
                                           KeyRow{"SecondCar", 1, "Truck(Clone)powerValue", true},
                                           KeyRow{"AnotherCarsKey", 1, "Jeep(Clone)powerValue", false}),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

TEST_F(TuningTest, AnInactiveWheelIsLeftAlone) {
    GameObject& car = container->Vehicles[0].instantiate();
    auto* vehicle = car.getComponent<pkg::vehicle::VehicleController>();
    // Collected while the four wheels are still on, so that index 3 stays reachable after its
    // object is switched off.
    const auto wheels = wheelsOf(car);
    ASSERT_EQ(wheels.size(), 4u);
    wheels[3]->gameObject().setActive(false);  // a wheel taken off
    Prefs::setFloat("Jeep(Clone)Camber", 4.0f);
    Prefs::setFloat("Jeep(Clone)SuspensionsDistance", 0.5f);

    tuning::LoadCamber(*vehicle);
    tuning::LoadSpring(*vehicle);

    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(wheels[i]->camber, 4.0f);
        EXPECT_FLOAT_EQ(wheels[i]->maxSpringLength, 0.5f);
    }
    // The wheel that is off still has the template's values, neither the stored 4 and 0.5 nor the
    // defaults.
    EXPECT_FLOAT_EQ(wheels[3]->camber, kWheelCamber);
    EXPECT_FLOAT_EQ(wheels[3]->maxSpringLength, kWheelSpring);
}

TEST_F(TuningTest, ACarWithoutNitrousSkipsOnlyTheNitrousValue) {
    // The template is swapped before the build, because the hub's car is created from it.
    container->Vehicles[0] = carTemplate(kCars[0], /*withNitrous=*/false);
    Prefs::setFloat("Jeep(Clone)nosValue", 2.4f);
    Prefs::setFloat("Jeep(Clone)powerValue", 260.0f);
    Prefs::setFloat("Jeep(Clone)steeringValue", 42.0f);
    GameManager& hub = buildWithCar();

    EXPECT_FLOAT_EQ(hub.vehicle->engine.maxPower, 260.0f);
    EXPECT_FLOAT_EQ(hub.vehicle->steering.maxSteerAngle, 42.0f);
    EXPECT_FLOAT_EQ(hub.Power, 260.0f);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "nitrous"), 1u);
    EXPECT_TRUE(hub.IsTimer);
}

// Both unusable values are dropped with one warning each and treated like missing keys: power
// stays at the template's figure and camber goes to 0. An infinite spring length, by contrast, is
// kept.
TEST_F(TuningTest, ADamagedStoredValueKeepsTheCarDrivable) {
    Prefs::setFloat("Jeep(Clone)powerValue", std::numeric_limits<float>::quiet_NaN());
    Prefs::setFloat("Jeep(Clone)Camber", std::numeric_limits<float>::infinity());
    GameManager& hub = buildWithCar();
    EXPECT_FLOAT_EQ(hub.vehicle->engine.maxPower, kCars[0].power);
    EXPECT_FLOAT_EQ(hub.Power, kCars[0].power);
    for (const WheelController* wheel : wheelsOf(*hub._selectedCar)) EXPECT_FLOAT_EQ(wheel->camber, 0.0f);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "powerValue"), 1u);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "Camber"), 1u);
}

}  // namespace
}  // namespace hubtest
