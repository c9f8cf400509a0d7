// Story mission 1's guidance arrow rides over the car with the distance to its target written
// in the world over it: in the picture, the text's white letters stand where `where` puts the
// label, above the car, and not beside it.
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/snapshot_probe.h"

#include <string>

namespace {

using e2e::SnapshotPicture;

constexpr int kWidth = 960, kHeight = 540;
constexpr float kScale = 0.5f;  // picture pixels per virtual pixel

bool white(glm::vec3 c) { return c.x > 0.85f && c.y > 0.85f && c.z > 0.85f; }

class ArrowDistanceText : public e2e::PlayScript {};

TEST_F(ArrowDistanceText, ShowsOverTheCarOnceThePlayerDrives) {
    seedProfile({{"IsPhoneFistTime", 1}});  // the friend's first call is what lets the player in
    const std::string picture = (dir / "seated.png").string();
    const e2e::ProgramRun run = play("--mode story --mission 1", e2e::kMissionOneSeated + "where Jeep(Clone)\nwhere ArrowDistance\nsnapshot " + picture + " 960 540\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const SnapshotPicture p = SnapshotPicture::load(picture);
    ASSERT_EQ(p.width, kWidth) << run.output << run.errors;
    const glm::ivec2 car = e2e::whereInPicture(run.output, "Jeep(Clone)", kScale);
    const glm::ivec2 label = e2e::whereInPicture(run.output, "ArrowDistance", kScale);
    ASSERT_GE(label.y, 0) << run.output;
    EXPECT_LT(label.y, car.y - 60) << "the label stands over the car";
    EXPECT_NEAR(label.x, car.x, 20);

    // "DISTANCE 22.0" centred on the label: a line of letters about 100 pixels wide.
    const int letters = p.count(label.x - 60, label.y - 10, label.x + 60, label.y + 10, white);
    EXPECT_GT(letters, 30) << run.output;
    EXPECT_GT(p.count(label.x - 60, label.y - 10, label.x - 20, label.y + 10, white), 3) << "its start";
    EXPECT_GT(p.count(label.x + 20, label.y - 10, label.x + 60, label.y + 10, white), 3) << "its end";
    // Beside it, at the same height, the world shows no such letters.
    EXPECT_EQ(p.count(label.x - 200, label.y - 10, label.x - 100, label.y + 10, white), 0);
}

}  // namespace
