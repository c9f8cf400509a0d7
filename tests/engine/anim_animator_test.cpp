/*
 * Checks how an Animator looks up layers and parameters, returns to its defaults and runs its IK
 * pass within a frame. The fixture attaches one Animator to a new object and feeds it from
 * characterController, so the expected defaults come from that table. Asking for an unknown name
 * or index is expected to give a neutral value and one logged warning, not a failure. For the IK
 * pass, IKListener writes its callbacks to a journal, which is compared after step() has run a
 * frame.
 */
#include "support/engine_fixture.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

#include <limits>

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AvatarIKGoal;
using engine::GameObject;
using enginetest::EngineTest;
using Journal = std::vector<std::string>;

namespace {

// The last value of a layer switches its IK pass: layers 0 and 2 get the hook, layer 1 does not.
// GetInCar states no type or default, and the tests read it as a bool that starts false.
std::shared_ptr<const AnimatorController> characterController() {
    return std::make_shared<const AnimatorController>(AnimatorController{
        "Character",
        {{"GetInCar"}, {"Talking", AnimatorParameterType::Bool, 1.0f}, {"Speed", AnimatorParameterType::Float, 0.5f}},
        {{"Base Layer", 1.0f, true}, {"EnterExitVehicle", 0.0f, false}, {"CharacterTalking", 0.25f, true}},
    });
}

class AnimatorTest : public EngineTest {
protected:
    Animator& animator = GameObject::create("Character").addComponent<Animator>(characterController());
};

TEST_F(AnimatorTest, LayersByNameAndTheirWeights) {
    EXPECT_EQ(animator.getLayerIndex("EnterExitVehicle"), 1);
    EXPECT_EQ(animator.getLayerIndex("CharacterTalking"), 2);
    EXPECT_EQ(animator.getLayerIndex("Missing"), -1);
    EXPECT_EQ(animator.getLayerIndex("enterexitvehicle"), -1);  // exact names
    EXPECT_FLOAT_EQ(animator.getLayerWeight(2), 0.25f);

    animator.setLayerWeight(1, 1.0f);
    EXPECT_FLOAT_EQ(animator.getLayerWeight(1), 1.0f);
    // NaN is ignored, so the weight stays at the 1 set just before. Numbers out of range are
    // clamped to 0..1 instead: 4 becomes 1 and -1 becomes 0.
    animator.setLayerWeight(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(animator.getLayerWeight(1), 1.0f);
    animator.setLayerWeight(1, 4.0f);
    EXPECT_FLOAT_EQ(animator.getLayerWeight(1), 1.0f);
    animator.setLayerWeight(1, -1.0f);
    EXPECT_FLOAT_EQ(animator.getLayerWeight(1), 0.0f);

    // A missing layer's index (-1) used as is: ignored, reported once.
    animator.setLayerWeight(-1, 1.0f);
    animator.setLayerWeight(-1, 1.0f);
    EXPECT_FLOAT_EQ(animator.getLayerWeight(-1), 0.0f);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "no layer -1"), 1u);
}

TEST_F(AnimatorTest, ControllerWithoutLayersHasABaseLayer) {
    auto& bare = GameObject::create("Door").addComponent<Animator>(
        std::make_shared<const AnimatorController>(AnimatorController{"Door", {{"OpenDoor"}}, {}}));
    // An empty layer list still yields one layer, named "Base Layer", with weight 1.
    EXPECT_EQ(bare.layerCount(), 1);
    EXPECT_EQ(bare.getLayerIndex("Base Layer"), 0);
    EXPECT_FLOAT_EQ(bare.getLayerWeight(0), 1.0f);
    // With no controller at all there is not even the implied base layer, and parameter reads fall
    // back to false.
    auto& none = GameObject::create("Empty").addComponent<Animator>();
    EXPECT_EQ(none.getLayerIndex("Base Layer"), -1);
    EXPECT_FALSE(none.getBool("OpenDoor"));
}

TEST_F(AnimatorTest, BoolParametersAndUnknownNames) {
    EXPECT_FALSE(animator.getBool("GetInCar"));
    EXPECT_TRUE(animator.getBool("Talking"));  // declared default
    animator.setBool("GetInCar", true);
    animator.setBool("Talking", false);
    EXPECT_TRUE(animator.getBool("GetInCar"));
    EXPECT_FALSE(animator.getBool("Talking"));

    animator.setBool("OpenDoor", true);  // not this controller's
    // The set and both reads miss the same name, yet the log holds one warning, so a lookup
    // repeated every frame does not flood it.
    EXPECT_FALSE(animator.getBool("OpenDoor"));
    EXPECT_FALSE(animator.getBool("OpenDoor"));
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "no parameter 'OpenDoor'"), 1u);

    // The type must match: the stored 0.5 is not converted to true, and the failed read leaves the
    // float as it was.
    EXPECT_FALSE(animator.getBool("Speed"));  // a float is not a bool
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "'Speed' is a float"), 1u);
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 0.5f);
}

TEST_F(AnimatorTest, RebindAndSwitchingOffGoBackToTheDefaults) {
    // Moves one value of each kind (bool, float, layer weight, IK weight) off its default, so a
    // reset that skips one kind fails in expectDefaults.
    auto dirty = [&] {
        animator.setBool("GetInCar", true);
        animator.setFloat("Speed", 3.0f);
        animator.setLayerWeight(1, 1.0f);
        animator.setIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    };
    // The numbers repeat those in characterController: Speed 0.5, layer 1 at weight 0, Talking
    // true. Change both together.
    auto expectDefaults = [&] {
        EXPECT_FALSE(animator.getBool("GetInCar"));
        EXPECT_TRUE(animator.getBool("Talking"));
        EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 0.5f);
        EXPECT_FLOAT_EQ(animator.getLayerWeight(1), 0.0f);
        EXPECT_FLOAT_EQ(animator.getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    };
    dirty();
    animator.rebind();
    expectDefaults();

    dirty();
    animator.setEnabled(false);
    animator.setEnabled(true);
    expectDefaults();

    // With this flag the values written by dirty() outlive a switch-off, here made through the
    // game object instead of the component.
    animator.keepStateOnDisable = true;
    dirty();
    animator.gameObject().setActive(false);
    animator.gameObject().setActive(true);
    EXPECT_TRUE(animator.getBool("GetInCar"));
}

// Notes update, each IK call and lateUpdate, to show where the IK pass sits in a frame.
class IKListener : public engine::Behaviour {
public:
    explicit IKListener(Journal& j) : journal(j) {}
    Journal& journal;
    void update() override { journal.push_back("update"); }
    void onAnimatorIK(int layer) override {
        journal.push_back("ik:" + std::to_string(layer));
        // The Animator is looked up on the listener's own object. The bystander below has none, so
        // the hook must not reach it. Writing a weight from inside the hook has to work while the
        // pass is running.
        Animator* a = getComponent<Animator>();
        a->setIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
    }
    void lateUpdate() override { journal.push_back("lateUpdate"); }
};

TEST_F(AnimatorTest, IKPassCallsTheHookPerIKLayerAfterUpdate) {
    Journal j;
    auto& listener = animator.gameObject().addComponent<IKListener>(j);
    Journal other;
    GameObject::create("Bystander").addComponent<IKListener>(other);  // not on the animator's object
    step();
    // Layer 1 is missing because its IK flag is false. The calls fall between update and
    // lateUpdate, so targets moved in update are seen in the same frame.
    EXPECT_EQ(j, (Journal{"update", "ik:0", "ik:2", "lateUpdate"}));
    EXPECT_EQ(other, (Journal{"update", "lateUpdate"}));

    j.clear();
    Time::setTimeScale(0.0f);  // paused: the pass still runs every frame
    step();
    EXPECT_EQ(j, (Journal{"update", "ik:0", "ik:2", "lateUpdate"}));

    j.clear();
    // Switching the Animator off stops the hook but not the listener's own callbacks.
    animator.setEnabled(false);
    step();
    EXPECT_EQ(j, (Journal{"update", "lateUpdate"}));

    j.clear();
    animator.setEnabled(true);
    // Now the reverse: the Animator is on again, but a disabled listener gets neither the hook nor
    // its frame callbacks.
    listener.setEnabled(false);
    step();
    EXPECT_TRUE(j.empty());
}

TEST_F(AnimatorTest, IKGoalsKeepWhatWasSetWithWeightsClamped) {
    animator.setIKPosition(AvatarIKGoal::LeftFoot, {1, 2, 3});
    animator.setIKPositionWeight(AvatarIKGoal::LeftFoot, 2.0f);
    animator.setIKRotationWeight(AvatarIKGoal::LeftFoot, -1.0f);
    animator.setIKHintPosition(engine::AvatarIKHint::RightKnee, {0, 1, 0});
    animator.setIKHintPositionWeight(engine::AvatarIKHint::RightKnee, 0.5f);
    EXPECT_EQ(animator.getIKPosition(AvatarIKGoal::LeftFoot), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(animator.getIKPositionWeight(AvatarIKGoal::LeftFoot), 1.0f);
    EXPECT_FLOAT_EQ(animator.getIKRotationWeight(AvatarIKGoal::LeftFoot), 0.0f);
    EXPECT_EQ(animator.getIKHintPosition(engine::AvatarIKHint::RightKnee), glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(animator.getIKHintPositionWeight(engine::AvatarIKHint::RightKnee), 0.5f);
    // A goal that was never set reads as the zero vector, and writing LeftFoot has not spilled
    // over into it.
    EXPECT_EQ(animator.getIKPosition(AvatarIKGoal::RightHand), glm::vec3(0));
}

}  // namespace
