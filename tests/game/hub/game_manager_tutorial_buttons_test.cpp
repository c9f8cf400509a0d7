// Story mission 1 hides each group of controls until its tutorial has been played, and the
// race and brake buttons come with their hints once, after the first sit in the car.
#include "tests/game/hub/car_scene_fixture.h"

#include <vector>

namespace cartest {
namespace {

using TutorialButtonsTest = CarSceneTest;

// Each pass leaves at most one lesson unplayed. For a row, every flag is set to 1, the row's own
// flag is then set to 0 or 1, all controls are switched on, and one DeactiveBtnsForTut call must
// hide that row's controls and no others. With taught at 1 nothing may be hidden.
TEST_F(TutorialButtonsTest, ControlsNotYetTaughtAreHidden) {
    using Field = engine::Ref<GameObject> GameManager::*;
    // The fields are member pointers, so one table can name hub controls and both the set-up loop
    // and the checks reach them through hub->*f.
    const struct {
        const char* flag;
        std::vector<Field> hidden;
    } groups[] = {
        {"TutorialChar", {&GameManager::SitButtonChar, &GameManager::SprintButtonChar, &GameManager::JumpButtonChar,
                          &GameManager::PunchButtonChar}},
        {"TutorialWinch", {&GameManager::WinchButton_Intialize, &GameManager::WinchBtn_Throw}},
        {"TutorialFourWheels", {&GameManager::FourWheelsBtn, &GameManager::Differentails}},
        {"TutorialCar", {&GameManager::RaceBtnJeep, &GameManager::BreakBtnJeep, &GameManager::LeftBtnJeep,
                         &GameManager::RightBtnJeep, &GameManager::steeringJeep}},
    };
    for (const auto& group : groups) {
        for (Field f : group.hidden) hub->*f = GameObject::create("control");
    }
    hub->JoyStickTut = GameObject::create("JoyStickTut");
    hub->GlowJoyStick = GameObject::create("GlowJoyStick");
    Prefs::setInt("IsPhoneFistTime", 1);  // the friend has called: each group follows its own flag
    for (int taught = 0; taught <= 1; ++taught) {
        for (const auto& group : groups) {
            SCOPED_TRACE(std::string(group.flag) + (taught ? " played" : " not played"));
            // All flags go to 1 first and the row's flag is written after. In the other order this
            // loop would wipe out the row's 0.
            for (const auto& other : groups) Prefs::setInt(other.flag, 1);
            Prefs::setInt(group.flag, taught);
            for (const auto& other : groups) {
                // Everything is switched on again before each call, or a control hidden by an
                // earlier row would fail the checks of a later one.
                for (Field f : other.hidden) (hub->*f)->setActive(true);
            }
            hub->JoyStickTut->setActive(false);
            hub->DeactiveBtnsForTut();
            for (const auto& other : groups) {
                // The rows are compared by address, which works only because both loops take
                // references into the same array.
                const bool hiddenNow = &other == &group && taught == 0;
                for (Field f : other.hidden) EXPECT_EQ(on(hub->*f), !hiddenNow) << other.flag;
            }
            EXPECT_EQ(on(hub->JoyStickTut), std::string(group.flag) == "TutorialChar" && taught == 0);
        }
    }

    // Quit between the sprint press and the call: the on-foot lesson is played again from the start.
    Prefs::setInt("IsPhoneFistTime", 0);
    // The last pass above left every flag at 1, TutorialChar included, so only the 0 in
    // IsPhoneFistTime can hide these controls now.
    for (Field f : groups[0].hidden) (hub->*f)->setActive(true);
    hub->DeactiveBtnsForTut();
    for (Field f : groups[0].hidden) EXPECT_FALSE(on(hub->*f));
    EXPECT_TRUE(on(hub->JoyStickTut));
}

TEST_F(TutorialButtonsTest, RaceAndBrakeComeOnceWithTheirHints) {
    ModeSelection::Modes = Modes::StoryMode;
    hub->RaceGasTexts = {GameObject::create("RaceText"), GameObject::create("GasText")};
    hub->RaceGasGlow = {GameObject::create("RaceGlow")};  // shorter than the texts: walked to the shorter
    for (const auto& o : hub->RaceGasTexts) o->setActive(false);
    hub->RaceGasGlow[0]->setActive(false);
    hub->ActiveRaceAndBreakButton();
    EXPECT_TRUE(on(hub->RaceBtnJeep));
    EXPECT_TRUE(on(hub->BreakBtnJeep));
    EXPECT_TRUE(on(hub->RaceGasTexts[0]));
    EXPECT_FALSE(on(hub->RaceGasTexts[1])) << "a text without its glow is not shown";
    EXPECT_TRUE(on(hub->RaceGasGlow[0]));
    // Hidden by hand, so a second showing by the next call would be noticed.
    hub->RaceGasTexts[0]->setActive(false);
    hub->ActiveRaceAndBreakButton();
    EXPECT_FALSE(on(hub->RaceGasTexts[0])) << "once per scene";

}

TEST_F(TutorialButtonsTest, RaceAndBrakeStayHiddenInOpenWorldAndOnceIntroduced) {
    for (Modes mode : {Modes::OpenWorldMode, Modes::StoryMode}) {
        ModeSelection::Modes = mode;
        // Each pass has a single reason to stay hidden: open world runs with the flag at 0, story
        // mode with it at 1.
        Prefs::setInt("ActiveRaceAndGas", mode == Modes::StoryMode ? 1 : 0);
        hub->ActiveRaceAndBreakButton();
        EXPECT_FALSE(on(hub->RaceBtnJeep));
        EXPECT_FALSE(on(hub->BreakBtnJeep));
    }
}

}  // namespace
}  // namespace cartest
