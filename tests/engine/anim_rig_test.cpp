/*
 * Drives a two-bone arm through a RigBuilder, a Rig and a TwoBoneIKConstraint, and checks where
 * the hand and elbow end up. The usual path is to set the target, call build() and then step(),
 * which solves the arm. Moving the target or changing weights takes effect on the next step
 * without a rebuild. With no influence left, the arm must return to its rest pose with the hand at
 * (2, 0, 0).
 */
#include "support/engine_fixture.h"

#include "engine/anim/rig.h"
#include "engine/core/game_object.h"

#include <glm/gtc/quaternion.hpp>

using engine::GameObject;
using engine::Rig;
using engine::RigBuilder;
using engine::Transform;
using engine::TwoBoneIKConstraint;
using enginetest::EngineTest;

namespace {

// A character whose right arm runs along +x from the shoulder at the origin: upper arm and
// forearm 1 m each, so the hand rests at (2, 0, 0).
class RigTest : public EngineTest {
protected:
    // The order of these members matters: they are initialised from top to bottom, and later ones
    // take earlier objects as their parent.
    GameObject& character = GameObject::create("Character");
    RigBuilder& builder = character.addComponent<RigBuilder>();
    GameObject& rigObject = GameObject::create("Rig", &character.transform());
    Rig& rig = rigObject.addComponent<Rig>();
    GameObject& arm = GameObject::create("RightHand", &rigObject.transform());
    TwoBoneIKConstraint& constraint = arm.addComponent<TwoBoneIKConstraint>();
    Transform& shoulder = GameObject::create("Shoulder", &character.transform()).transform();
    Transform& elbow = GameObject::create("Elbow", &shoulder).transform();
    Transform& hand = GameObject::create("Hand", &elbow).transform();
    // Created without a parent, so it stays outside the character's hierarchy and its position is
    // a world position.
    Transform& target = GameObject::create("IkTargetRight").transform();

    void SetUp() override {
        elbow.setLocalPosition({1, 0, 0});
        hand.setLocalPosition({1, 0, 0});
        constraint.setRoot(&shoulder);
        constraint.setMid(&elbow);
        constraint.setTip(&hand);
        constraint.setTarget(&target);
        // Keeps the hand's rotation out of the position tests; the rotation test turns it back on.
        constraint.targetRotationWeight = 0.0f;
        // About 1.41 m from the shoulder, within the 2 m reach, so the arm has to bend to get
        // there.
        target.setPosition({1, 1, 0});
    }

    static void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
        EXPECT_NEAR(glm::length(a - b), 0.0f, tolerance) << a.x << "," << a.y << "," << a.z;
    }
};

TEST_F(RigTest, TheHandReachesAReachableTargetAndFollowsIt) {
    ASSERT_TRUE(builder.build());
    step();
    expectNear(hand.position(), {1, 1, 0});
    // Bones keep their lengths.
    EXPECT_NEAR(glm::length(elbow.position() - shoulder.position()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hand.position() - elbow.position()), 1.0f, 1e-4f);

    target.setPosition({0.5f, -0.5f, 1.0f});  // moved: no rebuild needed
    step();
    expectNear(hand.position(), {0.5f, -0.5f, 1.0f});
}

TEST_F(RigTest, AnOutOfReachTargetStretchesTheArmTowardsIt) {
    target.setPosition({0, 10, 0});
    builder.build();
    step();
    // The arm is 2 m long, so it ends straight along +y at (0, 2, 0), well short of the target.
    // The tolerance is wider than in the other tests.
    expectNear(hand.position(), {0, 2, 0}, 1e-2f);
}

TEST_F(RigTest, TheElbowBendsTowardsTheHint) {
    auto& hint = GameObject::create("Knee").transform();
    constraint.setHint(&hint);
    builder.build();
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        hint.setPosition({1, 0, side * 3});
        step();
        expectNear(hand.position(), {1, 1, 0});
        // Shoulder and hand are fixed, so the elbow can only swing on a circle of radius 0.71
        // about (0.5, 0.5, 0). Towards the hint at z = 3 it reaches z of about 0.69. Multiplying
        // by side lets one check serve both directions.
        EXPECT_GT(elbow.position().z * side, 0.5f);
    }
}

TEST_F(RigTest, OffOrWeightlessTheArmReturnsToRest) {
    builder.build();
    step();
    expectNear(hand.position(), {1, 1, 0});

    rig.setWeight(0.0f);
    step();
    expectNear(hand.position(), {2, 0, 0});

    rig.setWeight(1.0f);
    rig.setEnabled(false);  // the rig switched off
    step();
    expectNear(hand.position(), {2, 0, 0});

    rig.setEnabled(true);
    step();
    expectNear(hand.position(), {1, 1, 0});

    builder.clear();
    // Checked before the next step: clear() itself puts the bones back.
    expectNear(hand.position(), {2, 0, 0});
    step();
    expectNear(hand.position(), {2, 0, 0});  // not built: nothing drives it
}

TEST_F(RigTest, RebuildingKeepsTheTrueRestPose) {
    builder.build();
    step();
    builder.build();  // while the arm is bent: the rest pose must not become the bent one
    // With no weight the arm shows the stored rest pose. Had the second build stored the bent arm,
    // the hand would stay at (1, 1, 0).
    constraint.setWeight(0.0f);
    step();
    expectNear(hand.position(), {2, 0, 0});
}

TEST_F(RigTest, TheHandTakesTheTargetRotation) {
    constraint.targetRotationWeight = 1.0f;
    const glm::quat turned = glm::angleAxis(glm::radians(70.0f), glm::normalize(glm::vec3(1, 2, 0)));
    target.setRotation(turned);
    builder.build();
    step();
    // A quaternion and its negation describe the same rotation, so the sign of the dot product is
    // dropped; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(hand.rotation(), turned)), 1.0f, 1e-4f);
}

TEST_F(RigTest, ABrokenChainIsReportedAndNotBuilt) {
    // The target is not a descendant of the shoulder, so build() refuses the chain with one
    // warning and the arm is left at rest.
    constraint.setMid(&target);  // not between shoulder and hand
    EXPECT_FALSE(builder.build());
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "must lie below"), 1u);
    step();
    expectNear(hand.position(), {2, 0, 0});
}

}  // namespace
