// Story mission 1 writes in the world what to tap: "TAP THE POST" over the hook post while the
// winch waits for it, "TAP THE ROCK" over the rock once the car reaches it. In the picture, at
// that moment, the hint's white letters stand over the post or the rock where `where` puts them.
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/snapshot_probe.h"

#include <string>

namespace {

using e2e::SnapshotPicture;

constexpr float kScale = 0.5f;  // picture pixels per virtual pixel

// Up to the winch armed in the mud, its first hook post on screen.
const std::string kToThePost = e2e::kMissionOneStuckInTheMud + "tap WinchBtn_Throw\nwait 0.5\n";

// From there, winched out, on along the road and up to the rock.
const std::string kOnToTheRock = "touch WinchObjFirstTime\n" + e2e::kMissionOneOutOfTheMud + e2e::kMissionOneOnToTheRock;

struct HintRow {
    const char* id;
    std::string script;
    const char* hint;    // the object the text stands on
    const char* target;  // what it asks to tap
    int halfWidth;       // of its line of letters, picture pixels, at least
};

void PrintTo(const HintRow& row, std::ostream* os) { *os << row.id; }

bool white(glm::vec3 c) { return c.x > 0.85f && c.y > 0.85f && c.z > 0.85f; }

class TapHints : public e2e::PlayScript, public ::testing::WithParamInterface<HintRow> {};

TEST_P(TapHints, ShowOverWhatToTapWhenAsked) {
    const HintRow& row = GetParam();
    seedProfile({{"IsPhoneFistTime", 1}});
    const std::string picture = (dir / "hint.png").string();
    const e2e::ProgramRun run = play("--mode story --mission 1", row.script + "where " + row.target + "\nwhere " + row.hint +
                                                                     "\nsnapshot " + picture + " 960 540\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const SnapshotPicture p = SnapshotPicture::load(picture);
    ASSERT_EQ(p.width, 960) << run.output << run.errors;
    const glm::ivec2 target = e2e::whereInPicture(run.output, row.target, kScale);
    const glm::ivec2 hint = e2e::whereInPicture(run.output, row.hint, kScale);
    ASSERT_GE(hint.y, 0) << "the hint is shown and in view\n" << run.output;
    EXPECT_LT(hint.y, target.y - 10) << "above what it names";
    EXPECT_NEAR(hint.x, target.x, 10);

    const int w = row.halfWidth;
    EXPECT_GT(p.count(hint.x - w, hint.y - 12, hint.x + w, hint.y + 12, white), 150) << run.output;
    EXPECT_GT(p.count(hint.x - w, hint.y - 12, hint.x - w / 2, hint.y + 12, white), 20) << "its first word";
    EXPECT_GT(p.count(hint.x + w / 2, hint.y - 12, hint.x + w, hint.y + 12, white), 20) << "its last word";
}

INSTANTIATE_TEST_SUITE_P(MissionOne, TapHints,
                         ::testing::Values(HintRow{"Post", kToThePost, "HookAttachText", "WinchObjFirstTime", 70},
                                           HintRow{"Rock", kToThePost + kOnToTheRock, "StonePullText", "Rock", 120}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
