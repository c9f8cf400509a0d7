// Fingers that stay down across play commands: press, release, a drag held over, and what is left
// down when the session ends.
#include "app/play_session.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::RectTransform;

// Counts what a finger does on it, as a joystick or a race pedal would see it.
class Pad : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // The tests compare these two counts: they are equal when no finger is left down on this pad.
    int downs = 0, ups = 0;
    void onPointerDown(engine::PointerEventData&) override { ++downs; }
    void onPointerUp(engine::PointerEventData&) override { ++ups; }
};

// Builds a small scene by hand and drives a PlaySession over it in the same process, so a test can
// read the pads' counters directly instead of judging by printed text alone.
class PlayFingers : public testing::Test {
protected:
    void SetUp() override {
        auto& canvasObject = GameObject::create("Canvas");
        canvasObject.addComponent<RectTransform>();
        canvasObject.addComponent<engine::Canvas>();
        // The pads are 200 units wide and their centres lie 1400 apart, so they can't overlap and
        // a press on one can't land on the other.
        race = &pad("Race", canvasObject.transform(), {1700, 300});
        stick = &pad("Stick", canvasObject.transform(), {300, 300});
    }
    // The returned reference points at a component held by the new game object. The fixture keeps
    // its address and doesn't own it.
    Pad& pad(const std::string& name, engine::Transform& parent, glm::vec2 centre) {
        auto& rt = RectTransform::create(name, &parent);
        rt.setSizeDelta({200, 200});
        rt.transform().setPosition({centre.x, centre.y, 0});
        rt.gameObject().addComponent<engine::Image>();
        return rt.gameObject().addComponent<Pad>();
    }
    // Clears the output first, so the returned text belongs to this script alone. The session, the
    // runtime and the pads' counters carry over from one call to the next.
    std::string run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        session.run(in, true);
        return out.str();
    }

    // The session is built from the runtime and the stream, so both must be declared before it.
    // Members are destroyed in reverse order, which also ends the session first.
    engine::Runtime runtime;
    std::ostringstream out;
    app::PlaySession session{runtime, out};
    Pad* race = nullptr;
    Pad* stick = nullptr;
};

TEST_F(PlayFingers, PressedFingersStayDownTogetherUntilReleased) {
    const std::string printed = run("press Race\npress Stick\nwait 2\nscreen\nrelease Race\nscreen\nrelease Stick\n");
    EXPECT_EQ(race->downs, 1);
    EXPECT_EQ(race->ups, 1);
    EXPECT_EQ(stick->downs, 1);
    EXPECT_EQ(stick->ups, 1);
    EXPECT_NE(printed.find("held:\n  Race\n  Stick\n"), std::string::npos) << printed;
    // The two echoed commands are adjacent: a successful release prints nothing of its own.
    EXPECT_NE(printed.find("> release Race\n> screen\n"), std::string::npos) << printed;
    // This can't match the first listing, where "held:" is followed by Race, so it proves that
    // Stick stayed down after Race was released.
    EXPECT_NE(printed.find("held:\n  Stick\n"), std::string::npos) << printed;
    EXPECT_EQ(session.errors(), 0);
}

TEST_F(PlayFingers, MistakesAreOneLineAndNoFingerStaysDownAfterTheSession) {
    struct Row {
        const char* script;
        const char* says;  // the "!" line, or empty
    };
    const Row rows[] = {
        {"press Race\nquit\n", ""},                                   // quit lifts it
        {"press Race\npress Stick\n", ""},                            // so does the end of the script
        {"release Race\n", "! no finger is down on 'Race'\n"},
        {"press Nowhere\n", "! nothing named 'Nowhere' is on screen\n"},
        {"press\n", "! usage: press NAME\n"},
        {"drag Stick 0 100 x\n", "! usage: drag NAME DX DY [SECONDS]\n"},
        {"press Race\nrelease Race\nrelease Race\n", "! no finger is down on 'Race'\n"},
    };
    // The rows share one fixture, so the counts add up: Race ends at 3 downs and 3 ups, Stick at 1
    // and 1. A finger left down by one row would also show in the rows after it.
    for (const Row& r : rows) {
        const std::string printed = run(r.script);
        if (*r.says) {
            EXPECT_NE(printed.find(r.says), std::string::npos) << r.script << printed;
        }
        EXPECT_EQ(race->downs, race->ups) << r.script;
        EXPECT_EQ(stick->downs, stick->ups) << r.script;
    }
}

TEST_F(PlayFingers, ADragWithSecondsKeepsTheFingerDownWhileTheGameRuns) {
    // Taken before the script so that the check measures elapsed game time, whatever the clock
    // read at the start.
    const double before = runtime.time().time();
    run("drag Stick 0 150 2\n");
    EXPECT_EQ(stick->downs, 1);
    EXPECT_EQ(stick->ups, 1);
    EXPECT_GE(runtime.time().time() - before, 2.0);  // held over, not lifted at the end of the move
}

}  // namespace
