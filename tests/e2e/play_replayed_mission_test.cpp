// Finishing a story mission stores the progress it made and its figures under its own number; a
// mission played again after later ones keeps the progress already made.
#include "tests/e2e/play_output.h"
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::outputOf;

struct Replay {
    const char* name;
    int storedProgress;
    int mission;  // 1 to 4
    // The larger of storedProgress and mission in each row: stored 2 and mission 3 give 3, stored
    // 4 and mission 1 stay at 4.
    int progressAfter;
};

class PlayReplayedMission : public e2e::PlayScript, public ::testing::WithParamInterface<Replay> {};

TEST_P(PlayReplayedMission, KeepsTheFurthestProgressAndFilesItsFigures) {
    const Replay& row = GetParam();
    // Only the progress is seeded, so the time and distance keys looked for below have to come
    // from this run.
    seedProfile({{"StoryModeMission", row.storedProgress}});
    const auto run = play("--mode story --mission " + std::to_string(row.mission), "wait 2\ncomplete\nwait 1\nprefs\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string prefs = outputOf(run.output, "prefs", 0);
    // The closing newline makes the number match whole: without it, an expected 1 would also be
    // found in a stored 10.
    EXPECT_NE(prefs.find("StoryModeMission = " + std::to_string(row.progressAfter) + "\n"), std::string::npos) << prefs;
    // Only the key's presence is checked, since the measured value is not fixed here; the " = "
    // right after the number keeps mission 1 from matching a key ending in 10.
    EXPECT_NE(prefs.find("MissionTime" + std::to_string(row.mission) + " = "), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("MissionDistance" + std::to_string(row.mission) + " = "), std::string::npos) << prefs;
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayReplayedMission,
                         ::testing::Values(Replay{"TheFirstTime", 0, 1, 1}, Replay{"TheNextMission", 2, 3, 3},
                                           Replay{"AnEarlierMissionAfterAll", 4, 1, 4},
                                           Replay{"TheLastAgain", 4, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
