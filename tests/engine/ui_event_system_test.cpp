/*
 * Drives the UI event system with simulated touches and a mouse, then checks which object each
 * event reached. Every test builds a small scene on a root canvas, sends input through UiDriver or
 * straight into the input system, and steps the runtime so that queued touches become pointer
 * events. Results come back in two ways: buttons append their names to a click list, and probes
 * write "label:event" lines to the journal, so both the receiver and the order of callbacks can be
 * compared. The hit-order table reuses one scene of two stacked buttons and changes a single
 * arrangement per row.
 */
#include "support/engine_fixture.h"

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Image;
using engine::PointerEventData;
using engine::RectTransform;
using engine::Transform;
using engine::UiDriver;
using enginetest::EngineTest;

namespace {

::testing::AssertionResult near(glm::vec2 actual, glm::vec2 expected) {
    // Drag sums are built from many float deltas, so a result within a thousandth of a pixel
    // counts as equal.
    if (glm::distance(actual, expected) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") != (" << expected.x << ", "
                                         << expected.y << ")";
}

// Looks for one exact entry anywhere in the journal; position and repeats don't matter. Tests that
// care about order compare the whole journal instead.
bool has(const std::vector<std::string>& journal, const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
}

// Hears every pointer event and writes "label:event" to a journal; sums the drag deltas.
class PointerProbe : public engine::Behaviour,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    PointerProbe(std::vector<std::string>& j, std::string l) : journal(&j), label(std::move(l)) {}
    // Not owned. The tests pass the fixture's journal, which is declared before the runtime and so
    // outlives the probes that the runtime tears down.
    std::vector<std::string>* journal;
    std::string label;
    glm::vec2 dragSum{0.0f};
    glm::vec2 lastDragPosition{0.0f};
    // Drag moves are counted here and not written to the journal, so an expected journal stays the
    // same however many steps a drag is split into.
    int dragEvents = 0;
    std::vector<int> pointerIds;
    // Runs inside the beginDrag callback, after the entry is noted, so a test can change the scene
    // while the event system is still handling that drag.
    std::function<void(PointerProbe&)> onBegin;

    void onPointerEnter(PointerEventData&) override { note("enter"); }
    void onPointerExit(PointerEventData&) override { note("exit"); }
    void onPointerDown(PointerEventData& e) override {
        note("down");
        // Ids are recorded on press alone, which gives one entry per press and shows which finger
        // reached this probe.
        pointerIds.push_back(e.pointerId);
    }
    void onPointerUp(PointerEventData&) override { note("up"); }
    void onPointerClick(PointerEventData&) override { note("click"); }
    void onBeginDrag(PointerEventData&) override {
        note("beginDrag");
        if (onBegin) onBegin(*this);
    }
    void onDrag(PointerEventData& e) override {
        ++dragEvents;
        dragSum += e.delta;
        lastDragPosition = e.position;
    }
    void onEndDrag(PointerEventData&) override { note("endDrag"); }

private:
    void note(const char* what) { journal->push_back(label + ":" + what); }
};

// Scene builder shared by the plain tests and the hit-order table. GoogleTest makes a new instance
// for each test, so the click list, the canvas and the runtime start fresh.
class UiEventTest : public EngineTest {
public:  // the hit-order table arranges scenes through these
    std::vector<std::string> clicks;
    Canvas* canvas = nullptr;
    // The runtime is a member of the base class and is therefore already constructed when the
    // driver takes it.
    UiDriver driver{runtime};

    void SetUp() override { canvas = &makeCanvas("Canvas"); }

    Canvas& makeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& go = GameObject::create(name);
        go.addComponent<RectTransform>();
        auto& c = go.addComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // A 200 x 200 image centred on screen point `centre` (canvas scale 1).
    RectTransform& panel(const std::string& name, Transform& parent, glm::vec2 centre = {960, 540},
                         glm::vec2 size = {200, 200}) {
        // The position is set after parenting and is given as a screen point, so a nested panel
        // takes the same kind of coordinates as one directly on the canvas. With the defaults the
        // panel covers x 860 to 1060 and y 440 to 640.
        auto& rt = RectTransform::create(name, &parent);
        rt.setSizeDelta(size);
        rt.transform().setPosition({centre.x, centre.y, 0});
        rt.gameObject().addComponent<Image>();
        return rt;
    }
    Button& button(const std::string& name, Transform& parent, glm::vec2 centre = {960, 540}) {
        RectTransform& rt = panel(name, parent, centre);
        auto& b = rt.gameObject().addComponent<Button>();
        // The name is captured by value because the listener runs long after the argument has
        // gone. The list keeps one entry per click, so a double click would show up as two.
        b.onClick.add([this, name] { clicks.push_back(name); });
        return b;
    }
    engine::UiEventSystem& ui() { return runtime.ui(); }
};

// ---- Hit order ----

struct HitCase {
    const char* name;
    std::function<void(UiEventTest&, Button& a, Button& b)> arrange;
    std::vector<std::string> expected;
};

// In every row, A and B are equal buttons at the same spot and B is the later sibling, so without
// changes B wins. The arrange step alters one thing, and the expected value is the complete click
// list: an empty list means that something took the hit without any button clicking.
const std::vector<HitCase> kHitCases = {
    {"LaterSiblingOnTop", [](UiEventTest&, Button&, Button&) {}, {"B"}},
    {"TopNotARaycastTarget_ClickPassesThrough",
     [](UiEventTest&, Button&, Button& b) { b.getComponent<Image>()->raycastTarget = false; }, {"A"}},
    {"TopUnderGroupThatDoesNotBlock_ClickPassesThrough",
     [](UiEventTest&, Button&, Button& b) { b.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false; },
     {"A"}},
    {"TopUnderDisabledGroup_StillHit",
     [](UiEventTest&, Button&, Button& b) {
         // The group says that it lets touches through, but it is disabled, so its setting must
         // not count and B is still hit.
         auto& g = b.gameObject().addComponent<CanvasGroup>();
         g.blocksRaycasts = false;
         g.setEnabled(false);
     },
     {"B"}},
    {"TopImageDisabled_ClickPassesThrough",
     [](UiEventTest&, Button&, Button& b) { b.getComponent<Image>()->setEnabled(false); }, {"A"}},
    {"SiblingOrderChanged_FirstBecomesTop",
     [](UiEventTest&, Button& a, Button&) { a.transform().setAsLastSibling(); }, {"A"}},
    {"NonInteractableTopStillCoversTheOneBeneath",
     [](UiEventTest&, Button&, Button& b) { b.interactable = false; }, {}},
    {"HigherSortingCanvasOnTop",
     [](UiEventTest& t, Button&, Button&) {
         // The new canvas has order 1 against the default 0 of the first one, so C lies over both
         // A and B.
         Canvas& over = t.makeCanvas("Over", 1);
         t.button("C", over.transform());
     },
     {"C"}},
    {"LowerSortingCanvasBeneath",
     [](UiEventTest& t, Button&, Button&) {
         // This canvas is created last yet has order -1, which shows that the sorting order
         // decides between root canvases and not the order of creation.
         Canvas& under = t.makeCanvas("Under", -1);
         t.button("C", under.transform());
     },
     {"B"}},
    {"DisabledCanvasTakesNothing",
     [](UiEventTest& t, Button&, Button&) {
         Canvas& over = t.makeCanvas("Over", 1);
         t.button("C", over.transform());
         over.setEnabled(false);
     },
     {"B"}},
    {"InactiveParentTakesNothing",
     [](UiEventTest& t, Button&, Button& b) {
         // B moves under the holder before the holder is switched off, so B becomes inactive
         // through its parent while its own settings stay untouched.
         auto& holder = RectTransform::create("Holder", &t.canvas->transform());
         b.transform().setParent(&holder.transform());
         holder.gameObject().setActive(false);
     },
     {"A"}},
    {"FullScreenPanelOnAHigherCanvasCoversEveryButtonBeneath",
     [](UiEventTest& t, Button&, Button&) {
         // The backdrop is a bare image with no button. It covers the whole 1920 x 1080 screen and
         // absorbs the tap, so neither A nor B clicks.
         Canvas& modal = t.makeCanvas("Modal", 1);
         t.panel("Backdrop", modal.transform(), {960, 540}, {1920, 1080});
     },
     {}},
    {"NestedCanvasDrawsInItsParentsPlaceWhateverItsOrder",
     [](UiEventTest&, Button&, Button& b) { b.gameObject().addComponent<Canvas>().sortingOrder = -5; }, {"B"}},
    {"NestedCanvasThatOverridesSortingGoesUnderItsParent",
     [](UiEventTest&, Button&, Button& b) {
         // With overrideSorting on, the nested order counts against the root canvas: -5 is below
         // 0, so B drops under A. The row before sets the same -5 without the override and B stays
         // on top.
         auto& own = b.gameObject().addComponent<Canvas>();
         own.overrideSorting = true;
         own.sortingOrder = -5;
     },
     {"A"}},
    {"NestedCanvasThatOverridesSortingGoesOverAHigherRoot",
     [](UiEventTest& t, Button& a, Button&) {
         // Three layers compete here: B on the root canvas at 0, C at 1, and A lifted out to 2 by
         // its own canvas. A wins although it is the earlier sibling and its root lies below C's.
         Canvas& over = t.makeCanvas("Over", 1);
         t.button("C", over.transform());
         auto& own = a.gameObject().addComponent<Canvas>();
         own.overrideSorting = true;
         own.sortingOrder = 2;
     },
     {"A"}},
    {"NestedCanvasThatOverridesSortingIsHiddenWithItsParent",
     [](UiEventTest& t, Button&, Button& b) {
         // Order 5 would put B on top, but overriding the sorting doesn't detach B from the
         // hierarchy: an inactive ancestor still removes it.
         auto& holder = RectTransform::create("Holder", &t.canvas->transform());
         b.transform().setParent(&holder.transform());
         auto& own = b.gameObject().addComponent<Canvas>();
         own.overrideSorting = true;
         own.sortingOrder = 5;
         holder.gameObject().setActive(false);
     },
     {"A"}},
    {"NestedCanvasThatOverridesSortingIsOffWithACanvasAbove",
     [](UiEventTest& t, Button&, Button& b) {
         // The disabled canvas sits between the root and B's own canvas. B's canvas is enabled and
         // sorted highest, yet a canvas switched off above it takes B out of the hit test.
         auto& holder = RectTransform::create("Holder", &t.canvas->transform());
         auto& middle = holder.gameObject().addComponent<Canvas>();
         b.transform().setParent(&holder.transform());
         auto& own = b.gameObject().addComponent<Canvas>();
         own.overrideSorting = true;
         own.sortingOrder = 5;
         middle.setEnabled(false);
     },
     {"A"}},
    {"NestedCanvasThatOverridesSortingKeepsAGroupAboveThatDoesNotBlock",
     [](UiEventTest& t, Button&, Button& b) {
         // The group is on an ancestor outside B's own canvas. Its blocksRaycasts value still
         // reaches B across the overriding canvas, so the tap falls through to A.
         auto& holder = RectTransform::create("Holder", &t.canvas->transform());
         holder.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
         b.transform().setParent(&holder.transform());
         auto& own = b.gameObject().addComponent<Canvas>();
         own.overrideSorting = true;
         own.sortingOrder = 5;
     },
     {"A"}},
};

// GoogleTest picks this overload up by argument-dependent lookup and prints the row's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class UiHitOrder : public UiEventTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UiHitOrder, ClickGoesToTheTopmostRaycastTarget) {
    Button& a = button("A", canvas->transform());
    Button& b = button("B", canvas->transform());
    // B must be created after A: the rows rely on B being the later sibling and hence on top.
    GetParam().arrange(*this, a, b);
    driver.tapAt({960, 540});
    // Comparing the whole list catches a wrong button, a missing click and an extra click in one
    // check.
    EXPECT_EQ(clicks, GetParam().expected);
}

// The row name becomes part of the test name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ui, UiHitOrder, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Buttons ----

TEST_F(UiEventTest, ButtonClicksOnceOnlyWhileInteractable) {
    Button& b = button("B", canvas->transform());
    b.interactable = false;
    driver.tap(*b.getComponent<RectTransform>());
    EXPECT_TRUE(clicks.empty());

    b.interactable = true;
    driver.tap(*b.getComponent<RectTransform>());
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});

    // The button's own flag is still true here; the group on the canvas above is what blocks it,
    // so the count stays at 1.
    auto& group = canvas->gameObject().addComponent<CanvasGroup>();
    group.interactable = false;
    driver.tap(*b.getComponent<RectTransform>());
    EXPECT_EQ(clicks.size(), 1u);

    // Invoking the event directly bypasses the interactable check, which guards pointer clicks.
    // The group is still off, yet the count goes from 1 to 2.
    b.onClick.invoke();  // code raises the event itself
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UiEventTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    button("A", canvas->transform(), {500, 500});
    button("B", canvas->transform(), {1400, 500});
    engine::InputSystem& in = runtime.input();
    // Each touch phase gets its own step, so the press on A, the slide and the release over B are
    // handled in separate frames. A has the press without the release and B the release without
    // the press, so neither clicks.
    in.touchBegin(0, {500, 500});
    step();
    in.touchMove(0, {1400, 500});  // slide off A onto B and lift there
    step();
    in.touchEnd(0);
    step();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventTest, PressSelectsTheButtonAndEmptyScreenClearsIt) {
    Button& b = button("B", canvas->transform());
    driver.tapAt({960, 540});
    EXPECT_EQ(ui().selectedGameObject(), &b.gameObject());
    // The button covers x 860 to 1060 and y 440 to 640, so this tap hits nothing, and a press on
    // nothing drops the selection.
    driver.tapAt({100, 100});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

// ---- Drags ----

TEST_F(UiEventTest, DragDeltasAddUpToTheFingersPath) {
    RectTransform& knob = panel("Knob", canvas->transform());
    auto& probe = knob.gameObject().addComponent<PointerProbe>(journal, "knob");
    // 12 steps of about 6 px: the drag begins on the second, and its first delta covers both.
    driver.drag(knob, {37, -61}, 12);
    EXPECT_TRUE(near(probe.dragSum, {37, -61}));
    // Twelve moves give eleven drag events: the first move stays under the threshold and is held
    // back, and its distance is delivered with the second. The sum therefore still equals the full
    // path.
    EXPECT_EQ(probe.dragEvents, 11);
    // Compared exactly because the position is the finger's own last point, not a sum of deltas.
    EXPECT_EQ(probe.lastDragPosition, glm::vec2(960 + 37, 540 - 61));
    // Released over the object that took both the press and the drag: that is a click too.
    EXPECT_EQ(journal, (std::vector<std::string>{"knob:enter", "knob:down", "knob:beginDrag", "knob:up", "knob:click",
                                                 "knob:endDrag", "knob:exit"}));
}

TEST_F(UiEventTest, MovementUnderTheThresholdIsNoDrag) {
    RectTransform& knob = panel("Knob", canvas->transform());
    auto& probe = knob.gameObject().addComponent<PointerProbe>(journal, "knob");
    // The whole path is one pixel short of the threshold, so no drag begins and the release still
    // counts as a click. The journal must show neither beginDrag nor endDrag.
    driver.drag(knob, {engine::UiEventSystem::kDragThreshold - 1.0f, 0.0f}, 3);
    EXPECT_EQ(probe.dragEvents, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"knob:enter", "knob:down", "knob:up", "knob:click", "knob:exit"}));
}

TEST_F(UiEventTest, DragStaysWithItsTargetWhenItStopsBlockingTouches) {
    // A dragged icon that lets touches through while it moves (so it can be dropped on things).
    RectTransform& icon = panel("Icon", canvas->transform());
    auto& group = icon.gameObject().addComponent<CanvasGroup>();
    auto& probe = icon.gameObject().addComponent<PointerProbe>(journal, "icon");
    // From this callback on, raycasts pass through the icon. The pointer therefore exits it in
    // mid-drag and the release gives no click, but the drag, once started, stays bound to the
    // icon: it receives the full 300 px as well as the up and endDrag events.
    probe.onBegin = [&](PointerProbe&) { group.blocksRaycasts = false; };
    driver.drag(icon, {300, 0}, 5);
    EXPECT_TRUE(near(probe.dragSum, {300, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"icon:enter", "icon:down", "icon:beginDrag", "icon:exit", "icon:up",
                                                 "icon:endDrag"}));
}

TEST_F(UiEventTest, DragOnAChildOfAButtonGoesToTheDragHandlerAndCancelsTheClick) {
    // The item has no drag handler of its own, so the drag goes up to the list. The list spans y
    // 240 to 840, so the finger, ending at 660, is still over it; even so, no click may reach the
    // list.
    RectTransform& list = panel("List", canvas->transform(), {960, 540}, {600, 600});
    auto& probe = list.gameObject().addComponent<PointerProbe>(journal, "list");
    Button& item = button("Item", list.transform());
    driver.drag(*item.getComponent<RectTransform>(), {0, 120}, 4);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(near(probe.dragSum, {0, 120}));
    EXPECT_FALSE(item.isPressed());
    EXPECT_FALSE(has(journal, "list:click"));
}

TEST_F(UiEventTest, TwoFingersDragTwoHandlersAtOnce) {
    RectTransform& left = panel("Left", canvas->transform(), {300, 300});
    RectTransform& right = panel("Right", canvas->transform(), {1600, 300});
    auto& l = left.gameObject().addComponent<PointerProbe>(journal, "L");
    auto& r = right.gameObject().addComponent<PointerProbe>(journal, "R");
    engine::InputSystem& in = runtime.input();
    in.touchBegin(0, {300, 300});
    in.touchBegin(1, {1600, 300});
    step();
    for (int i = 1; i <= 5; ++i) {
        // The fingers move along different axes by different amounts, so any mix-up of their
        // deltas would show in the sums: 5 x 10 = 50 to the right for L, and 5 x 16 = 80 upwards
        // for R.
        in.touchMove(0, {300.0f + 10.0f * i, 300.0f});
        in.touchMove(1, {1600.0f, 300.0f + 16.0f * i});
        step();
        EXPECT_TRUE(ui().isPointerOverGameObject(0));
        EXPECT_TRUE(ui().isPointerOverGameObject(1));
    }
    // Finger 1 lifts first, which must end R's drag and leave L's running until finger 0 lifts
    // too.
    in.touchEnd(1);
    step();
    EXPECT_TRUE(has(journal, "R:endDrag"));
    EXPECT_FALSE(has(journal, "L:endDrag"));
    in.touchEnd(0);
    step();
    EXPECT_TRUE(near(l.dragSum, {50, 0}));
    EXPECT_TRUE(near(r.dragSum, {0, 80}));
    EXPECT_EQ(l.pointerIds, std::vector<int>{0});
    EXPECT_EQ(r.pointerIds, std::vector<int>{1});
}

// ---- Pointer over UI, enter and exit ----

TEST_F(UiEventTest, PointerOverUiFollowsTheFinger) {
    RectTransform& look = panel("Look", canvas->transform());
    // Look covers x 860 to 1060 and Cover 960 to 1160. A finger at 900 is thus on Look alone,
    // while one at 1000 is on both and must report Cover, the later sibling.
    panel("Cover", canvas->transform(), {1060, 540});  // over the look panel's right half
    engine::InputSystem& in = runtime.input();
    EXPECT_FALSE(EventSystem::isPointerOverGameObject());

    in.touchBegin(0, {900, 540});
    step();
    EXPECT_TRUE(EventSystem::isPointerOverGameObject(0));
    // Without an argument the query covers any pointer, so it is true because of finger 0,
    // although finger 1 isn't down.
    EXPECT_TRUE(EventSystem::isPointerOverGameObject());
    EXPECT_FALSE(EventSystem::isPointerOverGameObject(1));
    EXPECT_EQ(EventSystem::gameObjectUnderPointer(0), &look.gameObject());
    EXPECT_EQ(EventSystem::gameObjectUnderPointer(1), nullptr);

    in.touchMove(0, {1000, 540});  // onto the part the cover lies over
    step();
    ASSERT_NE(EventSystem::gameObjectUnderPointer(0), nullptr);
    EXPECT_EQ(EventSystem::gameObjectUnderPointer(0)->name, "Cover");

    in.touchMove(0, {50, 50});  // off the panel, onto empty screen
    step();
    EXPECT_FALSE(EventSystem::isPointerOverGameObject(0));
    EXPECT_FALSE(EventSystem::isPointerOverGameObject());
    EXPECT_EQ(EventSystem::gameObjectUnderPointer(0), nullptr);

    // The move back onto the panels and the lift are queued for the same frame. A lifted finger
    // must not count as over the UI just because its last point was on a panel.
    in.touchMove(0, {960, 540});
    in.touchEnd(0);
    step();
    step();
    EXPECT_FALSE(EventSystem::isPointerOverGameObject());  // lifted

    in.mouseMove({1000, 500});  // a hovering mouse counts too
    step();
    EXPECT_TRUE(EventSystem::isPointerOverGameObject());
    // The mouse is pointer -1, which keeps it apart from touches, whose ids in these tests start
    // at 0.
    EXPECT_TRUE(EventSystem::isPointerOverGameObject(-1));
}

TEST_F(UiEventTest, EnterAndExitFollowTheHierarchy) {
    RectTransform& look = panel("Look", canvas->transform(), {960, 540}, {800, 800});
    look.gameObject().addComponent<PointerProbe>(journal, "look");
    RectTransform& child = panel("Child", look.transform(), {960, 540}, {100, 100});
    child.gameObject().addComponent<PointerProbe>(journal, "child");
    engine::InputSystem& in = runtime.input();
    in.touchBegin(0, {700, 540});
    step();
    // Entering the child gives child:enter but no look:exit, since a pointer over a child is still
    // inside its parent. The same move starts the panel's drag. On lifting, the panel gets up,
    // click and endDrag before its exit.
    in.touchMove(0, {960, 540});  // onto the child: still inside the panel
    step();
    in.touchMove(0, {700, 540});
    step();
    in.touchEnd(0);
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"look:enter", "look:down", "child:enter", "look:beginDrag",
                                                 "child:exit", "look:up", "look:click", "look:endDrag", "look:exit"}));
}

TEST_F(UiEventTest, HandlerOnADisabledBehaviourIsSkippedForItsParent) {
    RectTransform& outer = panel("Outer", canvas->transform());
    auto& outerProbe = outer.gameObject().addComponent<PointerProbe>(journal, "outer");
    RectTransform& inner = panel("Inner", outer.transform(), {960, 540}, {50, 50});
    auto& innerProbe = inner.gameObject().addComponent<PointerProbe>(journal, "inner");
    // The inner image still takes the raycast, since only its probe is disabled. The search for a
    // handler then passes over that probe and goes on to the parent, which gets both the press and
    // the click.
    innerProbe.setEnabled(false);
    driver.tapAt({960, 540});
    EXPECT_TRUE(has(journal, "outer:click"));
    EXPECT_FALSE(has(journal, "inner:click"));
    EXPECT_EQ(outerProbe.pointerIds, std::vector<int>{0});
}

}  // namespace

namespace {

// Each row: where the drag handlers sit over a dragged image; the receiver the event system
// names for the image is the one the drag then reaches.
TEST_F(UiEventTest, TheNamedDragReceiverIsTheOneADragReaches) {
    // innerEnabled matters just where onInner is true; in the other rows the inner panel has no
    // probe to disable.
    const struct {
        const char* what;
        bool onInner, innerEnabled, onOuter;
        const char* receiver;  // nullptr: nothing takes the drag
    } rows[] = {
        {"its own handler", true, true, true, "Inner"},
        {"a parent's handler", false, true, true, "Outer"},
        {"its own handler disabled: the parent's", true, false, true, "Outer"},
        {"no handler anywhere", false, true, false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        journal.clear();
        RectTransform& outer = panel("Outer", canvas->transform());
        RectTransform& inner = panel("Inner", outer.transform(), {960, 540}, {50, 50});
        if (row.onOuter) outer.gameObject().addComponent<PointerProbe>(journal, "Outer");
        if (row.onInner) inner.gameObject().addComponent<PointerProbe>(journal, "Inner").setEnabled(row.innerEnabled);
        // Asked before the drag, so the answer can't depend on a drag already in progress. It is
        // then compared with the probe that really gets beginDrag.
        GameObject* receiver = engine::UiEventSystem::dragReceiverFor(&inner.gameObject());
        driver.drag(inner, {0, 80}, 4);
        if (!row.receiver) {
            EXPECT_EQ(receiver, nullptr);
            EXPECT_FALSE(has(journal, "Outer:beginDrag") || has(journal, "Inner:beginDrag"));
        } else {
            ASSERT_NE(receiver, nullptr);
            EXPECT_EQ(receiver->name, row.receiver);
            EXPECT_TRUE(has(journal, std::string(row.receiver) + ":beginDrag"));
        }
        // Destroying the outer panel takes the inner one with it. The extra frame lets the removal
        // finish before the next row builds panels at the same place, where leftovers could take
        // its touches.
        GameObject::destroy(&outer.gameObject());
        runtime.stepFrames(1);
    }
}

}  // namespace
