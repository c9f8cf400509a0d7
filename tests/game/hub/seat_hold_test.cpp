// The hub holds the player's seat while a phone call is on its way, rings or shows and while a
// cut-scene holds or hides the character: ENTER is taken away and offered again after, with
// what the car's reach trigger said meanwhile, and getting in or out does nothing.
#include "tests/game/hub/car_scene_fixture.h"

#include "engine/core/log.h"

#include <tuple>
#include <vector>

namespace cartest {
namespace {

// How a hold begins, as the game's own steps do it; `release` ends it.
struct HoldRow {
    const char* name;
    void (*begin)(GameManager&);
    void (*release)(GameManager&, CarSceneTest&);
};

void laterCall(GameManager& hub) {
    Prefs::setInt("ActiveCharCont", 1);
    Prefs::setInt("IsPhoneFistTime", 1);
    hub.ActiveCharControls();  // the scene's first joystick move
}

void firstCall(GameManager& hub) { hub.ActivePhoneCall_Panel(); }  // the on-foot lesson's last step

void cutScene(GameManager& hub) {
    hub.SetCharRigidBodyFreeze();
    hub.Character->gameObject().setActive(false);
}

void endOfCall(GameManager& hub, CarSceneTest& scene) {
    scene.stepFor(3.0f);  // it rings
    hub.SplitPanelDeactivate();
}

void endOfCutScene(GameManager& hub, CarSceneTest&) {
    hub.Character->gameObject().setActive(true);
    hub.CharRigidBodyUnfreeze();
}

// Story mission 2 on a profile that has had the first call, the player standing at the car.
class StoryCarScene : public CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        ModeSelection::Modes = Modes::StoryMode;
        PrefManager::MissionIndex = 1;
        Prefs::setInt("IsPhoneFistTime", 1);  // the first call has come: the car offers ENTER
        Prefs::setInt("EnterFirstTime", 1);
    }
};

class SeatHold : public StoryCarScene, public ::testing::WithParamInterface<HoldRow> {
protected:
    bool seatTaken() const { return enterExit->gettingIn() || enterExit->driving || on(hub->jeepInput); }
};

TEST_P(SeatHold, EnterIsTakenAwayAndRefusedThenOfferedAgain) {
    const HoldRow& row = GetParam();
    if (row.begin == firstCall) Prefs::setInt("IsPhoneFistTime", 0);
    ASSERT_TRUE(on(hub->EnterButton));  // the player stands at the car
    row.begin(*hub);
    EXPECT_FALSE(on(hub->EnterButton));
    EXPECT_FALSE(hub->seatChangesAllowed());
    hub->EnterInCar();
    stepFor(1.0f);
    hub->EnterInCar();
    hub->ExitFromCar();
    stepFor(5.0f);
    EXPECT_FALSE(seatTaken()) << "no get-in while held";
    EXPECT_FALSE(rig->gameObject().activeSelf()) << "the car's cameras stay off";
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Error, ""), 0u);
    EXPECT_FALSE(on(hub->EnterButton));

    row.release(*hub, *this);
    EXPECT_TRUE(hub->seatChangesAllowed());
    EXPECT_TRUE(on(hub->EnterButton)) << "still at the car: offered again";
    hub->EnterInCar();
    stepFor(4.6f);
    EXPECT_TRUE(enterExit->driving);
}

INSTANTIATE_TEST_SUITE_P(Holds, SeatHold,
                         ::testing::Values(HoldRow{"LaterCall", laterCall, endOfCall},
                                           HoldRow{"FirstCall", firstCall, endOfCall},
                                           HoldRow{"CrashCutScene", cutScene, endOfCutScene}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the car's reach trigger reports while the seat is held decides the offer at its end.
struct ReachRow {
    const char* name;
    std::vector<bool> reports;  // true: the character came within reach, false: it left
    bool offeredAfter;
};

class ReachDuringHold : public StoryCarScene, public ::testing::WithParamInterface<std::tuple<HoldRow, ReachRow>> {};

TEST_P(ReachDuringHold, DecidesWhetherEnterIsOfferedAtTheEnd) {
    const auto& [hold, reach] = GetParam();
    if (hold.begin == firstCall) Prefs::setInt("IsPhoneFistTime", 0);
    hold.begin(*hub);
    for (bool within : reach.reports) within ? hub->ActiveCarInButton() : hub->DectiveCarInButton();
    EXPECT_FALSE(on(hub->EnterButton));
    hold.release(*hub, *this);
    EXPECT_EQ(on(hub->EnterButton), reach.offeredAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, ReachDuringHold,
    ::testing::Combine(::testing::Values(HoldRow{"LaterCall", laterCall, endOfCall}, HoldRow{"FirstCall", firstCall, endOfCall},
                                         HoldRow{"CrashCutScene", cutScene, endOfCutScene}),
                       ::testing::Values(ReachRow{"Left", {false}, false},                  // walked off as the call came
                                         ReachRow{"LeftAndCameBack", {false, true}, true},  // and back to the door
                                         ReachRow{"CameAndLeft", {true, false}, false})),  // passed by
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// A sprint press after the first call brings the lesson's call step again, but no call is on its
// way: the seat stays offered and free throughout.
TEST_F(StoryCarScene, ASprintAfterTheFirstCallLeavesTheSeatFree) {
    hub->ActivePhoneCall_Panel();
    EXPECT_TRUE(on(hub->EnterButton));
    EXPECT_TRUE(hub->seatChangesAllowed());
    stepFor(1.55f);  // past the moment the first call would ring
    EXPECT_FALSE(on(hub->CallPanel));
    EXPECT_TRUE(hub->seatChangesAllowed());
    EXPECT_TRUE(on(hub->EnterButton));
}

}  // namespace
}  // namespace cartest
