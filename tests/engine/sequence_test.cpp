/*
 * Checks the engine's coroutine sequences, delayed calls, fixed steps and events by driving a
 * runtime frame by frame. Test behaviours append to a log or raise a counter whenever they are
 * resumed or called, and the tests step the clock by known amounts and compare. A sequence runs
 * its first part inside startSequence and later parts during steps, so a looping one has counted
 * frames plus one. Destroyed objects keep their memory until the end of the frame, which decides
 * when a test may still read them.
 */
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Sequence;
using enginetest::EngineTest;

namespace {

// The common subject of these tests. Its log is a plain list of strings, apart from the fixture's
// log(), which returns the runtime's own log.
class Scripted : public engine::Behaviour {
public:
    std::vector<std::string> log;
    int calls = 0;
    bool flag = false;

    // Passes through the wait kinds in turn and leaves a line after each, so the last line tells
    // which wait it is held at.
    Sequence timed() {
        log.push_back("first");
        co_await engine::wait(1.0f);
        log.push_back("after 1s");
        co_await engine::nextFrame();
        log.push_back("next frame");
        // The predicate reads the member through this, so the behaviour must outlive the suspended
        // sequence.
        co_await engine::until([this] { return flag; });
        log.push_back("flag");
        co_await inner();
        log.push_back("after inner");
        co_await engine::endOfFrame();
        log.push_back("end of frame");
    }
    Sequence inner() {
        log.push_back("inner first");
        co_await engine::wait(0.5f);
        log.push_back("inner done");
    }
    // Never finishes by itself. calls becomes 1 on the start and grows by one with each frame that
    // resumes it.
    Sequence forever() {
        for (;;) {
            ++calls;
            co_await engine::nextFrame();
        }
    }
    // Adding 0.5 before the cut to int rounds to the nearest hundredth, so a clock a hair below
    // 0.5 s still gives ping@50.
    void ping() { log.push_back("ping@" + std::to_string(int(Time::time() * 100 + 0.5))); }
    void pong() { log.push_back("pong"); }
};

class Sequences : public EngineTest {
protected:
    Scripted& make() { return GameObject::create("S").addComponent<Scripted>(); }
};

TEST_F(Sequences, RunEagerlyThenThroughEveryKindOfWait) {
    auto& s = make();
    auto h = s.startSequence(s.timed());
    EXPECT_EQ(s.log, (std::vector<std::string>{"first"}));  // inside the starting call
    EXPECT_TRUE(h.running());

    // 49 frames of 0.02 s stop just short of the 1 s wait, and the single step after them reaches
    // it.
    stepFor(0.98f);
    EXPECT_EQ(s.log.size(), 1u);
    step(0.02f);
    EXPECT_EQ(s.log.back(), "after 1s");
    step(0.02f);
    EXPECT_EQ(s.log.back(), "next frame");
    // A whole second passes with the flag unset, which shows that this wait depends on the
    // predicate and not on time.
    stepFor(1.0f);
    EXPECT_EQ(s.log.back(), "next frame");
    s.flag = true;
    // One frame sees the flag, logs it and enters inner up to its first wait.
    step(0.02f);
    EXPECT_EQ(s.log.back(), "inner first");  // nested sequences run eagerly too
    stepFor(0.5f);
    EXPECT_EQ(s.log[s.log.size() - 2], "after inner");
    EXPECT_EQ(s.log.back(), "end of frame");  // same frame, at its end
    EXPECT_FALSE(h.running());
    EXPECT_EQ(runtime.scheduler().liveSequenceCount(), 0u);
}

TEST_F(Sequences, DroppedWhenTheObjectIsDeactivatedOrDestroyed) {
    auto& a = make();
    auto& b = make();
    auto ha = a.startSequence(a.forever());
    auto hb = b.startSequence(b.forever());
    step();
    // One call from the start and one from the single step.
    EXPECT_EQ(a.calls, 2);
    a.gameObject().setActive(false);
    GameObject::destroy(&b.gameObject());
    // Both handles report the end right away, before another frame has run.
    EXPECT_FALSE(ha.running());
    EXPECT_FALSE(hb.running());
    a.gameObject().setActive(true);  // reactivation does not bring it back
    stepFor(0.5f);  // b's memory goes at the first frame's end; a resumed frame would touch it
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(runtime.scheduler().liveSequenceCount(), 0u);
}

// Here the object goes inactive or is destroyed while startSequence is still running the first
// part, before there is a wait to cancel. The start must notice this afterwards and hand back a
// handle that is not running.
TEST_F(Sequences, AFirstStepThatDeactivatesOrDestroysItsObjectEndsThere) {
    struct SelfStopping : engine::Behaviour {
        int resumed = 0;
        Sequence deactivate() {
            gameObject().setActive(false);
            co_await engine::nextFrame();
            ++resumed;
        }
        Sequence destroy() {
            GameObject::destroy(&gameObject());
            co_await engine::endOfFrame();
            ++resumed;
        }
    };
    auto& a = GameObject::create("A").addComponent<SelfStopping>();
    auto& b = GameObject::create("B").addComponent<SelfStopping>();
    auto ha = a.startSequence(a.deactivate());
    auto hb = b.startSequence(b.destroy());
    EXPECT_FALSE(ha.running());
    EXPECT_FALSE(hb.running());
    // Read before the step, because b's memory is released at the end of that frame. a is only
    // inactive and can still be read after it.
    EXPECT_EQ(b.resumed, 0);
    step();
    EXPECT_EQ(a.resumed, 0);
    EXPECT_EQ(runtime.scheduler().liveSequenceCount(), 0u);
}

// Only the object's active state ends sequences; the component's enabled flag does not.
TEST_F(Sequences, DisablingTheComponentKeepsThemRunning) {
    auto& a = make();
    a.startSequence(a.forever());
    a.setEnabled(false);
    step();
    EXPECT_EQ(a.calls, 2);
}

TEST_F(Sequences, StopOneOrAllAndRefusedWhileInactive) {
    auto& a = make();
    auto one = a.startSequence(a.forever());
    auto two = a.startSequence(a.forever());
    a.stopSequence(one);
    EXPECT_FALSE(one.running());
    EXPECT_TRUE(two.running());
    a.stopAllSequences();
    EXPECT_FALSE(two.running());

    a.gameObject().setActive(false);
    // Calling forever() only creates the coroutine; startSequence would run its first part. The
    // count therefore stays at 2, one from each of the two earlier starts.
    auto refused = a.startSequence(a.forever());
    EXPECT_FALSE(refused.running());
    EXPECT_EQ(a.calls, 2);  // the refused one never ran its first step
    EXPECT_EQ(log().count(engine::LogLevel::Error, "inactive"), 1u);
}

TEST_F(Sequences, TimeScaleZeroFreezesWaitsButFramesRun) {
    auto& s = make();
    s.startSequence(s.timed());
    auto& counter = make();
    counter.startSequence(counter.forever());
    Time::setTimeScale(0.0f);
    // stepFor counts unscaled time: 5 s at 0.02 s per frame is about 250 frames, while the scaled
    // clock stands still.
    stepFor(5.0f);
    EXPECT_EQ(s.log.size(), 1u);
    EXPECT_GT(counter.calls, 200);
    Time::setTimeScale(1.0f);
    // The wait made no progress while frozen, so it still needs its full second.
    stepFor(1.0f);
    EXPECT_EQ(s.log.back(), "after 1s");
}

class FixedCounter : public engine::Behaviour {
public:
    int fixed = 0;
    int frames = 0;
    void fixedUpdate() override { ++fixed; }
    void update() override { ++frames; }
};

TEST_F(Sequences, FixedStepsFollowScaledTime) {
    auto& c = GameObject::create("C").addComponent<FixedCounter>();
    stepFor(1.0f, 0.02f);
    EXPECT_EQ(c.fixed, 50);
    Time::setTimeScale(0.0f);
    stepFor(1.0f, 0.02f);
    EXPECT_EQ(c.fixed, 50);  // none at time scale 0
    // Both seconds brought 50 frames, as update goes on at time scale 0.
    EXPECT_EQ(c.frames, 100);
    Time::setTimeScale(0.5f);
    // One second at half scale is 0.5 s of scaled time, which makes 25 fixed steps of 0.02 s: 50 +
    // 25 = 75.
    stepFor(1.0f, 0.02f);
    EXPECT_EQ(c.fixed, 75);
    // A stalled frame owes a capped number of steps.
    Time::setTimeScale(1.0f);
    // Without the cap, 10 s would owe about 500 steps in a single frame.
    step(10.0f);
    EXPECT_LE(c.fixed, 75 + runtime.time().settings.maxFixedStepsPerFrame);
    // A negative scale is not taken over; the 1 set before stays.
    Time::setTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Sequences, DelayedCallsSeveralPendingCancelAndSurviveDeactivation) {
    auto& s = make();
    // Two calls of the same method wait side by side, each with its own due time.
    s.invoke(&Scripted::ping, 0.5f);
    s.invoke(&Scripted::ping, 1.0f);
    s.invoke(&Scripted::pong, 0.7f);
    EXPECT_TRUE(s.isInvoking(&Scripted::ping));
    s.gameObject().setActive(false);  // delayed calls go on
    stepFor(0.6f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"ping@50"}));
    // At 0.6 s pong, due at 0.7 s, has not run yet. Cancelling goes by method, so the ping due at
    // 1.0 s stays.
    s.cancelInvoke(&Scripted::pong);
    EXPECT_TRUE(s.isInvoking(&Scripted::ping));
    EXPECT_FALSE(s.isInvoking(&Scripted::pong));
    stepFor(0.6f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"ping@50", "ping@100"}));
    EXPECT_FALSE(s.isInvoking(&Scripted::ping));
}

// Both calls fall due in the same frame and first runs before second. The cancel must still count,
// so due calls cannot simply be collected and run unchecked.
TEST_F(Sequences, ADelayedCallCanCancelOneDueInTheSameFrame) {
    struct Pair : engine::Behaviour {
        std::vector<std::string> log;
        void first() {
            log.push_back("first");
            cancelInvoke(&Pair::second);
        }
        void second() { log.push_back("second"); }
    };
    auto& p = GameObject::create("P").addComponent<Pair>();
    p.invoke(&Pair::first, 0.1f);
    p.invoke(&Pair::second, 0.1f);
    stepFor(0.2f);
    EXPECT_EQ(p.log, (std::vector<std::string>{"first"}));
}

TEST_F(Sequences, DelayedCallsDroppedOnDestroy) {
    auto& s = make();
    s.invoke(&Scripted::pong, 0.1f);
    // The object's memory is released long before 0.1 s have passed, so a call left in the queue
    // would run on a dead object.
    GameObject::destroy(&s.gameObject());
    EXPECT_NO_FATAL_FAILURE(stepFor(0.5f));
}

TEST_F(Sequences, ManyAtOnceAreCheap) {
    std::vector<Scripted*> all;
    for (int i = 0; i < 300; ++i) {
        auto& s = make();
        s.startSequence(s.forever());
        all.push_back(&s);
    }
    // Five frames of 0.02 s.
    stepFor(0.1f);
    for (auto* s : all) EXPECT_EQ(s->calls, 6);  // the first step, then one per frame
    EXPECT_EQ(runtime.scheduler().liveSequenceCount(), 300u);
}

TEST(Events, SnapshotInvokeAndDeadTargetsSkipped) {
    // There is no fixture here, so the test makes its own runtime, which has to exist before
    // GameObject::create below.
    engine::Runtime rt;
    engine::Event<int> ev;
    std::vector<int> seen;
    // Declared ahead of the first listener, which captures it by reference and reads the id only
    // when invoked, after it has been filled in.
    engine::ListenerId second = 0;
    ev.add([&](int v) {
        seen.push_back(v);
        ev.remove(second);  // removing during invoke affects the next invoke only
        ev.add([&](int w) { seen.push_back(100 + w); });
    });
    second = ev.add([&](int v) { seen.push_back(-v); });
    ev.invoke(1);
    // The removed listener still ran, giving -1, and the one added during the call did not, or 101
    // would be here.
    EXPECT_EQ(seen, (std::vector<int>{1, -1}));

    struct Target : engine::Behaviour {
        int hits = 0;
        void hit() { ++hits; }
        void take(int n) { hits += n; }
    };
    auto& t = GameObject::create("T").addComponent<Target>();
    engine::Event<> click;
    click.add(t, &Target::hit);
    // The 10 is stored with the listener and passed on each invoke, so one click adds 1 + 10 = 11,
    // and 10 more once hit is removed.
    click.add(t, &Target::take, 10);
    click.invoke();
    EXPECT_EQ(t.hits, 11);
    click.remove(t, &Target::hit);
    click.invoke();
    EXPECT_EQ(t.hits, 21);
    GameObject::destroy(&t.gameObject());
    click.invoke();  // skipped, not a crash
    // The listener of the dead target is passed over but stays counted.
    EXPECT_EQ(click.count(), 1u);
}

}  // namespace
