/*
 * Checks that asset loads and copies finish on later frames, report failure through their handles
 * and respect the life of whoever asked. Most tests register two small prefabs and step the
 * runtime frame by frame, since a request completes during step(). Loader awaits two copies one
 * after the other and logs each result. The last test covers asynchronous scene loading, where
 * activation can be held back until it is allowed.
 */
#include "support/engine_fixture.h"

#include "engine/core/assets.h"

using engine::AsyncStatus;
using engine::GameObject;
using engine::Sequence;
using enginetest::EngineTest;

namespace {

class Loader : public engine::Behaviour {
public:
    std::vector<std::string> log;
    engine::InstantiateHandle last;
    engine::AssetRef crate{"crate"};
    engine::AssetRef barrel{"barrel"};

    // Each co_await suspends until that request is finished, so the barrel is not requested before
    // the crate has succeeded or failed. A failed crate does not end the sequence. The second
    // handle goes into a member so that the test can inspect it after the coroutine has ended.
    Sequence loadTwo() {
        auto first = co_await crate.instantiateAsync({1, 2, 3}, glm::quat(1, 0, 0, 0));
        log.push_back(first.succeeded() ? "crate ok" : "crate failed");
        last = co_await barrel.instantiateAsync(&transform());
        log.push_back(last.succeeded() ? "barrel ok" : "barrel failed");
    }
};

class AssetsTest : public EngineTest {
protected:
    void SetUp() override {
        // The builders are empty because the tests care about the copies' names, places and
        // parents, not their contents. A copy is named after its prefab, as in "Crate(Clone)".
        runtime.assets().add("crate", engine::Prefab("Crate", [](GameObject&) {}));
        runtime.assets().add("barrel", engine::Prefab("Barrel", [](GameObject&) {}));
    }
    Loader& loader() { return GameObject::create("L").addComponent<Loader>(); }
};

TEST_F(AssetsTest, CompletesOnALaterFrameInOrder) {
    auto& l = loader();
    l.startSequence(l.loadTwo());
    // Starting the sequence completes nothing by itself, even with the shortest wait used here.
    EXPECT_TRUE(l.log.empty());
    step();
    // One step finishes the crate and resumes the sequence, which then requests the barrel; that
    // needs a step of its own.
    EXPECT_EQ(l.log, (std::vector<std::string>{"crate ok"}));
    GameObject* crate = GameObject::find("Crate(Clone)");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform().position(), glm::vec3(1, 2, 3));
    step();
    EXPECT_EQ(l.log.back(), "barrel ok");
    EXPECT_EQ(l.last.result()->transform().parent(), &l.transform());
}

TEST_F(AssetsTest, FailureAndLatency) {
    runtime.assets().failId("crate");
    // With a latency of 3, the log stays empty after two steps and gets its entry on the third.
    runtime.assets().setLatencyFrames(3);
    auto& l = loader();
    l.startSequence(l.loadTwo());
    step();
    step();
    EXPECT_TRUE(l.log.empty());
    step();
    EXPECT_EQ(l.log, (std::vector<std::string>{"crate failed"}));
    EXPECT_EQ(GameObject::find("Crate(Clone)"), nullptr);
    // An id that was never registered gives a handle that finishes as Failed, so a waiter is not
    // left hanging.
    auto missing = runtime.assets().loadAsync("nothing");
    stepFor(0.1f);
    EXPECT_TRUE(missing.isDone());
    EXPECT_EQ(missing.status(), AsyncStatus::Failed);
}

TEST_F(AssetsTest, WaiterWhoseOwnerWasDestroyedIsNeverResumed) {
    auto& l = loader();
    l.startSequence(l.loadTwo());
    std::vector<std::string>* journal = &l.log;
    bool called = false;
    // The test holds this handle itself, so the load can succeed after the owner is gone. What is
    // dropped is the callback registered for that owner, along with its waiting sequence.
    auto handle = runtime.assets().loadAsync("barrel");
    handle.onCompleted(l, [&](engine::LoadHandle) { called = true; });
    GameObject::destroy(&l.gameObject());
    step();  // the memory of `l` goes at this frame's end; nothing may touch it
    step();
    EXPECT_FALSE(called);
    EXPECT_TRUE(handle.succeeded());
    (void)journal;
}

TEST_F(AssetsTest, ACopyWhoseRequesterIsGoneIsNeverMade) {
    auto& l = loader();
    // The copy is tied to its requester: destroying that object before the step turns the request
    // into a failure and no crate appears.
    auto handle = runtime.assets().instantiateAsyncFor(l, "crate");
    GameObject::destroy(&l.gameObject());
    step();
    EXPECT_EQ(handle.status(), AsyncStatus::Failed);
    EXPECT_EQ(GameObject::find("Crate(Clone)"), nullptr);
}

TEST_F(AssetsTest, SceneChangeFailsPendingCopiesAndReleaseDestroysACopy) {
    runtime.scenes().add("a", [] {});
    runtime.loadSceneNow("a");
    runtime.assets().setLatencyFrames(2);  // still pending when the frame's scene switch comes
    auto pending = runtime.assets().instantiateAsync("crate");
    runtime.scenes().loadScene("a");
    step();
    EXPECT_EQ(pending.status(), AsyncStatus::Failed);
    // The second step is when the copy would have arrived with a latency of 2, so its absence
    // shows that it was cancelled and not just late.
    step();
    EXPECT_EQ(GameObject::find("Crate(Clone)"), nullptr);

    runtime.assets().setLatencyFrames(1);
    auto copy = runtime.assets().instantiateAsync("crate");
    step();
    ASSERT_TRUE(copy.succeeded());
    // The Ref turns false once its object is destroyed, which a plain pointer could not show.
    // Releasing the handle both destroys the copy and makes the handle invalid.
    engine::Ref<GameObject> made = copy.result();
    Assets::release(copy);
    EXPECT_FALSE(made);
    EXPECT_FALSE(copy.isValid());
}

TEST_F(AssetsTest, LocatorsAnswerInOrder) {
    struct Prefix : engine::AssetLocator {
        std::string prefix;
        explicit Prefix(std::string p) : prefix(std::move(p)) {}
        bool locatesTemplate(std::string_view id) const override { return id.starts_with(prefix); }
    };
    // With no locator registered the answer is false; a locator added later is asked from then on,
    // and ids outside its prefix still fail.
    EXPECT_FALSE(runtime.assets().anyLocatorLocatesTemplate("missions/wood0"));
    runtime.assets().addLocator(std::make_shared<Prefix>("missions/"));
    EXPECT_TRUE(runtime.assets().anyLocatorLocatesTemplate("missions/wood0"));
    EXPECT_FALSE(runtime.assets().anyLocatorLocatesTemplate("cars/jeep"));
}

TEST_F(EngineTest, AsyncSceneLoadProgressAndActivationSwitch) {
    int built = 0;
    runtime.scenes().add("menu", [] {});
    runtime.scenes().add("play", [&] { ++built; });
    // Scenes are also reachable by index in the order they were added, so 0 is "menu".
    runtime.loadSceneNow(0);
    auto load = SceneManager::loadSceneAsync("play");
    // While activation is held back, progress may not fall and stops at 0.9, and the scene's
    // builder is not run. Allowing it lets the next step build the scene once and raise progress
    // to 1.
    load.setAllowSceneActivation(false);
    float last = 0.0f;
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_GE(load.progress(), last);
        last = load.progress();
    }
    EXPECT_FLOAT_EQ(load.progress(), 0.9f);
    EXPECT_FALSE(load.isDone());
    EXPECT_EQ(built, 0);
    load.setAllowSceneActivation(true);
    step();
    EXPECT_TRUE(load.isDone());
    EXPECT_FLOAT_EQ(load.progress(), 1.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "play");
    SceneManager::loadScene("nowhere");
    EXPECT_EQ(log().count(engine::LogLevel::Error, "no scene named 'nowhere'"), 1u);
}

}  // namespace
