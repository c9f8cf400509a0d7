#include "physics_test_support.h"

using namespace physicstest;
using Lines = std::vector<std::string>;

namespace {

class PhysicsContactsTest : public PhysicsTest {
protected:
    void SetUp() override { physics().setGravity(glm::vec3(0.0f)); }

    // A body sliding along +x at `speed`, tagged "Player", with its own contact log.
    GameObject& car(const std::string& name, glm::vec3 position, float speed = 5.0f) {
        GameObject& go = box(name, position, {1.0f, 0.5f, 1.0f});
        go.tag = "Player";
        go.addComponent<RigidBody>().setVelocity({speed, 0.0f, 0.0f});
        go.addComponent<ContactLog>(journal, name);
        return go;
    }
};

TEST_F(PhysicsContactsTest, TriggerEnterAndExitOncePerColliderPairWithTags) {
    GameObject& zone = trigger("Zone", {0, 0, 0}, {2, 2, 2});
    zone.tag = "Checkpoint";
    zone.addComponent<ContactLog>(journal, "zone");
    GameObject& body = car("Car", {-4, 0, 0});
    // A second collider of the same body, on a child ahead of it: its calls also reach the body.
    GameObject& bumper = box("Bumper", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, &body.transform());
    bumper.tag = "Front";
    bumper.addComponent<ContactLog>(journal, "bumper");

    stepFor(3.0f);  // through the zone and out

    // A box in a box touches at up to four points each step: still one call per pair.
    EXPECT_EQ(lines("Enter"), (Lines{"zone:triggerEnter:Bumper/Front", "bumper:triggerEnter:Zone/Checkpoint",
                                     "Car:triggerEnter:Zone/Checkpoint", "zone:triggerEnter:Car/Player",
                                     "Car:triggerEnter:Zone/Checkpoint"}));
    EXPECT_EQ(lines("Exit"), (Lines{"zone:triggerExit:Bumper/Front", "bumper:triggerExit:Zone/Checkpoint",
                                    "Car:triggerExit:Zone/Checkpoint", "zone:triggerExit:Car/Player",
                                    "Car:triggerExit:Zone/Checkpoint"}));
    // Stays: one per pair per step while inside; the body's object hears both of its pairs.
    EXPECT_EQ(countOf("Car:triggerStay:Zone"), countOf("zone:triggerStay:Car") + countOf("bumper:triggerStay"));
    EXPECT_EQ(countOf("zone:triggerStay:Bumper"), countOf("bumper:triggerStay"));
    EXPECT_GT(countOf("zone:triggerStay:Car"), 20u);  // 3 m of overlap at 5 m/s: about 30 steps
    EXPECT_LT(countOf("zone:triggerStay:Car"), 32u);
    EXPECT_EQ(countOf("collision"), 0u);
}

TEST_F(PhysicsContactsTest, NothingToOrFromAnObjectSwitchedOff) {
    GameObject& zone = trigger("Zone", {0, 0, 0}, {2, 2, 2});
    zone.addComponent<ContactLog>(journal, "zone");
    GameObject& a = car("A", {-0.2f, 0, 0}, 0.0f);  // inside from the start
    step(0.02f);
    ASSERT_EQ(countOf("zone:triggerEnter:A"), 1u);

    // Switched off inside: no exit to either side, now or later.
    a.setActive(false);
    stepFor(0.5f);
    EXPECT_EQ(countOf("Exit"), 0u);
    const std::size_t staysBefore = countOf("Stay");
    stepFor(0.2f);
    EXPECT_EQ(countOf("Stay"), staysBefore);

    // On again while still inside: a fresh enter for both sides.
    a.setActive(true);
    step(0.02f);
    EXPECT_EQ(countOf("zone:triggerEnter:A"), 2u);
    EXPECT_EQ(countOf("A:triggerEnter:Zone"), 2u);

    // A switched-off trigger reports nothing at all.
    journal.clear();
    zone.setActive(false);
    stepFor(0.2f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsContactsTest, EarlierCallbackOfTheSameStepSilencesTheRest) {
    GameObject& zone = trigger("Zone", {0, 0, 0}, {2, 2, 2});
    ContactLog& log = zone.addComponent<ContactLog>(journal, "zone");
    GameObject& a = car("A", {-1.6f, 0, 0});
    GameObject& b = car("B", {-1.6f, 0, 0.8f});  // beside A: both reach the zone in the same step
    b.getComponent<BoxCollider>()->size = {1.0f, 0.5f, 0.4f};
    // Entering A switches A off (its own side is not called) and destroys B (no calls for B).
    log.onEnter = [&](Collider& other) {
        if (other.gameObject().name != "A") return;
        a.setActive(false);
        GameObject::destroy(&b);
    };

    stepFor(1.0f);

    EXPECT_EQ(journal, (Lines{"zone:triggerEnter:A/Player"}));
}

TEST_F(PhysicsContactsTest, TriggerPairsNeedABodyAndKinematicCounts) {
    GameObject& zone = trigger("Zone", {0, 0, 0}, {2, 2, 2});
    zone.addComponent<ContactLog>(journal, "zone");
    GameObject& wall = box("Wall", {0.5f, 0, 0});  // static inside a static trigger: nothing
    wall.addComponent<ContactLog>(journal, "wall");
    stepFor(0.2f);
    EXPECT_TRUE(journal.empty());

    GameObject& lift = box("Lift", {0, 0.5f, 0});
    lift.addComponent<RigidBody>().isKinematic = true;
    stepFor(0.1f);
    EXPECT_EQ(lines("Enter"), (Lines{"zone:triggerEnter:Lift/Untagged"}));
}

TEST_F(PhysicsContactsTest, CollisionEnterAndExitCarryTheOtherSide) {
    physics().setGravity({0.0f, -9.81f, 0.0f});
    GameObject& floor = ground();
    floor.tag = "Ground";
    ContactLog& floorLog = floor.addComponent<ContactLog>(journal, "ground");
    GameObject& rock = box("Rock", {0, 2.0f, 0});
    rock.tag = "Rock";
    RigidBody& body = rock.addComponent<RigidBody>();
    ContactLog& rockLog = rock.addComponent<ContactLog>(journal, "rock");

    stepFor(2.0f);  // falls about 1.5 m and rests on four corners

    EXPECT_EQ(journal, (Lines{"ground:collisionEnter:Rock/Rock", "rock:collisionEnter:Ground/Ground"}));
    ASSERT_EQ(rockLog.collisions.size(), 1u);
    const Collision& hit = rockLog.collisions.front();
    EXPECT_EQ(hit.gameObject, &floor);
    EXPECT_EQ(hit.tag(), "Ground");
    EXPECT_EQ(hit.rigidBody, nullptr);
    EXPECT_LT(hit.relativeVelocity.y, -4.0f);  // it was falling at about 5.4 m/s
    ASSERT_EQ(hit.contacts.size(), 4u);  // four corners, one call
    EXPECT_NEAR(hit.contacts.front().normal.y, 1.0f, 1e-3f);  // from the ground toward the rock
    EXPECT_GT(hit.impulse.y, 0.0f);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    EXPECT_EQ(floorLog.collisions.front().rigidBody, &body);
    EXPECT_NEAR(floorLog.collisions.front().contacts.front().normal.y, -1.0f, 1e-3f);

    rock.transform().setPosition({0, 5.0f, 0});  // lifted away
    step(0.02f);
    EXPECT_EQ(lines("Exit"), (Lines{"ground:collisionExit:Rock/Rock", "rock:collisionExit:Ground/Ground"}));
    EXPECT_TRUE(rockLog.collisions.back().contacts.empty());
}

TEST_F(PhysicsContactsTest, DestroyedBodyStopsContactsInTheSameStep) {
    GameObject& zone = trigger("Zone", {0, 0, 0}, {2, 2, 2});
    zone.addComponent<ContactLog>(journal, "zone");
    GameObject& a = car("A", {-0.2f, 0, 0}, 0.0f);
    step(0.02f);
    ASSERT_EQ(countOf("Enter"), 2u);
    journal.clear();

    // Destroyed during fixedUpdate: the physics step right after already leaves it out.
    struct Destroyer : engine::Behaviour {
        GameObject* target = nullptr;
        void fixedUpdate() override { GameObject::destroy(target); }
    };
    GameObject::create("Destroyer").addComponent<Destroyer>().target = &a;
    step(0.02f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(physics().bodyCount(), 0u);
}

}  // namespace
