// The loading panel through the real menu scene: the fill follows the background load into the
// gameplay scene, which builds the mission chosen in the list; an unknown scene leaves the menu.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/log.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/hub/game_manager.h"
#include "game/menu/async_scene_loading.h"
#include "game/story/h_mission_manger.h"

#include <vector>

namespace {

using menutest::MenuSceneTest;
using menutest::shown;

using Loading = MenuSceneTest;

TEST_F(Loading, TheFillFollowsTheLoadUntilTheGameplaySceneReplacesTheMenu) {
    // Fixes the length of the background load, so that the fill can be checked frame by frame.
    runtime.scenes().setAsyncLoadFrames(6);
    startMenu();
    const AsyncSceneLoading& loading = *menu->LoadingPanel->getComponent<AsyncSceneLoading>();
    ASSERT_TRUE(loading.FillImage);
    EXPECT_EQ(loading.SceneName, content::kGameplayScene);
    // Activating the panel is what starts the load.
    menu->LoadingPanel->setActive(true);
    std::vector<float> fills;
    // The limit of 30 frames ends the loop if the gameplay scene never arrives; the name check
    // after it then fails.
    for (int frame = 0; frame < 30 && runtime.scenes().activeSceneName() != content::kGameplayScene; ++frame) {
        // Sampled before the step, so the first entry is the empty bar. The six samples are 0,
        // 0.15, 0.30, 0.45, 0.60 and 0.75; the sixth step reaches 0.9 and changes the scene, so
        // 0.9 itself is never recorded.
        fills.push_back(loading.FillImage->fillAmount());
        runtime.step(1.0f / 60.0f);
    }
    EXPECT_EQ(runtime.scenes().activeSceneName(), content::kGameplayScene);
    // Six frames to 0.9, a sixth of that each; the frame that reaches it also switches.
    ASSERT_EQ(fills.size(), 6u);
    for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], 0.15f * static_cast<float>(i), 1e-5f) << i;
    EXPECT_EQ(UIManager::Instance.get(), nullptr) << "the menu went with the switch";
}

TEST_F(Loading, AnUnknownSceneLeavesThePanelAndTheMenuInPlace) {
    startMenu();
    // The name has to change before the panel is activated, since activation begins the load.
    menu->LoadingPanel->getComponent<AsyncSceneLoading>()->SceneName = "Nowhere";
    menu->LoadingPanel->setActive(true);
    runtime.stepFor(1.0f);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Error, "no scene named 'Nowhere'"), 1u);
    EXPECT_EQ(runtime.scenes().activeSceneIndex(), 0);
    EXPECT_TRUE(shown(menu->LoadingPanel));
}

TEST_F(Loading, TheWalkFromTheMainPanelBuildsTheChosenStoryMission) {
    // The mode and the replay flag start out with values that the walk through the menu must
    // overwrite. If either survived, the checks at the end would find the wrong mode or mission.
    runtime.prefs().setInt("StoryModeMission", 1);
    ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
    PrefManager::isRestarted = true;
    startMenu();
    tap("ModeButton");
    tap("StoryModeButton");
    tap("MissionButton2");
    tap("StartMissionButton");
    EXPECT_TRUE(shown(menu->LoadingPanel));
    runtime.stepFor(2.5f);
    ASSERT_EQ(runtime.scenes().activeSceneName(), content::kGameplayScene);
    EXPECT_EQ(ModeSelection::Modes, ModeSelection::GameModes::StoryMode);
    // Mission indices count from zero, so the button numbered 2 gives index 1 and the object
    // StoryMission2.
    EXPECT_EQ(PrefManager::MissionIndex, 1);
    GameManager* hub = GameManager::_instance.get();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->MissionsVarRef);
    EXPECT_EQ(hub->MissionsVarRef->gameObject().name, "StoryMission2(Clone)") << "the list cleared the replay flag";
}

}  // namespace
