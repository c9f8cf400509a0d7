// The friend's call on a later story load holds the player's seat: from the first joystick move
// that brings the call until its split screen ends, ENTER and MOUNT are not offered, so the call
// ends with the player where it found them, on foot with the on-foot controls; the seat then
// comes back and works, and the car never drives off without its driver.
#include "tests/e2e/play_output.h"
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::count;
using e2e::outputOf;
using e2e::PlayScript;
using e2e::planar;
using e2e::Position;
using e2e::positionIn;
using e2e::ProgramRun;

struct SeatRow {
    const char* name;
    int mission;            // 1 to 4
    const char* approach;   // from the build to the answer: the walk, the seat gestures, the ring
    int gestures;           // seat presses in `approach`, each refused while the call holds the seat
    const char* seat;       // the button that takes the seat
    const char* seated;     // a control that shows once seated
    const char* vehicle;    // its line in `state`
    const char* move;       // seated, the gesture that moves the vehicle
};

// The stick walks the character to the driver's door in 1.9 s, so the door is reached before
// the call rings 2.5 s after the first move.
const char* kToTheDoorThenEnter = R"(wait 2
drag JoyStick 90 85 1.9   # to the driver's door: the call is on its way
wait 0.3
tap EnterButton
wait 1                    # it rings
)";
const char* kToTheDoorThenEnterWhileRinging = R"(wait 2
drag JoyStick 90 85 1.9
wait 1.3                  # it rings
tap EnterButton
)";
const char* kToTheHorseThenMount = R"(wait 3
drag JoyStick 60 0 0.8    # to the horse's flank: the call is on its way
tap HorseMount
wait 2.5                  # it rings
)";
const char* kDrive = "press RaceBtnJeep\nwait 2\nrelease RaceBtnJeep\n";
const char* kRide = "drag JoyStick 0 80 2\n";

class SeatDuringCall : public PlayScript, public ::testing::WithParamInterface<SeatRow> {};

TEST_P(SeatDuringCall, TheCallEndsWithThePlayerOnFootAndTheSeatOfferedAgain) {
    const SeatRow& row = GetParam();
    pastTheLessons(row.mission - 1);
    const std::string script = std::string(row.approach) +
                               "drag CallIcon 60 0\n"
                               "wait 18\n"  // the split screen's 17.3 s
                               "screen\nstate\n"
                               "press RaceBtnJeep\nwait 2\n"  // on foot the car has no controls
                               "state\n"
                               "tap " + row.seat + "\nwait 5\n"
                               "screen\nstate\n" +
                               row.move + "state\nquit\n";
    ProgramRun run = play("--mode story --mission " + std::to_string(row.mission), script);
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 3) << out << run.errors;  // the refused presses
    EXPECT_EQ(run.errors.find("[error]"), std::string::npos) << run.errors;
    EXPECT_EQ(count(out, std::string("! nothing named '") + row.seat + "' is on screen"),
              static_cast<std::size_t>(row.gestures))
        << "no seat is offered while the call is on its way, rings or shows\n" << out;
    EXPECT_EQ(count(out, "\n! "), static_cast<std::size_t>(row.gestures) + 1) << "only those and the empty car's RACE\n" << out;

    const std::string afterCall = outputOf(out, "screen", 0);
    for (const char* onFoot : {"JoyStickBase", "PunchButtonChar \"PUNCH\""}) {
        EXPECT_NE(afterCall.find(onFoot), std::string::npos) << onFoot << "\n" << afterCall;
    }
    EXPECT_NE(afterCall.find(std::string(row.seat) + " \""), std::string::npos) << "the seat is offered again\n" << afterCall;
    for (const char* seatedOnly : {"RaceBtnJeep", "HorseDisMount"}) {
        EXPECT_EQ(afterCall.find(seatedOnly), std::string::npos) << seatedOnly << "\n" << afterCall;
    }
    const std::string onFootState = outputOf(out, "state", 0);
    EXPECT_EQ(onFootState.find("camera: CarCamera"), std::string::npos) << onFootState;
    const Position carBefore = positionIn(onFootState, "car: ");
    const Position carAfter = positionIn(outputOf(out, "state", 1), "car: ");
    EXPECT_LT(planar(carBefore, carAfter), 0.05f) << "nobody drives the car\n" << out;

    const std::string seatedScreen = outputOf(out, "screen", 1);
    EXPECT_NE(seatedScreen.find(row.seated), std::string::npos) << seatedScreen;
    const Position vehicleSeated = positionIn(outputOf(out, "state", 2), row.vehicle);
    const std::string moved = outputOf(out, "state", 3);
    const Position vehicleMoved = positionIn(moved, row.vehicle);
    EXPECT_GT(planar(vehicleSeated, vehicleMoved), 5.0f) << out;
    EXPECT_LT(planar(positionIn(moved, "player: "), vehicleMoved), 2.5f) << "the player goes with it\n" << moved;
}

INSTANTIATE_TEST_SUITE_P(
    Missions, SeatDuringCall,
    ::testing::Values(
        // Getting in as the call is about to ring: the car waits for the call's end.
        SeatRow{"Mission1EnterBeforeTheRing", 1, kToTheDoorThenEnter, 1, "EnterButton", "RaceBtnJeep", "car: ", kDrive},
        SeatRow{"Mission1EnterWhileRinging", 1, kToTheDoorThenEnterWhileRinging, 1, "EnterButton", "RaceBtnJeep", "car: ",
                kDrive},
        SeatRow{"Mission2EnterBeforeTheRing", 2, kToTheDoorThenEnter, 1, "EnterButton", "RaceBtnJeep", "car: ", kDrive},
        // Mounting beside the horse as the call is about to ring: the horse waits as well.
        SeatRow{"Mission3MountBeforeTheRing", 3, kToTheHorseThenMount, 1, "HorseMount", "HorseDisMount", "horse: ", kRide},
        SeatRow{"Mission4EnterWhileRinging", 4, kToTheDoorThenEnterWhileRinging, 1, "EnterButton", "RaceBtnJeep", "car: ",
                kDrive}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
