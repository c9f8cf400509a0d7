#include "tests/packages/vehicle_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GameObject;
using pkg::vehicle::WheelController;
using vehicletest::CarSpec;
using vehicletest::VehicleTest;

class VehicleSuspensionTest : public VehicleTest {
protected:
    void SetUp() override { flatGround(); }
};

TEST_F(VehicleSuspensionTest, LongerSpringRaisesTheBodyByTheSameAmount) {
    // Shortest first, up to the template default and the longest slider value.
    const float lengths[] = {0.3f, 0.4214f, 0.6f};
    std::vector<float> heights;
    for (float length : lengths) {
        CarSpec spec;
        spec.name = "Car" + std::to_string(heights.size());
        spec.position.x = 5.0f * static_cast<float>(heights.size());
        spec.springLength = length;
        auto& v = car(spec);
        stepFor(3.0f);
        EXPECT_LT(v.speed(), 0.05f);
        heights.push_back(v.transform().position().y);
    }
    for (std::size_t i = 1; i < heights.size(); ++i) {
        SCOPED_TRACE(lengths[i]);
        // The springs carry the same weight with the same stiffness, so they squeeze as much.
        EXPECT_NEAR(heights[i] - heights[0], lengths[i] - lengths[0], 0.01f);
    }
}

TEST_F(VehicleSuspensionTest, SpringTooShortForTheWeightLeavesTheCarOnItsTyres) {
    // 0.05 m is what the tuning falls back to; the springs bottom out and the tyres take the rest.
    CarSpec spec;
    spec.springLength = 0.05f;
    auto& v = car(spec);
    stepFor(3.0f);
    EXPECT_LT(v.speed(), 0.05f);
    EXPECT_NEAR(v.transform().position().y, 0.35f, 0.02f);
    EXPECT_NEAR(v.transform().up().y, 1.0f, 1e-3f);
}

TEST_F(VehicleSuspensionTest, ChangingTheSpringOfAStandingCarLiftsIt) {
    auto& v = car();
    stepFor(2.0f);
    const float before = v.transform().position().y;
    for (WheelController* w : v.wheels()) w->maxSpringLength = 0.6f;
    stepFor(2.0f);
    EXPECT_NEAR(v.transform().position().y - before, 0.6f - 0.4214f, 0.01f);
    EXPECT_LT(v.speed(), 0.05f);
}

TEST_F(VehicleSuspensionTest, WheelsOffTheGroundHangAtFullLengthAndCarryNothing) {
    CarSpec spec;
    spec.position.y = 5.0f;
    auto& v = car(spec);
    step(0.02f);
    EXPECT_FALSE(v.isGrounded());
    for (WheelController* w : v.wheels()) {
        EXPECT_FALSE(w->isGrounded());
        EXPECT_FLOAT_EQ(w->springLength(), w->maxSpringLength);
        EXPECT_FLOAT_EQ(w->load(), 0.0f);
    }
    stepFor(3.0f);  // the drop: it lands on its wheels and settles
    EXPECT_TRUE(v.isGrounded());
    EXPECT_NEAR(v.transform().up().y, 1.0f, 1e-3f);
    EXPECT_LT(v.speed(), 0.05f);
}

struct LowStartCase {
    const char* what;
    float height;   // m of the car's origin above the ground; it rests at about 0.67
    float overshoot;  // m it may rise above its rest height on the way
};

const LowStartCase kLowStarts[] = {
    // The tyre's bump stop is stiff; undamped it throws this car a third of a metre up and it
    // still bounces a second later.
    {"mounts just inside the tyres", 0.25f, 0.2f},
    {"springs pressed flat", 0.35f, 0.08f},
};

TEST_F(VehicleSuspensionTest, ACarStartedLowRisesOntoItsSpringsAndRestsWithinASecond) {
    for (const LowStartCase& c : kLowStarts) {
        SCOPED_TRACE(c.what);
        CarSpec spec;
        spec.name = c.what;
        spec.position.y = c.height;
        auto& v = car(spec);
        float highest = c.height;
        for (int i = 0; i < 50; ++i) {
            step(0.02f);
            highest = std::max(highest, v.transform().position().y);
        }
        const float rest = 0.35f + 0.4214f - 1500.0f * 9.81f / 4.0f / 35000.0f;
        EXPECT_LT(highest, rest + c.overshoot) << "it jumped";
        EXPECT_LT(v.speed(), 0.05f) << "still moving after a second";
        EXPECT_NEAR(v.transform().position().y, rest, 0.01f);
        GameObject::destroy(&v.gameObject());
        stepFor(0.1f);
    }
}

}  // namespace
