// The garage through the program, as a new player meets it: the first-run coins buy a cosmetic
// for the free car, a second car, its first engine level and a paint for it; story mission 1 then
// builds that car with all of it, and the car save files hold what was bought.
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

TEST_F(PlayScript, TheFirstRunCoinsBuyACarItsUpgradeAndCosmeticsThatTheMissionBuilds) {
    const std::string script =
        "wait 1\n"
        "tap GarageButton\ntap CustomizationBtn\ntap WindowChaningPanelButton\ntap WindowBtn2\ntap windowBuyBtn\n"
        "tap BackButton\ntap CarArrowRight\ntap PurchaseBtn\nstate\n"
        "tap UpgradationButton\ntap EnginePlusButton\ntap EngineBuyButton\ntap BackButton\n"
        "tap CustomizationBtn\ntap BodyColorChaningPanelButton\ntap BodyColorBtn3\ntap bodyColorBuyBtn\nstate\n"
        "tap BackButton\ntap BackButton\ntap ModeButton\ntap StoryModeButton\ntap MissionButton1\ntap StartMissionButton\n"
        "wait 4\nstate\nquit\n";
    // A fresh profile of its own: the first-run grant is part of the walk.
    const ProgramRun run = this->run("play --quiet --data-dir " + data().string() + " --script " + writeScript(script).string());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_EQ(out.find("! "), std::string::npos) << "every tap found its button:\n" << out;
    ASSERT_NE(findInOrder(out, {"garage car: 1 HAULER (Pickup(Clone)), bought: yes", "equipped car: 1 HAULER", "coins: 900,",
                                "garage car: 1 HAULER (Pickup(Clone)), bought: yes, power 170.00", "coins: 0,",
                                "scene: Terrain\nmode: story, mission 1\n", "car: Pickup(Clone)", "car tuning: power 170.00",
                                "car looks: paint 3, texture -1, windows 0,"}),
              std::string::npos);

    const ProgramRun jeep = this->run("save-dump \"" + (data() / "Jeep(Clone)Custom.save").string() + "\"");
    ASSERT_EQ(jeep.exitCode, 0) << jeep.errors;
    EXPECT_NE(jeep.output.find("\"selectedWindow\":2"), std::string::npos) << jeep.output;
    EXPECT_NE(jeep.output.find("\"unlockedWindow\":[0,2]"), std::string::npos) << jeep.output;
    const ProgramRun pickup = this->run("save-dump \"" + (data() / "Pickup(Clone)Custom.save").string() + "\"");
    ASSERT_EQ(pickup.exitCode, 0) << pickup.errors;
    EXPECT_NE(pickup.output.find("\"unlockedBodyColor\":[3]"), std::string::npos) << pickup.output;
    EXPECT_NE(pickup.output.find("\"unlockedWindow\":[0]"), std::string::npos) << "car A's purchase is not car B's:\n"
                                                                               << pickup.output;
}

}  // namespace
