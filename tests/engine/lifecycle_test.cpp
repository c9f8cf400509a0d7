/*
 * Pins down the order in which objects and components get their callbacks as they are created,
 * switched, destroyed and carried across scenes. In the table rows, act drives the runtime,
 * Recorders append label:callback entries to a shared journal, and the journal must equal the
 * expected list exactly. Markers starting with -- separate what happened inside a call from what
 * waited for a step. GameObject::destroy works in two stages: the object counts as dead at once
 * but is torn down at the end of a frame. The remaining tests check references, hierarchy,
 * prefabs, refused operations, teardown and the frame observer.
 */
#include "support/engine_fixture.h"

#include "engine/core/prefab.h"

using engine::GameObject;
using engine::Ref;
using enginetest::EngineTest;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

namespace {

// One table row. The part of name before the colon becomes the test's name, and expected is
// compared whole, so an extra callback fails the row as surely as a missing one.
struct LifecycleCase {
    const char* name;
    std::function<void(engine::Runtime&, Journal&)> act;
    Journal expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

// Each row: what is done, then exactly the callbacks that must follow, in order.
const std::vector<LifecycleCase> kCases = {
    {"CreateActiveObject: awake and onEnable inside the call, start before the first update",
     [](engine::Runtime& rt, Journal& j) {
         auto& go = GameObject::create("A");
         go.addComponent<Recorder>(j, "A");
         j.push_back("--created");
         rt.step(0.02f);
     },
     {"A:awake", "A:onEnable", "--created", "A:start", "A:update"}},

    {"ParentActivatedLater: parent first, then the active child",
     [](engine::Runtime& rt, Journal& j) {
         GameObject* parent;
         {
             engine::BuildScope build;
             parent = &GameObject::create("P");
             parent->setActive(false);
             parent->addComponent<Recorder>(j, "P");
             auto& child = GameObject::create("C", &parent->transform());
             child.addComponent<Recorder>(j, "C");
             // S is switched off on its own account, so activating P leaves it asleep and no S
             // entry appears in the expected list.
             auto& sleeper = GameObject::create("S", &parent->transform());
             sleeper.setActive(false);
             sleeper.addComponent<Recorder>(j, "S");
         }
         j.push_back("--activate");
         parent->setActive(true);
         parent->setActive(true);  // switching on what is on does nothing
         rt.step(0.02f);
     },
     {"--activate", "P:awake", "P:onEnable", "C:awake", "C:onEnable", "P:start", "C:start", "P:update",
      "C:update"}},

    {"Deactivate: onDisable once, no updates while inactive, onEnable again without awake or start",
     [](engine::Runtime& rt, Journal& j) {
         auto& go = GameObject::create("A");
         go.addComponent<Recorder>(j, "A");
         rt.step(0.02f);
         go.setActive(false);
         go.setActive(false);
         rt.step(0.02f);
         go.setActive(true);
         rt.step(0.02f);
     },
     {"A:awake", "A:onEnable", "A:start", "A:update", "A:onDisable", "A:onEnable", "A:update"}},

    {"Destroy: dead at once, torn down at the end of the frame",
     [](engine::Runtime& rt, Journal& j) {
         auto& go = GameObject::create("A");
         go.addComponent<Recorder>(j, "A");
         // Destroyed before any frame has run, so start and update never come; the second step
         // would show up a teardown done twice.
         GameObject::destroy(&go);
         j.push_back("--destroyed");
         rt.step(0.02f);
         rt.step(0.02f);
     },
     {"A:awake", "A:onEnable", "--destroyed", "A:onDisable", "A:onDestroy"}},

    {"DestroyDuringAwake: no onEnable, no start, no update, onDestroy at the frame's end",
     [](engine::Runtime& rt, Journal& j) {
         GameObject::create("A").addComponent<Recorder>(j, "A");
         // Gets A's start out of the way, so the next frame shows only its update beside B's
         // callbacks.
         rt.step(0.02f);
         {
             // addComponent on an active object wakes it inside the call, which would be too early
             // for the hook; the scope holds awake back until its closing brace, after onAwake is
             // set. B then dies before it is enabled, so it gets no onDisable either.
             engine::BuildScope build;
             auto& rec = GameObject::create("B").addComponent<Recorder>(j, "B");
             rec.onAwake = [](Recorder& me) { GameObject::destroy(&me.gameObject()); };
         }
         rt.step(0.02f);
     },
     {"A:awake", "A:onEnable", "A:start", "A:update", "B:awake", "A:update", "B:onDestroy"}},

    {"SceneUnload: every object disabled, then every object destroyed; survivors untouched",
     [](engine::Runtime& rt, Journal& j) {
         rt.scenes().add("one", [&j] {
             GameObject::create("A").addComponent<Recorder>(j, "A");
             GameObject::create("B").addComponent<Recorder>(j, "B");
             auto& keep = GameObject::create("K");
             keep.addComponent<Recorder>(j, "K");
             keep.dontDestroyOnLoad();
         });
         rt.scenes().add("two", [] {});
         rt.loadSceneNow("one");
         // Drops the awake and onEnable entries from loading; start is still pending because no
         // frame has run yet.
         j.clear();
         // Only asks for the switch: the next step gives the old scene its start and update first,
         // then unloads it. K stays out of the unload because of dontDestroyOnLoad.
         rt.scenes().loadScene("two");
         j.push_back("--asked");
         rt.step(0.02f);
     },
     {"--asked", "A:start", "B:start", "K:start", "A:update", "B:update", "K:update", "A:onDisable", "B:onDisable",
      "A:onDestroy", "B:onDestroy"}},
};

class Lifecycle : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(Lifecycle, CallbacksInOrder) {
    GetParam().act(runtime, journal);
    EXPECT_EQ(journal, GetParam().expected);
}

// Cuts each name at its colon, so the row "Destroy: dead at once..." is named Destroy. GoogleTest
// accepts only letters, digits and underscores here and needs unique names, so the text before the
// colon must keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, Lifecycle, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    return n.substr(0, n.find(':'));
});

class Objects : public EngineTest {};

TEST_F(Objects, RefTestsFalseAtOnceAfterDestroy) {
    Journal& j = journal;
    auto& go = GameObject::create("A");
    auto& rec = go.addComponent<Recorder>(j, "A");
    auto& child = GameObject::create("child", &go.transform());
    Ref<GameObject> goRef(go);
    Ref<Recorder> recRef(rec);
    Ref<GameObject> childRef(child);
    GameObject::destroy(&go);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(childRef);  // the subtree goes too
    EXPECT_EQ(GameObject::find("A"), nullptr);
    // The step removes the objects from the world; the reference must still answer false
    // afterwards, and the count of 0 covers the child as well.
    step();
    EXPECT_FALSE(goRef);
    EXPECT_EQ(runtime.world().objectCount(), 0u);
}

TEST_F(Objects, DestroyingOneComponentKeepsTheObject) {
    Journal& j = journal;
    auto& go = GameObject::create("A");
    auto& a = go.addComponent<Recorder>(j, "A");
    go.addComponent<Recorder>(j, "B");
    GameObject::destroy(&a);
    EXPECT_EQ(go.getComponent<Recorder>()->label, "B");
    step();
    EXPECT_EQ(go.components().size(), 1u);
    EXPECT_NE(std::find(j.begin(), j.end(), "A:onDestroy"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "B:onDestroy"), j.end());
}

TEST_F(Objects, TemplateCopiesAreNamedCloneAndWakeWhenBuilt) {
    Journal& j = journal;
    // The builder's own marker comes before root:awake, so instantiate wakes the copy only once
    // the whole tree is built.
    engine::Prefab car("Jeep", [&j](GameObject& root) {
        auto& wheel = GameObject::create("Wheel", &root.transform());
        wheel.transform().setLocalPosition({1, 0, 0});
        root.addComponent<Recorder>(j, "root");
        j.push_back("--built");
    });
    auto& copy = car.instantiate({10, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name, "Jeep(Clone)");
    EXPECT_EQ(j, (Journal{"--built", "root:awake", "root:onEnable"}));
    auto* wheel = copy.transform().find("Wheel");
    ASSERT_NE(wheel, nullptr);
    // The root stands at x = 10 with no rotation and the wheel 1 further along, giving 11.
    EXPECT_FLOAT_EQ(wheel->position().x, 11.0f);
}

TEST_F(Objects, HierarchyPoseAndLookups) {
    auto& parent = GameObject::create("P");
    parent.transform().setPosition({0, 0, 10});
    parent.transform().setEulerAngles({0, 90, 0});
    auto& child = GameObject::create("C");
    child.transform().setPosition({1, 2, 3});
    child.transform().setParent(&parent.transform());  // keeps its world pose
    EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
    child.transform().setParent(&parent.transform(), false);
    child.transform().setParent(nullptr);
    child.transform().setParent(&parent.transform(), false);
    // One unit along local forward from the parent at (0, 0, 10) ends at (1, 0, 10).
    child.transform().setLocalPosition({0, 0, 1});
    // Yaw 90 turns local forward (+z) to world +x.
    EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(1, 0, 10)), 0.0f, 1e-4f);
    EXPECT_NEAR(parent.transform().eulerAngles().y, 90.0f, 1e-3f);

    Journal& j = journal;
    child.addComponent<Recorder>(j, "C");
    child.setActive(false);
    // The search passes over an inactive object unless the argument true asks for those as well.
    EXPECT_EQ(parent.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(parent.getComponentInChildren<Recorder>(true), nullptr);
    child.setActive(true);
    EXPECT_NE(parent.getComponentInChildren<Recorder>(), nullptr);
    auto& grandchild = GameObject::create("G", &child.transform());
    EXPECT_EQ(grandchild.getComponentInParent<Recorder>()->label, "C");
    EXPECT_EQ(runtime.world().findObjectOfType<Recorder>(), child.getComponent<Recorder>());

    auto& second = GameObject::create("D", &parent.transform());
    EXPECT_EQ(second.transform().siblingIndex(), 1);
    second.transform().setAsFirstSibling();
    EXPECT_EQ(parent.transform().child(0), &second.transform());
}

TEST_F(Objects, ReparentingUnderAnInactiveParentDisables) {
    Journal& j = journal;
    auto& off = GameObject::create("Off");
    off.setActive(false);
    auto& go = GameObject::create("A");
    go.addComponent<Recorder>(j, "A");
    go.transform().setParent(&off.transform());
    EXPECT_FALSE(go.activeInHierarchy());
    EXPECT_TRUE(go.activeSelf());
    EXPECT_EQ(j.back(), "A:onDisable");
    // A cycle is refused with a message.
    off.transform().setParent(&go.transform());
    EXPECT_EQ(off.transform().parent(), nullptr);
    EXPECT_EQ(log().count(engine::LogLevel::Error, "own descendant"), 1u);
}

TEST_F(Objects, NothingMovesUnderOrOutOfADestroyedObject) {
    auto& doomed = GameObject::create("Doomed");
    auto& child = GameObject::create("Child", &doomed.transform());
    auto& bystander = GameObject::create("Bystander");
    GameObject::destroy(&doomed);

    bystander.transform().setParent(&doomed.transform());  // refused: it would be freed with it
    child.transform().setParent(nullptr);                  // refused: it is going with its parent
    Ref<GameObject> late(GameObject::create("Late", &doomed.transform()));  // made dead at once
    EXPECT_EQ(bystander.transform().parent(), nullptr);
    EXPECT_FALSE(late);
    step();
    EXPECT_TRUE(bystander.alive());
    EXPECT_EQ(bystander.transform().position(), glm::vec3(0.0f));
    // Only Bystander is left: Doomed took Child with it, and also Late, which was made under it
    // after the destroy call.
    EXPECT_EQ(runtime.world().objectCount(), 1u);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "destroyed"), 2u);
}

TEST_F(Objects, ObjectsMadeWhileTheSceneGoesAreTakenToo) {
    struct Spawner : engine::Behaviour {
        // Runs while scene one is being unloaded, so the new object appears in the middle of the
        // teardown and has to be swept up by the same load.
        void onDestroy() override { GameObject::create("MadeInTeardown"); }
    };
    runtime.scenes().add("one", [] { GameObject::create("S").addComponent<Spawner>(); });
    runtime.scenes().add("two", [] {});
    runtime.loadSceneNow("one");
    runtime.loadSceneNow("two");
    EXPECT_EQ(GameObject::find("MadeInTeardown"), nullptr);
    EXPECT_EQ(runtime.world().objectCount(), 0u);
}

TEST_F(Objects, ASceneSwitchAskedMidFrameWaitsForTheFrameEnd) {
    struct Switcher : engine::Behaviour {
        engine::Runtime* rt = nullptr;
        // Loading on the spot would destroy the object whose update is still executing, so the
        // switch is put off, yet it is carried out before step returns.
        void update() override { rt->loadSceneNow("two"); }
    };
    runtime.scenes().add("one", [this] { GameObject::create("S").addComponent<Switcher>().rt = &runtime; });
    runtime.scenes().add("two", [] {});
    runtime.loadSceneNow("one");
    step();
    EXPECT_EQ(runtime.scenes().activeSceneName(), "two");
}

TEST(Shutdown, ObjectsMadeByTeardownCallbacksGoBeforeTheWorld) {
    struct Late : engine::Behaviour {
        // The lookup needs a world to search, so x has to be disabled while that world still
        // exists.
        void onDisable() override { GameObject::find("anything"); }
    };
    struct Maker : engine::Behaviour {
        void onDestroy() override { GameObject::create("x").addComponent<Late>(); }
    };
    {
        engine::Runtime rt;
        GameObject::create("M").addComponent<Maker>();
    }  // shutdown tears everything down while the world still exists
    SUCCEED();
}

TEST_F(Objects, LayerOutsideRangeIsRefused) {
    auto& go = GameObject::create("A");
    // 17 lies within 0 to 31 and is stored; 32 is the first value past the range and leaves 17 in
    // place.
    go.setLayer(17);
    go.setLayer(32);
    EXPECT_EQ(go.layer(), 17);
    EXPECT_EQ(log().count(engine::LogLevel::Error, "outside 0-31"), 1u);
}

}  // namespace

namespace {

// The profiling hook hears every frame once, as it ends, and which frame built a new scene.
TEST(FrameObserver, HearsEachFrameAndTheOneThatSwitchedScenes) {
    engine::Runtime rt;
    rt.scenes().add("one", [] {});
    rt.scenes().add("two", [] { GameObject::create("Built"); });
    rt.loadSceneNow("one");
    std::vector<bool> switched;
    // Installed after scene one has loaded, so that load is not reported.
    rt.frameObserver = [&](double seconds, bool sceneSwitched) {
        EXPECT_GE(seconds, 0.0);
        switched.push_back(sceneSwitched);
    };
    rt.step(0.02f);
    rt.scenes().loadScene("two");
    rt.step(0.02f);
    rt.step(0.02f);
    // Three steps, three entries: scene two was asked for before the second step and built within
    // that frame, so only the middle one is true.
    EXPECT_EQ(switched, (std::vector<bool>{false, true, false}));
}

}  // namespace
