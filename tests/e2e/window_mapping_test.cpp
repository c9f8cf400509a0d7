// Where a point of the window lands on the 1920x1080 virtual screen, through the letterbox.
#include "app/window_command.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    glm::ivec2 size, drawable;
    glm::vec2 windowPoint, virtualPixel;
};

const Case kCases[] = {
    // 1280x720: two thirds, no bars; the window's top left is the screen's top left
    {"no bars, top left", {1280, 720}, {1280, 720}, {0, 0}, {0, 1080}},
    {"no bars, centre", {1280, 720}, {1280, 720}, {640, 360}, {960, 540}},
    {"no bars, bottom right", {1280, 720}, {1280, 720}, {1280, 720}, {1920, 0}},
    // 1280x1000: two thirds, 140-pixel bars above and below
    {"bars above and below, the screen's top", {1280, 1000}, {1280, 1000}, {0, 140}, {0, 1080}},
    {"bars above and below, in the top bar", {1280, 1000}, {1280, 1000}, {640, 0}, {960, 1290}},
    // 2000x720: two thirds, 360-pixel bars left and right
    {"bars left and right, the screen's left", {2000, 720}, {2000, 720}, {360, 720}, {0, 0}},
    // a high-density screen: twice the pixels of the window's units
    {"twice the pixels", {1280, 720}, {2560, 1440}, {320, 180}, {480, 810}},
};

TEST(WindowView, AWindowPointLandsOnTheVirtualScreenThroughTheLetterboxAndBack) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const app::WindowView view{.size = c.size, .drawable = c.drawable};
        const glm::vec2 v = view.toVirtual(c.windowPoint);
        EXPECT_NEAR(v.x, c.virtualPixel.x, 0.01f);
        EXPECT_NEAR(v.y, c.virtualPixel.y, 0.01f);
        const glm::vec2 back = view.toWindow(c.virtualPixel);
        EXPECT_NEAR(back.x, c.windowPoint.x, 0.01f);
        EXPECT_NEAR(back.y, c.windowPoint.y, 0.01f);
    }
}

TEST(WindowView, AWindowWithNoSizeMapsToTheCornerRatherThanDividingByZero) {
    for (const app::WindowView view : {app::WindowView{.size = {0, 0}, .drawable = {0, 0}},
                                       app::WindowView{.size = {1280, 720}, .drawable = {0, 0}},
                                       app::WindowView{.size = {0, 720}, .drawable = {1280, 720}}}) {
        const glm::vec2 v = view.toVirtual({100, 100});
        EXPECT_EQ(v, glm::vec2(0.0f));
        EXPECT_EQ(view.toWindow({100, 100}), glm::vec2(0.0f));
    }
}

}  // namespace
