/*
 * Exercises the off-screen indicator through its markers: which targets it lists, where it places
 * each one, which image it draws and which camera it looks through. The fixture builds a camera, a
 * canvas and an indicator; tests then add markers, which put themselves on the indicator's list
 * when switched on. List changes are checked straight away through targets(), while placements,
 * images and warnings are read after a step(). Positions are in virtual screen pixels with y
 * growing upward, so the top edge has the larger value.
 */
#include "packages/indicator/off_screen_indicator.h"
#include "packages/indicator/target_marker.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/support/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using pkg::indicator::IndicatorState;
using pkg::indicator::OffScreenIndicator;
using pkg::indicator::TargetMarker;
using ::testing::ElementsAre;

// The default virtual screen is 1920 x 1080; the default margins keep arrows 40 px from the
// left and right edges and 50 px from the top and bottom.
constexpr float kLeft = 40.0f, kRight = 1880.0f, kBottom = 50.0f, kTop = 1030.0f;
// Tolerance for positions held at an edge, which are exact margins; projected on-screen positions
// get a looser half pixel.
constexpr float kPx = 0.01f;

// A main camera at the origin looking along +z, the indicator under a canvas, no targets.
class IndicatorTest : public enginetest::EngineTest {
protected:
    // These members are initialised in declaration order, and the indicator is parented to the
    // canvas, so the canvas must stay declared above it.
    GameObject& mainCamera = makeMainCamera();
    engine::Canvas& canvas = makeCanvas();
    OffScreenIndicator& indicator =
        engine::RectTransform::create("Indicator", &canvas.transform()).gameObject().addComponent<OffScreenIndicator>();

    // Tests that never call setCamera depend on the indicator finding this camera on its own.
    static GameObject& makeMainCamera() {
        GameObject& go = GameObject::create("Main Camera");
        go.tag = "MainCamera";
        go.addComponent<engine::Camera>();
        return go;
    }
    static engine::Canvas& makeCanvas() {
        GameObject& go = GameObject::create("Canvas");
        go.addComponent<engine::RectTransform>();
        return go.addComponent<engine::Canvas>();
    }
    // The default position is 10 units straight ahead of the unrotated camera, which projects to
    // the centre of the screen.
    TargetMarker& makeMarker(const std::string& name, glm::vec3 at = {0, 0, 10}) {
        GameObject& go = GameObject::create(name);
        go.transform().setPosition(at);
        return go.addComponent<TargetMarker>();
    }
    // Keeps the list's order and duplicates, so ElementsAre on the result also catches a target
    // registered twice.
    std::vector<TargetMarker*> listed() const {
        std::vector<TargetMarker*> out;
        for (const auto& t : indicator.targets()) out.push_back(t.get());
        return out;
    }
};

enum class Where { OnScreen, Left, Right, Top, Bottom, TopLeft };

// One marker and one camera are reused for every row, so each row sets both the yaw and the
// position before stepping. A yaw of 90 turns the view to +x and its right-hand side to -z.
TEST_F(IndicatorTest, PlacesEachTargetOnScreenOrAtTheEdgeOnItsSide) {
    TargetMarker& marker = makeMarker("Target");
    struct Row {
        const char* what;
        float cameraYaw;
        glm::vec3 target;
        Where where;
        glm::vec2 onScreenAt;  // for OnScreen rows
        float angle;           // NaN: not checked
    };
    // NaN marks a row whose arrow angle is left unchecked, since no real angle can be mistaken for
    // it.
    const float any = NAN;
    // An offset of 5.132 at depth 10 lands 480 px right of centre, 960 + 480 = 1440, so about
    // 10.264 would reach the screen's right border. Targets behind the camera go to the side they
    // are really on, not to the mirrored side a plain projection would give.
    const std::vector<Row> rows{
        {"ahead, centre of the view", 0, {0, 0, 10}, Where::OnScreen, {960, 540}, 0},
        {"ahead, halfway to the right edge", 0, {5.132f, 0, 10}, Where::OnScreen, {1440, 540}, 0},
        {"ahead, far to the right", 0, {100, 0, 10}, Where::Right, {}, 0},
        {"ahead, far to the left", 0, {-100, 0, 10}, Where::Left, {}, 180},
        {"ahead, far above", 0, {0, 100, 10}, Where::Top, {}, 90},
        {"level with the camera, to its right", 0, {10, 0, 0}, Where::Right, {}, 0},
        {"behind, to the right", 0, {5, 0, -10}, Where::Right, {}, 0},
        {"behind, to the left", 0, {-5, 0, -10}, Where::Left, {}, 180},
        {"behind, above", 0, {0, 5, -10}, Where::Top, {}, 90},
        {"behind, below", 0, {0, -5, -10}, Where::Bottom, {}, -90},
        {"straight behind goes to the bottom", 0, {0, 0, -10}, Where::Bottom, {}, -90},
        {"just behind, far up and left: the corner", 0, {-50, 30, -1}, Where::TopLeft, {}, any},
        {"camera facing +x: a target at -z is on its right", 90, {0, 0, -10}, Where::Right, {}, 0},
        {"camera facing +x: a target behind and left", 90, {-10, 0, 3}, Where::Left, {}, 180},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        mainCamera.transform().setEulerAngles({0, row.cameraYaw, 0});
        marker.transform().setPosition(row.target);
        step();
        // Stops the test before the index below could read an empty list.
        ASSERT_EQ(indicator.states().size(), 1u);
        const IndicatorState& s = indicator.states()[0];
        EXPECT_EQ(s.target.get(), &marker);
        // The camera stays at the origin in every row, so the length of the target's position is
        // its distance.
        EXPECT_NEAR(s.distance, glm::length(row.target), 1e-3f);
        EXPECT_EQ(s.onScreen, row.where == Where::OnScreen);
        const glm::vec2 p = s.screenPosition;
        switch (row.where) {
            case Where::OnScreen:
                EXPECT_NEAR(p.x, row.onScreenAt.x, 0.5f);
                EXPECT_NEAR(p.y, row.onScreenAt.y, 0.5f);
                break;
            case Where::Left: EXPECT_NEAR(p.x, kLeft, kPx); break;
            case Where::Right: EXPECT_NEAR(p.x, kRight, kPx); break;
            case Where::Top: EXPECT_NEAR(p.y, kTop, kPx); break;
            case Where::Bottom: EXPECT_NEAR(p.y, kBottom, kPx); break;
            case Where::TopLeft:
                EXPECT_NEAR(p.x, kLeft, kPx);
                EXPECT_NEAR(p.y, kTop, kPx);
                break;
        }
        // The switch pins only the coordinate that names the edge; this bounds the other one too,
        // so a target at the right edge can't sit above or below the margins.
        if (row.where != Where::OnScreen) {
            EXPECT_GE(p.x, kLeft - kPx);
            EXPECT_LE(p.x, kRight + kPx);
            EXPECT_GE(p.y, kBottom - kPx);
            EXPECT_LE(p.y, kTop + kPx);
        }
        // The remainder folds whole turns away: -180 against an expected 180 differs by -360,
        // which becomes 0.
        if (!std::isnan(row.angle)) {
            // 180 and -180 are the same direction.
            EXPECT_NEAR(std::remainder(s.angleDegrees - row.angle, 360.0f), 0.0f, 1.0f);
        }
    }
}

TEST_F(IndicatorTest, MarkerRegistersWhenSwitchedOnAndLeavesWhenSwitchedOff) {
    TargetMarker& marker = makeMarker("Point");
    EXPECT_THAT(listed(), ElementsAre(&marker));

    // No step() runs between a switch and its check, so the list has to change within the call
    // itself. Both ways of switching off are covered: the whole object here, the component alone
    // further down.
    marker.gameObject().setActive(false);
    EXPECT_THAT(listed(), ElementsAre());
    marker.gameObject().setActive(true);
    marker.gameObject().setActive(true);  // no change, no second entry
    EXPECT_THAT(listed(), ElementsAre(&marker));
    marker.setEnabled(false);
    EXPECT_THAT(listed(), ElementsAre());
    marker.setEnabled(true);

    // A marker bound to another indicator registers there only.
    OffScreenIndicator& other = GameObject::create("Other").addComponent<OffScreenIndicator>();
    TargetMarker& bound = GameObject::create("Bound").addComponent<TargetMarker>();
    // A marker picks its indicator at the moment it is switched on, and it is already on once
    // added. It is therefore switched off, bound and switched on again; setting the field alone
    // would leave it on the first indicator's list.
    bound.setEnabled(false);
    bound.indicator = &other;
    bound.setEnabled(true);
    EXPECT_THAT(listed(), ElementsAre(&marker));
    ASSERT_EQ(other.targets().size(), 1u);
    EXPECT_EQ(other.targets()[0].get(), &bound);
}

TEST_F(IndicatorTest, IndicatorMadeAfterItsMarkersPicksThemUp) {
    TargetMarker& early = makeMarker("Early");
    GameObject::destroy(&indicator.gameObject());
    // Lets the destruction go through first, so the new indicator is the only one left to take the
    // marker.
    step();
    OffScreenIndicator& late = GameObject::create("Late").addComponent<OffScreenIndicator>();
    // Checked without a step(): the new indicator has collected the existing marker by the time it
    // is added.
    ASSERT_EQ(late.targets().size(), 1u);
    EXPECT_EQ(late.targets()[0].get(), &early);
}

TEST_F(IndicatorTest, TargetChangedDropsDeadAndInactiveTargetsAndRestoresLiveMarkers) {
    TargetMarker& kept = makeMarker("Kept", {0, 0, 10});
    TargetMarker& hidden = makeMarker("Hidden", {0, 0, 20});
    TargetMarker& destroyed = makeMarker("Destroyed", {0, 0, 30});
    TargetMarker& switchedOff = makeMarker("SwitchedOff", {0, 0, 40});
    switchedOff.gameObject().setActive(false);

    // Empties the list without switching any marker off, which leaves "Kept" live but unlisted
    // until onTargetChanged() restores it.
    indicator.clearTargets();
    indicator.addTarget(hidden);
    indicator.addTarget(hidden);  // duplicates are kept, one per add
    indicator.addTarget(switchedOff);
    indicator.addTarget(destroyed);
    // "Hidden" twice, "SwitchedOff" and "Destroyed"; adding by hand accepts a target whose object
    // is off. Of these, only "Hidden" and "Destroyed" earn a state below.
    EXPECT_EQ(indicator.targets().size(), 4u);
    step();
    EXPECT_EQ(indicator.states().size(), 2u);  // one state per distinct target that is on

    // No step() follows before onTargetChanged(), so a target destroyed in this same frame must
    // already count as dead.
    GameObject::destroy(&destroyed.gameObject());
    hidden.gameObject().setActive(false);
    int notified = 0;
    indicator.targetsChanged.add([&] { ++notified; });
    indicator.onTargetChanged();

    EXPECT_EQ(notified, 1);
    // The cleared marker still switched on comes back; the rest dropped out.
    EXPECT_THAT(listed(), ElementsAre(&kept));
    step();
    ASSERT_EQ(indicator.states().size(), 1u);
    EXPECT_EQ(indicator.states()[0].target.get(), &kept);
}

// Three markers cover the three outcomes: an icon in view, an arrow at the right edge, and nothing
// for an off-screen marker that has its arrow turned off.
TEST_F(IndicatorTest, DrawsTheMarkersIconOnScreenAndItsArrowAtTheEdge) {
    TargetMarker& ahead = makeMarker("Ahead", {5.132f, 0, 10});
    ahead.iconSprite = "icon_box";
    ahead.arrowSprite = "icon_arrow";
    ahead.color = {1, 0.5f, 0, 1};
    TargetMarker& behind = makeMarker("Behind", {5, 0, -10});
    behind.arrowSprite = "icon_arrow";
    TargetMarker& silent = makeMarker("NoArrow", {-5, 0, -10});
    silent.showOffScreenArrow = false;
    step();

    std::vector<engine::Image*> images = indicator.gameObject().getComponentsInChildren<engine::Image>();
    ASSERT_EQ(images.size(), 2u);  // the hidden one's image is inactive
    // The images come back in the order their markers were made, so the first belongs to "Ahead"
    // and the second to "Behind".
    engine::Image& box = *images[0];
    EXPECT_EQ(box.sprite, "icon_box");
    EXPECT_EQ(box.color, ahead.color);
    // An indicator image must not take pointer hits meant for the interface beneath it.
    EXPECT_FALSE(box.raycastTarget);
    EXPECT_NEAR(box.rectTransform()->screenCenter().x, 1440.0f, 0.5f);
    EXPECT_NEAR(box.rectTransform()->screenCenter().y, 540.0f, 0.5f);
    engine::Image& arrow = *images[1];
    EXPECT_EQ(arrow.sprite, "icon_arrow");
    EXPECT_NEAR(arrow.rectTransform()->screenCenter().x, kRight, 0.5f);

    // Once a target is gone its image goes too.
    GameObject::destroy(&ahead.gameObject());
    // Images follow the targets on a step, so the list is fetched again only after one.
    step();
    images = indicator.gameObject().getComponentsInChildren<engine::Image>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->sprite, "icon_arrow");

    indicator.gameObject().setActive(false);  // switched off, it marks nothing
    // Searched from the canvas, which is still active, and without a step(): the images disappear
    // along with the indicator's object.
    EXPECT_TRUE(canvas.gameObject().getComponentsInChildren<engine::Image>().empty());
}

TEST_F(IndicatorTest, UsesTheCameraItIsGiven) {
    makeMarker("Target", {0, 0, 10});
    GameObject& side = GameObject::create("Side camera");
    engine::Camera& sideCamera = side.addComponent<engine::Camera>();
    side.transform().setEulerAngles({0, 90, 0});  // looking along +x: the target is to its left
    indicator.setCamera(&sideCamera);
    step();
    ASSERT_EQ(indicator.states().size(), 1u);
    EXPECT_FALSE(indicator.states()[0].onScreen);
    EXPECT_NEAR(indicator.states()[0].screenPosition.x, kLeft, kPx);

    GameObject::destroy(&side);  // a camera gone falls back to the main one
    step();
    // The main camera still faces +z, so the target is back in view without another setCamera
    // call.
    EXPECT_TRUE(indicator.states()[0].onScreen);
}

// The fixture's indicator sees a camera on its first step, so losing it later only empties its
// states. The second indicator is made after the camera is destroyed and never has one, which is
// the case that warns.
TEST_F(IndicatorTest, WarnsOnlyWhenItNeverHadACamera) {
    makeMarker("Target");
    step();
    mainCamera.setActive(false);  // a cut-scene or a split view takes the picture for a while
    step();
    EXPECT_TRUE(indicator.states().empty());
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "no camera"), 0u);
    mainCamera.setActive(true);
    step();
    EXPECT_EQ(indicator.states().size(), 1u);

    GameObject::destroy(&mainCamera);
    auto& late = engine::RectTransform::create("LateIndicator", &canvas.transform()).gameObject().addComponent<OffScreenIndicator>();
    // Two steps without a camera, so a warning repeated every frame would be counted twice and
    // fail the check below.
    step();
    step();
    EXPECT_TRUE(late.states().empty());
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "'LateIndicator' has no camera"), 1u) << "once, for a scene without one";
}

}  // namespace
