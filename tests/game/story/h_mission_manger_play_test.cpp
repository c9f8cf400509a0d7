// The real second story mission: its root frees the horse for an experienced player and its timer
// counts from the end of the build, shown on the scene's timer.

#include "engine/ui/text.h"
#include "game/core/pref_manager.h"
#include "game/story/h_mission_manger.h"
#include "tests/game/hub/gameplay_scene_fixture.h"

#include <cstdio>

namespace {

using scenetest::shown;

class StoryRootPlayTest : public scenetest::GameplaySceneTest {};

TEST_F(StoryRootPlayTest, SecondMissionFreesTheHorseAndCountsOnTheTimer) {
    PrefManager::MissionIndex = 1;
    Prefs::setInt(PrefManager::Xp, 2);
    loadGameplay(ModeSelection::GameModes::StoryMode);
    ASSERT_TRUE(hub->MissionsVarRef);
    ASSERT_TRUE(hub->IsTimer);
    const HMissionManger& mission = *hub->MissionsVarRef;
    EXPECT_FALSE(shown(mission.HorseLock1));
    EXPECT_FALSE(shown(mission.HorseLock2));
    EXPECT_TRUE(shown(hub->MissionTimerParent));

    const float before = hub->MissionTime;
    runtime.stepFor(10.0f);
    EXPECT_NEAR(hub->MissionTime - before, 10.0f, 0.05f);
    ASSERT_TRUE(hub->MissionTimerText);
    const int whole = static_cast<int>(hub->MissionTime + 0.0005f);
    char expected[16];
    std::snprintf(expected, sizeof expected, "00:00:%02d", whole);
    EXPECT_EQ(hub->MissionTimerText->text, expected);
}

}  // namespace
