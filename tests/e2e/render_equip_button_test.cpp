// The garage's equip button always reads as what it is: EQUIPPED on the car the player drives,
// EQUIP on a bought car that is not, and a tap on EQUIP equips the car.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/snapshot_probe.h"

#include <string>

namespace {

using e2e::SnapshotPicture;

constexpr int kWidth = 960;
// EquipBtn in a 960 x 540 picture: 360 x 120 virtual pixels, 250 in from the right, 330 up.
constexpr int kLeft = 745, kRight = 925, kTop = 345, kBottom = 405;

bool white(glm::vec3 c) { return c.x > 0.85f && c.y > 0.85f && c.z > 0.85f; }

// How wide the button's white letters run, in picture pixels; 0 for none.
int lettersWide(const SnapshotPicture& p) {
    int first = -1, last = -1;
    for (int x = kLeft; x < kRight; ++x) {
        if (p.count(x, kTop, x + 1, kBottom, white) == 0) continue;
        if (first < 0) first = x;
        last = x;
    }
    return first < 0 ? 0 : last - first + 1;
}

class EquipButton : public e2e::PlayScript {
protected:
    std::string snapshot(const char* name) const { return "snapshot " + (dir / name).string() + " 960 540\n"; }
    SnapshotPicture picture(const char* name) const { return SnapshotPicture::load(dir / name); }
};

TEST_F(EquipButton, ReadsEquippedOnTheDrivenCarAndEquipOnABoughtOne) {
    seedProfile({{"Coin", 5000}});  // enough for the second car
    const e2e::ProgramRun run = play("", "wait 1\ntap GarageButton\nwait 1\n" + snapshot("equipped.png") +
                                             "tap CarButton1\nwait 1\ntap PurchaseBtn\nwait 1\ntap CarButton0\nwait 1\n" +
                                             snapshot("bought.png") + "tap EquipBtn\nwait 1\n" + snapshot("equipped_again.png") +
                                             "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const SnapshotPicture equipped = picture("equipped.png"), bought = picture("bought.png"), again = picture("equipped_again.png");
    ASSERT_EQ(equipped.width, kWidth) << run.output << run.errors;
    // "EQUIPPED" at the label size is about 110 pixels wide here, "EQUIP" about 66.
    EXPECT_GT(lettersWide(equipped), 95);
    const int equip = lettersWide(bought);
    EXPECT_GT(equip, 45);
    EXPECT_LT(equip, 85) << "EQUIP, not EQUIPPED showing through it";
    EXPECT_GT(lettersWide(again), 95) << "the tap on EQUIP equipped the car";
}

}  // namespace
