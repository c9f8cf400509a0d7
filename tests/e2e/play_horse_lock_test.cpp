// The first two story missions pen the horse in until the player has completed two missions:
// walking up to the pen shows the lock notice with its message, walking away hides it, and the
// walls keep the player out of the horse's reach, so no MOUNT. With "Xp" at 2 the pen is gone
// and the same walk ends at the horse with the mount offered. The play commands as the program
// runs them; the character put where a walk would have brought it.
#include "engine/prefs/pref_store.h"
#include "game/core/pref_manager.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"
#include "tests/e2e/scene_play_fixture.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

struct LockRow {
    const char* id;
    int missionIndex;  // 0: story mission 1
    int xp;
    bool locked;
};

void PrintTo(const LockRow& row, std::ostream* os) { *os << row.id; }

constexpr const char* kNotice = "COMPLETE TWO MISSIONS TO RIDE THE HORSE";

class HorseLockPlay : public e2e::ScenePlay, public ::testing::WithParamInterface<LockRow> {
protected:
    void SetUp() override {
        ScenePlay::SetUp();
        runtime.prefs().setInt("Xp", GetParam().xp);
        ModeSelection::Modes = ModeSelection::GameModes::StoryMode;
        PrefManager::MissionIndex = GetParam().missionIndex;
        loadGameplay();
        run("wait 2\n");
        ASSERT_TRUE(hub && hub->Horse && hub->Character);
    }
    void putCharacter(glm::vec3 offsetFromHorse) {
        hub->Character->transform().setPosition(hub->Horse->transform().position() + offsetFromHorse + glm::vec3(0, 0.05f, 0));
    }
    float distanceToHorse() const {
        glm::vec3 d = hub->Character->transform().position() - hub->Horse->transform().position();
        d.y = 0.0f;
        return glm::length(d);
    }
};

TEST_P(HorseLockPlay, ThePenKeepsTheHorseUntilTwoMissionsAreDone) {
    const LockRow& row = GetParam();
    const std::string start = run("screen\n");
    EXPECT_EQ(start.find(kNotice), std::string::npos) << "no notice far from the horse\n" << start;

    putCharacter({4.0f, 0, 0});  // just outside the pen's side wall
    const std::string near = run("wait 0.5\nscreen\n");
    EXPECT_EQ(near.find(kNotice) != std::string::npos, row.locked) << near;

    const std::string walked = run("walk-to-target 6 Horse(Clone)\nscreen\n");
    EXPECT_EQ(walked.find("  HorseMount \"MOUNT\"\n") != std::string::npos, !row.locked) << walked;
    if (row.locked) {
        EXPECT_GT(distanceToHorse(), 2.9f) << "the walls hold the player outside the horse's reach\n" << walked;
        EXPECT_NE(walked.find(kNotice), std::string::npos) << walked;
    }

    putCharacter({12.0f, 0, 0});
    const std::string away = run("wait 0.5\nscreen\n");
    EXPECT_EQ(away.find(kNotice), std::string::npos) << "walking away hides the notice\n" << away;
}

INSTANTIATE_TEST_SUITE_P(Rows, HorseLockPlay,
                         ::testing::Values(LockRow{"FirstMissionNewPlayer", 0, 0, true},
                                           LockRow{"FirstMissionOneDone", 0, 1, true},
                                           LockRow{"SecondMissionOneDone", 1, 1, true},
                                           LockRow{"FirstMissionTwoDone", 0, 2, false},
                                           LockRow{"SecondMissionThreeDone", 1, 3, false}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
