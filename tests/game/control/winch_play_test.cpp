// The winch in the game's own gameplay scene: the car comes with it, the hub sets it up, and the
// heads-up winch button arms and releases it.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "game/control/v_car_enter_exit.h"
#include "game/control/win_btn_zeph.h"
#include "game/control/winch.h"
#include "game/hub/game_manager.h"

#include <gtest/gtest.h>

namespace {

using WinchPlayTest = scenetest::GameplaySceneTest;

TEST_F(WinchPlayTest, SeatedInTheOpenWorldTheWinchButtonArmsAndReleasesTheCarsWinch) {
    loadGameplay(ModeSelection::GameModes::OpenWorldMode);
    Winch* winch = Winch::Instance().get();
    ASSERT_NE(winch, nullptr);
    EXPECT_TRUE(winch->transform().isChildOf(hub->_selectedCar->transform())) << "the car's own winch";
    EXPECT_TRUE(winch->initialised()) << "set up once the vehicle canvases loaded";
    Prefs::setInt("TutorialWinch", 1);  // the winch lesson is behind us: its buttons show
    standByTheCar();
    tap(hub->EnterButton);
    runtime.stepFor(4.5f);
    ASSERT_TRUE(hub->EnterScript->driving);
    ASSERT_TRUE(hub->WinchBtn_Throw);
    auto* button = hub->WinchBtn_Throw->getComponent<WinchBtnZeph>();
    ASSERT_NE(button, nullptr);

    tap(hub->WinchBtn_Throw);
    EXPECT_TRUE(winch->isActive);
    EXPECT_EQ(button->count, 1);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Info, "Winch StartWinch"), 1u);
    EXPECT_EQ(hub->WinchBtn_Throw->getComponent<engine::Image>()->color, glm::vec4(1, 0, 0, WinchBtnZeph::alpha));

    tap(hub->WinchBtn_Throw);
    EXPECT_FALSE(winch->isActive);
    EXPECT_EQ(button->count, 0);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Info, "Winch EndWinch"), 1u);
    EXPECT_EQ(Prefs::getInt("WinchObjectStart", 0), 1);
}

}  // namespace
