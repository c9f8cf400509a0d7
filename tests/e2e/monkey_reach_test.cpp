// The random player follows what the game points at far enough to finish missions: in the open
// world it drives to a station's sign, takes the start button and the objective's OK, and the
// guided legs carry it through the mission to its result.
#include "tests/e2e/program_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Reach {
    const char* name;
    const char* options;
    const char* seed;
    const char* seconds;
    const char* finished;              // the run's own count of missions finished
    std::vector<const char*> gestures;  // lines its log holds on the way
};

class MonkeyReachTest : public e2e::PlayScript, public ::testing::WithParamInterface<Reach> {};

TEST_P(MonkeyReachTest, FinishesAMission) {
    const Reach& r = GetParam();
    const std::string logFile = (dir / "log.txt").string();
    const auto played = run(std::string("monkey --seed ") + r.seed + " --seconds " + r.seconds + " --quiet " + r.options + " --log " + logFile);
    ASSERT_EQ(played.exitCode, 0) << played.output << played.errors;
    EXPECT_NE(played.output.find(std::string(" ") + r.finished + " missions finished, every rule kept"), std::string::npos) << played.output;
    const std::string log = e2e::readFile(logFile);
    for (const char* gesture : r.gestures) EXPECT_NE(log.find(gesture), std::string::npos) << gesture << "\n" << log;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, MonkeyReachTest,
    ::testing::Values(Reach{"OpenWorld", "--mode openworld", "5", "300", "1",
                            {"drive-to-target", "tap StartButtonOpenWorldMissions", "OpenWorldObjectiveOk"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
