// The back-button event's list: order, duplicates, removal of the last-added equal handler, a
// press working through the list as it stood, and handlers of destroyed components.
#include "game/menu/back_button_func.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records the handlers that ran, in order.
class Recorder : public engine::Behaviour {
public:
    // Both pointers are filled in by the fixture's make(); the handlers write through them without
    // a check, so a Recorder has to be created there.
    std::string* trace = nullptr;
    BackButtonFunc* events = nullptr;
    void A() { *trace += "A"; }
    void B() { *trace += "B"; }
    // Changes the list while a press runs.
    void AddsB() {
        *trace += "+";
        events->add(*this, &Recorder::B);
    }
};

class BackButtonEvent : public ::testing::Test {
protected:
    // Members are initialised in declaration order: the runtime has to exist before the event
    // object and the recorders are created in it.
    engine::Runtime runtime;
    BackButtonFunc& events = engine::GameObject::create("BackButtonEvents").addComponent<BackButtonFunc>();
    Recorder& one = make("One");
    Recorder& two = make("Two");
    std::string trace;

    Recorder& make(const char* name) {
        auto& r = engine::GameObject::create(name).addComponent<Recorder>();
        r.trace = &trace;
        r.events = &events;
        return r;
    }
    // Clears the trace first, so the result holds the handlers of this one press.
    std::string press() {
        trace.clear();
        events.PressBackButton();
        return trace;
    }
};

TEST_F(BackButtonEvent, RunsInTheOrderAddedAndAnEqualHandlerTwice) {
    events.add(one, &Recorder::B);
    events.add(one, &Recorder::A);
    events.add(one, &Recorder::B);
    EXPECT_EQ(press(), "BAB");
    // Taking the last B out of B, A, B leaves B, A. Removing the first one would leave A, B, which
    // the next press would show.
    events.remove(one, &Recorder::B);  // the last-added one
    EXPECT_EQ(press(), "BA");
}

TEST_F(BackButtonEvent, RemovingMatchesTheComponentAndTheOperationAndIgnoresTheUnknown) {
    events.add(one, &Recorder::A);
    events.add(two, &Recorder::A);
    // Component two is in the list, but with another operation, so this must remove nothing.
    events.remove(two, &Recorder::B);  // never added
    events.remove(one, &Recorder::A);
    EXPECT_EQ(events.count(), 1u);
    EXPECT_TRUE(events.holds(two, &Recorder::A));
    EXPECT_FALSE(events.holds(one, &Recorder::A));
}

TEST_F(BackButtonEvent, SettingReplacesTheWholeList) {
    events.add(one, &Recorder::A);
    events.add(two, &Recorder::B);
    events.set(one, &Recorder::B);
    EXPECT_EQ(events.count(), 1u);
    EXPECT_EQ(press(), "B");
}

// The list grows from AddsB alone to AddsB, B and then AddsB, B, B. Each press runs what was there
// when it began, which gives "+", "+B" and "+BB".
TEST_F(BackButtonEvent, AChangeDuringAPressTakesEffectFromTheNextPress) {
    events.add(one, &Recorder::AddsB);
    EXPECT_EQ(press(), "+");
    EXPECT_EQ(press(), "+B") << "the B added by this press waits for the next";
    EXPECT_EQ(press(), "+BB");
}

TEST_F(BackButtonEvent, AnEmptyListOrADestroyedComponentRunsNothing) {
    EXPECT_EQ(press(), "");
    events.add(one, &Recorder::A);
    events.add(two, &Recorder::B);
    // No frame is stepped after this, so the very next press already has to pass over the handler.
    engine::GameObject::destroy(&one.gameObject());
    EXPECT_EQ(press(), "B");
}

}  // namespace
