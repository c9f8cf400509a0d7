#include "tests/packages/vehicle_test_support.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using pkg::vehicle::Trailer;
using pkg::vehicle::TrailerHitch;
using vehicletest::VehicleTest;

// A car at the origin facing +z with its hitch 2.2 m behind, and a trailer whose coupling
// point sits right at the hitch.
class VehicleTrailerTest : public VehicleTest {
protected:
    VehicleController* v = nullptr;
    TrailerHitch* h = nullptr;
    Trailer* t = nullptr;
    int attached = 0;
    int detached = 0;

    void SetUp() override {
        flatGround();
        v = &car();
        h = &hitch(*v);
        t = &trailer({0.0f, 0.8f, -4.2f});
        h->onAttach.add([this] { ++attached; });
        h->onDetach.add([this] { ++detached; });
        stepFor(1.0f);
    }

    float gap() const { return glm::distance(h->worldPoint(), t->worldCouplingPoint()); }
};

TEST_F(VehicleTrailerTest, HitchedTrailerFollowsTheCarThroughATurn) {
    ASSERT_TRUE(h->attachTrailer());
    EXPECT_EQ(h->attachedTrailer(), t);
    EXPECT_TRUE(t->isHitched());
    EXPECT_EQ(attached, 1);
    const glm::vec3 start = t->transform().position();
    drive(*v, 0.6f, 0.0f, 0.0f, 2.5f);
    EXPECT_LT(gap(), 0.25f);
    drive(*v, 0.3f, 0.0f, 0.4f, 3.0f);  // and round a bend
    EXPECT_LT(gap(), 0.25f);
    EXPECT_GT(glm::distance(t->transform().position(), start), 10.0f);
    EXPECT_GT(t->transform().position().x, 0.5f) << "it turned right behind the car";
    EXPECT_NEAR(t->transform().up().y, 1.0f, 0.05f);
}

TEST_F(VehicleTrailerTest, ATowedCarRollsWithoutItsParkingBrake) {
    // A second car with its coupling point at the hitch, parked behind the first.
    t->transform().setPosition({10.0f, 0.8f, -4.2f});
    VehicleController& towed = car(vehicletest::CarSpec::named("Towed", {0.0f, 0.8f, -4.4f}));
    auto& coupling = towed.gameObject().addComponent<Trailer>();
    coupling.couplingPoint = {0.0f, 0.0f, 2.2f};
    stepFor(2.0f);
    ASSERT_TRUE(towed.isParked());
    ASSERT_TRUE(h->attachTrailer(coupling));
    const glm::vec3 start = towed.transform().position();
    drive(*v, 0.6f, 0.0f, 0.0f, 4.0f);
    EXPECT_FALSE(towed.isParked());
    EXPECT_GT(glm::distance(towed.transform().position(), start), 10.0f);
    EXPECT_LT(glm::distance(h->worldPoint(), coupling.worldCouplingPoint()), 0.3f);
}

TEST_F(VehicleTrailerTest, DetachedTrailerStaysWhereItWasLeft) {
    ASSERT_TRUE(h->attachTrailer());
    drive(*v, 0.5f, 0.0f, 0.0f, 2.0f);
    h->detachTrailer();
    EXPECT_FALSE(h->isAttached());
    EXPECT_FALSE(t->isHitched());
    EXPECT_EQ(detached, 1);
    drive(*v, 0.0f, 0.0f, 0.0f, 2.0f);  // it rolls to a stop on its parking brake
    const glm::vec3 parked = t->transform().position();
    drive(*v, 1.0f, 0.0f, 0.0f, 3.0f);
    EXPECT_GT(gap(), 10.0f);
    EXPECT_LT(glm::distance(t->transform().position(), parked), 0.2f);
}

TEST_F(VehicleTrailerTest, DestroyedTrailerIsDroppedAndTheCarDrivesOn) {
    ASSERT_TRUE(h->attachTrailer());
    drive(*v, 0.5f, 0.0f, 0.0f, 1.0f);
    GameObject::destroy(&t->gameObject());
    stepFor(0.5f);
    EXPECT_FALSE(h->isAttached());
    EXPECT_EQ(h->attachedTrailer(), nullptr);
    EXPECT_EQ(detached, 1);
    h->detachTrailer();  // nothing left to let go
    EXPECT_EQ(detached, 1);
    const float z = v->transform().position().z;
    drive(*v, 0.5f, 0.0f, 0.0f, 1.0f);
    EXPECT_GT(v->transform().position().z, z + 1.0f);
}

TEST_F(VehicleTrailerTest, ManualAttachTakesTheTrailerInReachOrTheOneItNames) {
    // Move the trailer out of reach: nothing to attach.
    t->transform().setPosition({0.0f, 0.8f, -15.0f});
    stepFor(0.5f);
    EXPECT_FALSE(h->attachTrailer());
    EXPECT_EQ(attached, 0);
    // Named explicitly, it is attached however far (and drawn in by the joint).
    h->trailer = engine::Ref<Trailer>(t);
    EXPECT_TRUE(h->attachTrailer());
    EXPECT_TRUE(h->isAttached());
    stepFor(8.0f);
    EXPECT_LT(gap(), 0.3f);
}

}  // namespace
