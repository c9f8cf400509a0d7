/*
 * Checks how rectangles anchored under a canvas turn into screen pixels, and how screen points map
 * back. The fixture builds a canvas with a chosen scale factor and hangs rectangles under it; the
 * tests then read corners, sizes and positions without stepping a frame, so a setter's effect has
 * to be visible on the next read. Expected pixels assume a 1920 x 1080 screen with its origin at
 * the lower left. Anchored positions and sizes are in canvas units, and the scale factor turns
 * them into pixels.
 */
#include "support/engine_fixture.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <functional>

using engine::Canvas;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using enginetest::EngineTest;

namespace {

::testing::AssertionResult near(glm::vec3 actual, glm::vec2 expected) {
    // The z of the corner is ignored, and a thousandth of a pixel is allowed for float rounding.
    if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") != (" << expected.x << ", "
                                         << expected.y << ")";
}

class RectTransformTest : public EngineTest {
protected:
    Canvas& makeCanvas(float scale) {
        auto& go = GameObject::create("Canvas");
        go.addComponent<RectTransform>();
        auto& canvas = go.addComponent<Canvas>();
        canvas.setScaleFactor(scale);
        return canvas;
    }
    // The position is written last, so the anchored position a test starts from is pos, whatever
    // the earlier setters do to it.
    RectTransform& rect(Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 pos,
                        glm::vec2 size) {
        auto& rt = RectTransform::create("R", &parent);
        rt.setAnchors(anchorMin, anchorMax);
        rt.setPivot(pivot);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        return rt;
    }
};

// One rectangle and its expected place. In the bottom-left row, position (10, 20) times 2 gives
// the corner (20, 40), and 100 x 50 units add 200 x 100 pixels, giving (220, 140). With pivot
// (0.25, 0.75) on the screen centre, a 200-pixel square reaches 50 left and 150 down, to (910,
// 390).
struct CornerCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    glm::vec2 lowerLeft, upperRight;  // screen pixels, canvas scale factor 2
    // Differs from size when the anchors are apart, because size is added to the span between
    // them: 960 - 20 = 940 wide in the margin row.
    glm::vec2 localSize;              // width, height in canvas units
};

// The canvas at scale 2 is 960 x 540 units over the 1920 x 1080 screen.
const CornerCase kCorners[] = {
    {"centred: pivot on the screen centre, size doubled on screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
     {0, 0}, {100, 50}, {860, 490}, {1060, 590}, {100, 50}},
    {"bottom-left anchor and pivot: position counts from the screen corner", {0, 0}, {0, 0}, {0, 0}, {10, 20},
     {100, 50}, {20, 40}, {220, 140}, {100, 50}},
    {"top-right anchor and pivot, inset by -10", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {1700, 860},
     {1900, 1060}, {100, 100}},
    {"stretched with a 10-unit margin: size comes from the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
     {-20, -20}, {20, 20}, {1900, 1060}, {940, 520}},
    {"stretched across the bottom, 40 high, pivot at its bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40},
     {0, 10}, {1920, 90}, {960, 40}},
    {"off-centre pivot: the pivot sits on the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0},
     {100, 100}, {910, 390}, {1110, 590}, {100, 100}},
};

TEST_F(RectTransformTest, WorldCornersUnderAScaledCanvas) {
    Canvas& canvas = makeCanvas(2.0f);
    for (const CornerCase& c : kCorners) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = rect(canvas.transform(), c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        auto corners = rt.getWorldCorners();
        // Clockwise from the lower left: lower-left, upper-left, upper-right, lower-right.
        EXPECT_TRUE(near(corners[0], c.lowerLeft));
        EXPECT_TRUE(near(corners[1], {c.lowerLeft.x, c.upperRight.y}));
        EXPECT_TRUE(near(corners[2], c.upperRight));
        EXPECT_TRUE(near(corners[3], {c.upperRight.x, c.lowerLeft.y}));
        // Width and height stay in canvas units; the scale factor shows only in the corners.
        EXPECT_FLOAT_EQ(rt.width(), c.localSize.x);
        EXPECT_FLOAT_EQ(rt.height(), c.localSize.y);
        EXPECT_EQ(rt.anchoredPosition(), c.pos);
        GameObject::destroy(&rt.gameObject());
    }
}

TEST_F(RectTransformTest, NestedRectSitsInItsParentsRectangle) {
    Canvas& canvas = makeCanvas(2.0f);
    RectTransform& parent = rect(canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200});
    // Anchored to the parent's lower-left corner, centred on it.
    RectTransform& child = rect(parent.transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    // The parent's centre is at 960 + 100 * 2 = 1160 and it is 400 pixels square, so its
    // lower-left corner is (960, 340). The child's 40 pixels centred there run from 940 to 980 and
    // from 320 to 360.
    auto corners = child.getWorldCorners();
    EXPECT_TRUE(near(corners[0], {940, 320}));
    EXPECT_TRUE(near(corners[2], {980, 360}));
    EXPECT_EQ(child.screenCenter(), glm::vec2(960, 340));

    // Growing the parent keeps the child on that corner.
    parent.setSizeDelta({400, 200});
    // The parent grows about its centred pivot: 800 pixels wide, its left edge moves to 1160 - 400
    // = 760, and the child starts 20 pixels before that.
    EXPECT_TRUE(near(child.getWorldCorners()[0], {740, 320}));
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(RectTransformTest, ChangingTheScaleFactorKeepsAnchoredPositions) {
    Canvas& canvas = makeCanvas(1.0f);
    RectTransform& corner = rect(canvas.transform(), {1, 0}, {1, 0}, {1, 0}, {-30, 40}, {100, 100});
    EXPECT_TRUE(near(corner.getWorldCorners()[3], {1890, 40}));
    canvas.setScaleFactor(0.5f);
    EXPECT_EQ(corner.anchoredPosition(), glm::vec2(-30, 40));
    // The same 30 and 40 units now cover 15 and 20 pixels: 1920 - 15 = 1905.
    EXPECT_TRUE(near(corner.getWorldCorners()[3], {1905, 20}));
    EXPECT_FLOAT_EQ(corner.screenRect().width, 50.0f);

    canvas.setScaleFactor(0.0f);  // refused
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(log().count(engine::LogLevel::Error, "scale factor"), 1u);
}

TEST_F(RectTransformTest, AnchorsAndPivotChangesKeepTheAnchoredPosition) {
    Canvas& canvas = makeCanvas(1.0f);
    RectTransform& rt = rect(canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {100, 100});
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({0, 0});
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(10, 10));
    // The offset now counts from the lower-left corner, so the centre moves from (970, 550) to
    // (10, 10).
    EXPECT_EQ(rt.screenCenter(), glm::vec2(10, 10));
    rt.setPivot({0, 0});
    // With the pivot at the lower left, that corner lands on (10, 10) instead of the centre.
    EXPECT_EQ(rt.screenRect().min(), glm::vec2(10, 10));

    // Game code moves elements through their transform; the anchored position follows.
    rt.transform().setLocalPosition(rt.transform().localPosition() + glm::vec3(5, -5, 0));
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(15, 5));
}

TEST_F(RectTransformTest, ScreenPointToLocalPoint) {
    Canvas& canvas = makeCanvas(2.0f);
    RectTransform& rt = rect(canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    glm::vec2 local;
    ASSERT_TRUE(rt.screenPointToLocalPoint({980, 550}, local));
    // The result is in canvas units from the pivot, here also the centre: (980 - 960) / 2 = 10 and
    // (550 - 540) / 2 = 5.
    EXPECT_EQ(local, glm::vec2(10, 5));
    // The rectangle covers x 860 to 1060 and y 440 to 640, so the two points lie one pixel inside
    // and one pixel outside its right edge.
    EXPECT_TRUE(rt.containsScreenPoint({1059, 639}));
    EXPECT_FALSE(rt.containsScreenPoint({1061, 540}));
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenWhateverItsParent) {
    auto& holder = GameObject::create("Car");
    // Position, scale and rotation are all set away from their defaults, so inheriting one of them
    // would shift or distort the corners checked below.
    holder.transform().setPosition({300, -20, 7});
    holder.transform().setLocalScale({3, 3, 3});
    holder.transform().setLocalEulerAngles({0, 90, 0});
    auto& go = GameObject::create("VehicleCanvas", &holder.transform());
    auto& canvas = go.addComponent<Canvas>();
    RectTransform& rt = rect(go.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    EXPECT_TRUE(near(rt.getWorldCorners()[0], {0, 0}));
    holder.transform().setPosition({0, 50, 0});  // the car moves; the canvas follows the screen
    EXPECT_TRUE(near(rt.getWorldCorners()[2], {10, 10}));
    EXPECT_EQ(canvas.rect().size(), glm::vec2(1920, 1080));
}

}  // namespace
