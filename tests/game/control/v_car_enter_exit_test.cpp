// The character's side of getting in and out: the exit button offered while seated, the door
// and animation switches, repeated requests, and cars or characters that lack parts.
#include "game/control/v_car_enter_exit.h"

#include "engine/core/log.h"
#include "tests/game/hub/car_scene_fixture.h"

#include <glm/gtx/string_cast.hpp>

namespace cartest {
namespace {

using EnterExitTest = CarSceneTest;

// Compares by straight-line distance, so a pass means within 1 mm overall, not per axis; a failure
// prints both vectors.
void expectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3f) << what << ": " << glm::to_string(actual) << " wanted "
                                                     << glm::to_string(expected);
}

// Unchanged means the game must leave the button as it found it, which shows only when a row is
// run from both starting states.
enum class Button { Shown, Hidden, Unchanged };

TEST_F(EnterExitTest, ExitButtonWhileSeated) {
    const struct {
        const char* name;
        Modes mode;
        float speed;  // m/s along the car's forward axis; negative is backwards
        bool racePressed;
        int mission;  // PrefManager::MissionIndex
        Button expected;
    } rows[] = {
        {"open world, 0.9 m/s: shown", Modes::OpenWorldMode, 0.9f, false, 0, Button::Shown},
        {"open world, just over 1 m/s: hidden", Modes::OpenWorldMode, 1.01f, false, 0, Button::Hidden},
        {"open world, rolling back at 0.9 m/s: shown", Modes::OpenWorldMode, -0.9f, false, 0, Button::Shown},
        {"open world, reversing at 3 m/s: hidden", Modes::OpenWorldMode, -3.0f, false, 0, Button::Hidden},
        {"story mission 2 at rest, race held: shown", Modes::StoryMode, 0.0f, true, 1, Button::Shown},
        {"story mission 2 at rest, race not held: as it was", Modes::StoryMode, 0.0f, false, 1, Button::Unchanged},
        {"story mission 2 just over 1 m/s, race held: hidden", Modes::StoryMode, 1.01f, true, 1, Button::Hidden},
        {"story mission 1 at rest, race held: as it was", Modes::StoryMode, 0.0f, true, 0, Button::Unchanged},
        {"story mission 4 at rest, race held: shown", Modes::StoryMode, 0.5f, true, 3, Button::Shown},
    };
    seat();
    carBody->constraints = engine::RigidbodyConstraints::FreezeRotation;  // the car rolls straight
    // The nine rows run twice each, 18 rounds in one seating, so every round sets the mode,
    // mission, race flag, button and velocity afresh and inherits none of them.
    for (const auto& row : rows) {
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (before ? ", was shown" : ", was hidden"));
            ModeSelection::Modes = row.mode;
            PrefManager::MissionIndex = row.mission;
            hub->IsRacePressed = row.racePressed;
            hub->ExitButton->setActive(before);
            carBody->setVelocity(car->transform().forward() * row.speed);
            stepFor(0.05f);
            // Guards the rows near the limit: with at most 5 mm/s of drift, 0.9 stays below 1 m/s
            // and 1.01 stays above it. The speed has no sign, so the -3 row is compared with 3.
            ASSERT_NEAR(hub->vehicle->speed(), std::abs(row.speed), 5e-3f);
            // Shown gives true, Hidden gives false, and Unchanged gives whatever the button was
            // before the round.
            const bool wanted = row.expected == Button::Shown || (row.expected == Button::Unchanged && before);
            EXPECT_EQ(on(hub->ExitButton), wanted);
        }
    }
}

TEST_F(EnterExitTest, OnFootTheExitButtonIsLeftAlone) {
    hub->ExitButton->setActive(false);
    stepFor(1.0f);
    EXPECT_FALSE(on(hub->ExitButton));
}

TEST_F(EnterExitTest, DoorsAndAnimation) {
    engine::Animator& doors = *carControl->DoorAnimator;
    auto* anim = character->getComponent<engine::Animator>();
    // The door switches and the layer weight are checked with no step in between, so EnterCar must
    // set them itself; the character's GetInCar follows a step later.
    enterExit->EnterCar();
    EXPECT_TRUE(doors.getBool("OpenDoor"));
    EXPECT_FALSE(doors.getBool("CloseDoor"));
    EXPECT_FALSE(doors.getBool("OpenDoorForWood"));
    EXPECT_FLOAT_EQ(anim->getLayerWeight(anim->getLayerIndex("EnterExitVehicle")), 1.0f);
    stepFor(0.05f);
    EXPECT_TRUE(anim->getBool("GetInCar")) << "mirrored at the next physics step";
    stepFor(4.5f);

    // A wood mission was left seated: the next exit opens the door for the cargo, once.
    hub->MissionExitedWood = true;
    enterExit->ExitVehicle();
    EXPECT_TRUE(doors.getBool("OpenDoorForWood"));
    EXPECT_FALSE(doors.getBool("OpenDoor"));
    EXPECT_FALSE(hub->MissionExitedWood);
    stepFor(0.05f);
    EXPECT_FALSE(anim->getBool("GetInCar"));
    stepFor(4.5f);
    enterExit->EnterCar();
    stepFor(4.6f);
    enterExit->ExitVehicle();
    EXPECT_TRUE(doors.getBool("CloseDoor"));
    EXPECT_FALSE(doors.getBool("OpenDoor"));
    EXPECT_FALSE(doors.getBool("OpenDoorForWood"));
}

TEST_F(EnterExitTest, ASecondEnterRequestWhileGettingInOnlyRepeatsTheSwitches) {
    enterExit->EnterCar();
    stepFor(2.0f);
    // Cleared by hand, so that finding it set again proves the second request wrote it.
    carControl->DoorAnimator->setBool("OpenDoor", false);
    enterExit->EnterCar();
    EXPECT_TRUE(carControl->DoorAnimator->getBool("OpenDoor"));
    // 2.0 s plus 2.5 s makes 4.5 s from the first request; had the second one restarted the
    // sequence, the character would be seated at 6.5 s.
    stepFor(2.5f);
    EXPECT_TRUE(enterExit->driving) << "seated 4.5 s after the first request, not the second";
    expectNear(characterPosition(), seatPosition(), "character");
}

TEST_F(EnterExitTest, RequestsThatAreIgnored) {
    seat();
    const glm::vec3 seated = characterPosition();
    enterExit->EnterCar();  // already seated
    // Longer than the 4.5 s that getting in takes, so a sequence started by mistake would have run
    // to its end by now.
    stepFor(5.0f);
    expectNear(characterPosition(), seated, "character");
    EXPECT_TRUE(enterExit->driving);

    // With the car reference empty the exit must not even start, so driving stays set and no
    // sequence is left running.
    enterExit->currCar = nullptr;
    enterExit->ExitVehicle();  // no car to leave
    stepFor(5.0f);
    EXPECT_TRUE(enterExit->driving);
    EXPECT_FALSE(enterExit->gettingOut());
}

TEST_F(EnterExitTest, ASecondExitRequestWhileGettingOutPlacesTheCharacterAgain) {
    seat();
    enterExit->ExitVehicle();
    stepFor(1.0f);
    enterExit->ExitVehicle();
    // The first sequence began at 0 s and ends now, at 4.5 s; the second began at 1 s and ends at
    // 5.5 s.
    stepFor(3.5f);
    EXPECT_TRUE(controller->enabled()) << "freed when the first sequence ends";
    expectNear(characterPosition(), doorPosition(), "character");
    character->transform().setPosition(doorPosition() + glm::vec3(0.0f, 0.0f, 2.0f));  // walks off
    // This second reaches 5.5 s, the end of the second sequence, which undoes the 2 m walk.
    stepFor(1.0f);
    // The second sequence kept its own door pose and puts the character there again.
    expectNear(characterPosition(), doorPosition(), "character");
    EXPECT_EQ(character->transform().parent(), nullptr);
    EXPECT_FALSE(enterExit->gettingOut());
}

TEST_F(EnterExitTest, OutOfTheCarTheCharacterFacesTheWorldsForward) {
    // Turned before seating, so that a heading copied from the car would show: at 90 degrees the
    // dot product below would be about 0.71 instead of 1.
    car->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    seat();
    enterExit->ExitVehicle();
    stepFor(4.5f);
    expectNear(characterPosition(), doorPosition(), "character");
    // A quaternion and its negative are the same rotation, hence the absolute value; 1 against the
    // identity means no turn at all.
    EXPECT_NEAR(std::abs(glm::dot(character->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-5f);
}

TEST_F(EnterExitTest, TheRaceAndBrakeHintFollowsTheSeat) {
    ModeSelection::Modes = Modes::StoryMode;
    hub->EnterInCar();
    // The character is seated at 4.5 s and the hint is due at 6.0 s, so the checks at 5.9 s and
    // 6.1 s sit on both sides of it.
    stepFor(4.5f + 1.4f);
    EXPECT_FALSE(on(hub->RaceBtnJeep));
    stepFor(0.2f);
    EXPECT_TRUE(on(hub->RaceBtnJeep)) << "1.5 s after the character is seated";
    EXPECT_TRUE(on(hub->BreakBtnJeep));
}

// A character and a car stripped of what the sequences touch still get in and out.
TEST_F(EnterExitTest, PartsACarOrCharacterLacksAreSkipped) {
    GameObject::destroy(character->getComponent<pkg::character::MeleeInput>());
    GameObject::destroy(character->getComponent<pkg::character::HeadTracking>());
    enterExit->_charCtrl = nullptr;
    enterExit->Rig = nullptr;
    enterExit->LeftHand = nullptr;
    enterExit->RightHand = nullptr;
    carControl->DoorAnimator = nullptr;
    carControl->IkTargetLeft = nullptr;
    carControl->PlayerPositionSystem.Seat = nullptr;
    step();
    enterExit->EnterCar();
    stepFor(2.0f);
    enterExit->EnterCar();  // without a controller a running get-in still counts
    stepFor(2.5f);
    EXPECT_TRUE(enterExit->driving);
    expectNear(characterPosition(), doorPosition(), "character: no seat, so it stays at the door");
    enterExit->ExitVehicle();
    stepFor(4.5f);
    EXPECT_FALSE(enterExit->driving);
    EXPECT_FALSE(characterBody->isKinematic) << "its own body is freed";
    EXPECT_EQ(character->transform().parent(), nullptr);
    // The missing pose must be reported, but as a warning; it isn't an error, because the
    // sequences go on with what is there.
    EXPECT_GT(runtime.log().count(engine::LogLevel::Warning, "lacks a seat or door pose"), 0u);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Error, ""), 0u);
}

}  // namespace
}  // namespace cartest
