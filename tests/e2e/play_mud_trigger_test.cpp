// Story mission 1's mud pit through the program: armed as the player gets into the car while the
// mud lesson is still to come, and sticking the car when it is driven in; left alone once the
// player has been winched out of it.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <string>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

// Into the car; where the mud trigger is a second into getting in, and once seated.
const char* kGettingIn = R"(wait 3
drag JoyStick 90 85 1.9
wait 0.5
tap EnterButton
wait 1
where MudStuckCollider
wait 5.5
where MudStuckCollider
state
)";

const char* kNotInTheScene = "! nothing named 'MudStuckCollider' is in the scene";

struct Profile {
    const char* name;
    int mudStuck;
    int driveType;
    const char* stage;  // the stage trigger the guidance shows once seated
};

void PrintTo(const Profile& p, std::ostream* os) { *os << p.name; }

class MudTrigger : public PlayScript {
protected:
    // A profile that has had the friend's first call, which lets the player into the car.
    void seed(int mudStuck, int driveType) {
        std::filesystem::create_directories(data());
        engine::Log log;
        auto store = engine::PrefStore::openFile(data() / "prefs.db", log);
        for (const char* key : {"IsPhoneFistTime", "RewardFirstTime"}) store->setInt(key, 1);
        store->setInt("MudStuck", mudStuck);
        store->setInt("DriveType", driveType);
    }
};

class MudTriggerByProfile : public MudTrigger, public ::testing::WithParamInterface<Profile> {};

TEST_P(MudTriggerByProfile, IsArmedOnGettingInOnlyWhileTheMudLessonIsToCome) {
    const Profile& p = GetParam();
    seed(p.mudStuck, p.driveType);
    const ProgramRun run = play("--mode story --mission 1", std::string(kGettingIn) + "quit\n");
    const std::string& out = run.output;
    const std::size_t during = out.find("> where MudStuckCollider\n");
    const std::size_t seated = out.find("> where MudStuckCollider\n", during + 1);
    ASSERT_NE(seated, std::string::npos) << out;
    const std::string whileGettingIn = out.substr(during, seated - during);
    if (p.mudStuck == 0) {
        ASSERT_EQ(run.exitCode, 0) << out << run.errors;
        EXPECT_NE(whileGettingIn.find("MudStuckCollider at pixel"), std::string::npos) << whileGettingIn;
        EXPECT_NE(out.find("MudStuckCollider at pixel", seated), std::string::npos) << out;
    } else {
        EXPECT_EQ(run.exitCode, 3) << "the trigger is not there to be found\n" << out;
        EXPECT_NE(whileGettingIn.find(kNotInTheScene), std::string::npos) << whileGettingIn;
        EXPECT_NE(out.find(kNotInTheScene, seated), std::string::npos) << out;
    }
    EXPECT_NE(out.find(std::string("guidance target: ") + p.stage + ",", seated), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MudTriggerByProfile,
    ::testing::Values(Profile{"FirstPlay", 0, 0, "MudStuckCollider"},
                      // A 4X4 tap in the open world does not skip the mud lesson.
                      Profile{"FirstPlayAfterAFourWheelTap", 0, 1, "MudStuckCollider"},
                      // Winched out before, the four-wheel lesson still to come.
                      Profile{"WinchedOutBefore", 1, 0, "FourWheelsCollider"},
                      // Both lessons had: straight on to the stone area.
                      Profile{"BothLessonsHad", 1, 2, "StoneAreaShowCollider"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MudTrigger, DrivenIntoThePitTheCarSticksAndTheWinchIsOffered) {
    seed(0, 0);
    const ProgramRun run = play("--mode story --mission 1", std::string(kGettingIn) + R"(press RaceBtnJeep
wait 2
release RaceBtnJeep
wait 6                    # the fade, then stuck: the camera swings round to the winch
screen
state
wait 2
state
where MudStuckCollider
quit
)");
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 3) << "only the last `where` finds nothing\n" << out << run.errors;
    const std::size_t stuck = findInOrder(out, {"> wait 6", "> screen", "WinchPlaceText", "WinchGlow",
                                               "WinchBtn_Throw \"WINCH\"", "> state", "car: Jeep(Clone) at (40.00, 0.00, 16.00)"});
    ASSERT_NE(stuck, std::string::npos);
    const std::size_t screenEnd = out.find("> state", out.find("> wait 6"));
    EXPECT_EQ(out.substr(0, screenEnd).find("RaceBtnJeep \"RACE\"", out.find("> wait 6")), std::string::npos)
        << "the driving buttons go until the winch is used\n" << out;
    findInOrder(out.substr(stuck), {"> wait 2", "car: Jeep(Clone) at (40.00, 0.00, 16.00)", "speed 0.00 m/s",
                                    "> where MudStuckCollider", kNotInTheScene});
}

}  // namespace
