/*
 * Slides a moving box through trigger and solid boxes and watches two separate results: which
 * component the hub holds in Actions, and how often each list was raised. A component registers
 * itself in its first frame and again when something enters its trigger, whatever the tag, while
 * the lists run only for the matching tag. Exits and collisions raise lists but leave the
 * registration as it was. A test that wants a hub makes it first, then the triggers, then steps
 * time; the Raised counters carry the outcome back.
 */
#include "game/hub/actions_trigger_and_collision.h"

#include "tests/game/hub/hub_fixture.h"

namespace hubtest {
namespace {

// Googletest finds this through argument-dependent lookup, as the row types sit in the same
// namespace, and so prints a parameter by its name and not as raw bytes. The constraint keeps the
// template off types without a name member.
template <class Row>
    requires requires(const Row& r) { r.name; }
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// How often each of a trigger component's four lists was raised.
struct Raised {
    // The lambdas added in stageTrigger hold references to these counters, so a Raised has to stay
    // in the test body for as long as frames are stepped.
    int triggerEnter = 0, triggerExit = 0, collisionEnter = 0, collisionExit = 0;
};

class ActionsTriggerTest : public HubTest {
protected:
    // A hub on its own, no build: only its registration slot matters here.
    GameManager& bareHub() {
        // Has to be set before the component is added, so that the hub never sees a real mode left
        // by something else.
        ModeSelection::Modes = static_cast<Modes>(-1);  // builds nothing
        return GameObject::create("GameManager").addComponent<GameManager>();
    }

    ActionsTriggerAndCollision& stageTrigger(const std::string& name, glm::vec3 at, Raised& raised, bool isTrigger = true) {
        GameObject& go = GameObject::create(name);
        go.transform().setPosition(at);
        auto& box = go.addComponent<engine::BoxCollider>();
        // Half of 2 plus half of the mover's 1 puts first and last contact 1.5 m from the centre
        // along x. From x = -3 at 5 m/s that is in at 0.3 s and out at 0.9 s.
        box.size = glm::vec3(2.0f);
        box.isTrigger = isTrigger;
        auto& actions = go.addComponent<ActionsTriggerAndCollision>();
        actions.TagToInteractTrigger = "Player";
        actions.TagToInteractCollision = "Player";
        actions.customTriggerEnter.add([&raised] { ++raised.triggerEnter; });
        actions.customTriggerExit.add([&raised] { ++raised.triggerExit; });
        actions.customCollisionEnter.add([&raised] { ++raised.collisionEnter; });
        actions.customCollisionExit.add([&raised] { ++raised.collisionExit; });
        return actions;
    }

    // A box sliding along +x at 5 m/s.
    GameObject& mover(const std::string& tag, glm::vec3 from) {
        GameObject& go = GameObject::create("Mover");
        go.tag = tag;
        go.transform().setPosition(from);
        go.addComponent<engine::BoxCollider>().size = glm::vec3(1.0f);
        auto& body = go.addComponent<engine::RigidBody>();
        body.setVelocity({5.0f, 0.0f, 0.0f});
        return go;
    }
};

TEST_F(ActionsTriggerTest, TheLastToRunItsFirstFrameIsRegistered) {
    GameManager& hub = bareHub();
    Raised a, b;
    stageTrigger("A", {0, 0, 0}, a);
    // At 50 m apart the boxes cannot overlap, so only the first frames decide who is registered.
    auto& second = stageTrigger("B", {0, 0, 50}, b);
    step();
    EXPECT_EQ(hub.Actions.get(), &second);
}

TEST_F(ActionsTriggerTest, WithoutAHubItRegistersNothingAndStillRaises) {
    Raised raised;
    stageTrigger("A", {0, 0, 0}, raised);
    mover("Player", {-4, 0, 0});
    runtime.stepFor(2.0f);  // through the trigger and out
    EXPECT_FALSE(GameManager::_instance);
    EXPECT_EQ(raised.triggerEnter, 1);
    EXPECT_EQ(raised.triggerExit, 1);
}

struct EnterRow {
    const char* name;
    const char* tag;
    int raised;  // enter and exit lists, each
};

class ActionsTriggerEnterTest : public ActionsTriggerTest, public ::testing::WithParamInterface<EnterRow> {};

TEST_P(ActionsTriggerEnterTest, AnyEntryRegistersOnlyTheTagRaises) {
    const EnterRow& row = GetParam();
    GameManager& hub = bareHub();
    Raised first, second;
    auto& entered = stageTrigger("Entered", {0, 0, 0}, first);
    stageTrigger("Elsewhere", {0, 0, 50}, second);
    step();
    // Elsewhere, staged later, holds the slot by now, so a later match with entered can only come
    // from the entry.
    ASSERT_NE(hub.Actions.get(), &entered);

    // The registration is already there when the enter list runs.
    ActionsTriggerAndCollision* seenByStage = nullptr;
    entered.customTriggerEnter.add([&] { seenByStage = hub.Actions.get(); });
    mover(row.tag, {-3, 0, 0});
    // After 0.4 s the mover is at x = -1, inside the trigger; the 1.6 s further down bring it to x
    // = 7, well out.
    runtime.stepFor(0.4f);
    EXPECT_EQ(hub.Actions.get(), &entered);
    EXPECT_EQ(first.triggerEnter, row.raised);
    // With another tag the enter list does not run, and seenByStage stays null.
    if (row.raised > 0) {
        EXPECT_EQ(seenByStage, &entered);
    }
    runtime.stepFor(1.6f);
    EXPECT_EQ(first.triggerExit, row.raised);
    EXPECT_EQ(first.collisionEnter + second.triggerEnter, 0);
}

INSTANTIATE_TEST_SUITE_P(Tags, ActionsTriggerEnterTest,
                         ::testing::Values(EnterRow{"TaggedPlayer", "Player", 1},
                                           EnterRow{"Untagged", "Untagged", 0},
                                           EnterRow{"TagDiffersInCase", "player", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsTriggerTest, LeavingATriggerLeavesTheRegistrationAlone) {
    GameManager& hub = bareHub();
    Raised left, other;
    stageTrigger("Left", {0, 0, 0}, left);
    auto& elsewhere = stageTrigger("Elsewhere", {0, 0, 50}, other);
    mover("Player", {-3, 0, 0});
    runtime.stepFor(0.4f);
    ASSERT_EQ(left.triggerEnter, 1);
    // The mover is still inside, so the exit is the only event left that could overwrite this.
    hub.Actions = &elsewhere;  // as if another trigger were used meanwhile
    runtime.stepFor(1.6f);
    EXPECT_EQ(left.triggerExit, 1);
    EXPECT_EQ(hub.Actions.get(), &elsewhere);
}

TEST_F(ActionsTriggerTest, CollisionsRaiseTheirListsAndLeaveTheRegistrationAlone) {
    GameManager& hub = bareHub();
    Raised wall, other;
    stageTrigger("Wall", {0, 0, 0}, wall, /*isTrigger=*/false);
    auto& elsewhere = stageTrigger("Elsewhere", {0, 0, 50}, other);
    step();
    ASSERT_EQ(hub.Actions.get(), &elsewhere);
    GameObject& body = mover("Player", {-3, 0, 0});
    runtime.stepFor(1.0f);
    ASSERT_EQ(wall.collisionEnter, 1);
    // The mover has to be sent back from the wall, or the contact would not end and no exit would
    // be raised.
    body.getComponent<engine::RigidBody>()->setVelocity({-5.0f, 0.0f, 0.0f});
    runtime.stepFor(1.0f);
    EXPECT_EQ(wall.collisionExit, 1);
    EXPECT_EQ(wall.triggerEnter + wall.triggerExit, 0);
    EXPECT_EQ(hub.Actions.get(), &elsewhere);
}

TEST_F(ActionsTriggerTest, AnUntaggedCollisionRaisesNothing) {
    Raised wall;
    stageTrigger("Wall", {0, 0, 0}, wall, /*isTrigger=*/false);
    mover("Untagged", {-3, 0, 0});
    runtime.stepFor(1.0f);
    EXPECT_EQ(wall.collisionEnter + wall.collisionExit, 0);
}

}  // namespace
}  // namespace hubtest
