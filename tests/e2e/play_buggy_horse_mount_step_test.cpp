// Reaching a horse marks the horse lesson's mount step while the player has never mounted one,
// whichever horse it is: mission 3's buggy horse as much as the scene's. Played up to the buggy
// team, then off the buggy horse; with the step unmarked again, walking back up to it marks it.
// The play commands as the program runs them; the character put where a walk would bring it.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "game/core/pref_manager.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"
#include "tests/e2e/scene_play_fixture.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class BuggyHorseMountStep : public e2e::ScenePlay {
protected:
    void SetUp() override {
        ScenePlay::SetUp();
        // The first two missions done and their lessons had; the horse lesson still to come.
        for (const char* key : {"IsPhoneFistTime", "TutorialChar", "ActiveCharCont", "DragCamera", "JostickTutEnd",
                                "TutorialCar", "TutorialWinch", "TutorialFourWheels", "EnterFirstTime", "LeftRightTut",
                                "ActiveRaceAndGas", "MudStuck", "RewardFirstTime"}) {
            runtime.prefs().setInt(key, 1);
        }
        runtime.prefs().setInt("StoryModeMission", 2);
        ModeSelection::Modes = ModeSelection::GameModes::StoryMode;
        PrefManager::MissionIndex = 2;
        loadGameplay();
        ASSERT_TRUE(hub);
    }
};

TEST_F(BuggyHorseMountStep, WalkingUpToTheBuggyHorseMarksTheStep) {
    const std::string toTheBuggy = run(
        "wait 3\n"
        "drag JoyStick 60 0 0.8\n"   // east, to the horse's left flank
        "wait 3\n"
        "drag CallIcon 60 0\n"
        "wait 18\n"
        "tap HorseMount\n"
        "wait 1\n"
        "drag JoyStick 0 100 3\n"    // out of the house, north to the buggy
        "wait 6\n"                   // the buggy's horse takes over
        "tap HorseDisMount\n"
        "wait 1\n"
        "screen\n");
    ASSERT_NE(toTheBuggy.find("HorseMount \"MOUNT\""), std::string::npos) << "off the buggy horse, beside it\n" << toTheBuggy;
    engine::GameObject* buggyHorse = runtime.world().find("BuggyHorse");
    ASSERT_TRUE(buggyHorse && buggyHorse->activeInHierarchy()) << toTheBuggy;
    ASSERT_TRUE(hub->Character);

    runtime.prefs().setInt("HorseTriggerFirst", 0);
    runtime.prefs().setInt("HorseMountTut", 0);
    const glm::vec3 at = buggyHorse->transform().position();
    hub->Character->transform().setPosition(at + glm::vec3(8, 0.05f, 0));
    run("wait 0.5\n");
    ASSERT_EQ(runtime.prefs().getInt("HorseMountTut", 0), 0) << "away from every horse";
    hub->Character->transform().setPosition(at + buggyHorse->transform().rotation() * glm::vec3(-1.6f, 0, 0) + glm::vec3(0, 0.05f, 0));
    const std::string back = run("wait 0.5\nscreen\nprefs\n");
    EXPECT_NE(back.find("HorseMount \"MOUNT\""), std::string::npos) << back;
    EXPECT_NE(back.find("HorseMountTut = 1"), std::string::npos) << back;
}

}  // namespace
