// The friend's call as the player sees it: the split screen's two cameras, the caller on the left
// and the player on the right, each figure whole and in its own clothes, under a clear sky.
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/snapshot_probe.h"

#include <string>

namespace {

using e2e::SnapshotPicture;

constexpr int kWidth = 960, kHeight = 540, kHalf = kWidth / 2;

// The figures' clothes, as content/figure_looks.cpp paints them.
constexpr glm::vec3 kFriendShirt{0.92f, 0.72f, 0.12f};
constexpr glm::vec3 kFriendTrousers{0.40f, 0.26f, 0.16f};
constexpr glm::vec3 kPlayerShirt{0.20f, 0.42f, 0.70f};
constexpr glm::vec3 kPlayerSkin{0.85f, 0.65f, 0.50f};
constexpr glm::vec3 kPlayerCap{0.75f, 0.15f, 0.10f};

bool isSky(glm::vec3 c) { return c.z > c.x + 0.1f && c.z > c.y && c.z > 0.7f; }
// `seen` has `colour`'s hue at whatever brightness: the figures face away from the sun here.
bool sameHue(glm::vec3 seen, glm::vec3 colour) {
    const float length = glm::length(seen);
    return length > 0.05f && glm::length(seen / length - glm::normalize(colour)) < 0.05f;
}

// A fresh profile's first call, answered after the on-foot lessons, 3 s into its dialogue.
const std::string kAnswered = e2e::kOnFootLessonToTheSprint + "tap SprintButtonChar\nwait 1.6\ndrag CallIcon 60 0\nwait 3\n";

class CallViews : public e2e::PlayScript {
protected:
    SnapshotPicture answered() {
        const std::string file = (dir / "call.png").string();
        const e2e::ProgramRun run = play("--mode story --mission 1", kAnswered + "snapshot " + file + " 960 540\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
        return SnapshotPicture::load(file);
    }
    // Pixels of `colour` in the box.
    static int pixels(const SnapshotPicture& p, int x0, int y0, int x1, int y1, glm::vec3 colour) {
        return p.count(x0, y0, x1, y1, [&](glm::vec3 c) { return sameHue(c, colour); });
    }
    static int inHalf(const SnapshotPicture& p, int x0, glm::vec3 colour) { return pixels(p, x0, 0, x0 + kHalf, kHeight, colour); }
};

TEST_F(CallViews, TheFriendStandsInTheLeftViewInOtherClothesThanThePlayer) {
    const SnapshotPicture p = answered();
    ASSERT_EQ(p.width, kWidth);
    // The camera looks at the friend's feet, in the middle of the view: the figure stands over it.
    const int middle = kHalf / 2;
    EXPECT_GT(pixels(p, middle - 60, 0, middle + 60, kHeight / 2, kFriendShirt), 1000);
    EXPECT_GT(pixels(p, middle - 60, kHeight / 4, middle + 60, kHeight / 2, kFriendTrousers), 500);
    EXPECT_LT(inHalf(p, 0, kPlayerShirt), 50) << "the caller is not dressed as the player";
}

TEST_F(CallViews, ThePlayerShowsWholeInTheRightViewHeadAndCapIncluded) {
    const SnapshotPicture p = answered();
    ASSERT_EQ(p.width, kWidth);
    EXPECT_GT(inHalf(p, kHalf, kPlayerShirt), 400);
    EXPECT_GT(inHalf(p, kHalf, kPlayerSkin), 100) << "the head";
    EXPECT_GT(inHalf(p, kHalf, kPlayerCap), 30) << "the cap";
}

TEST_F(CallViews, NeitherHalfIsDimmed) {
    const SnapshotPicture p = answered();
    ASSERT_EQ(p.width, kWidth);
    // Sky over each figure: a dark backing over the views would take its blue away.
    for (int x0 : {0, kHalf}) {
        EXPECT_GT(p.count(x0, 0, x0 + kHalf, 20, isSky), kHalf * 20 / 4) << "sky over the half from " << x0;
    }
}

}  // namespace
