// Every colour and texture the garage sells shows on the car: in the customisation screen's
// picture, each choice moves the car's pixel clearly away from the choice beside it.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/snapshot_probe.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using e2e::SnapshotPicture;

constexpr int kWidth = 960;
constexpr float kMargin = 40.0f / 255.0f;  // in the channel that moves most

// The first car on the garage's turntable in a 960 x 540 picture; its side is in shade, so only
// colours far apart read apart.
struct Spot {
    int x, y;
};
constexpr Spot kBody{520, 215}, kTyre{470, 198}, kRim{470, 228}, kWindow{452, 160};

struct Category {
    const char* name;
    const char* tab;
    std::vector<const char*> choices;  // each step from the one before, the first from the start
    Spot spot;
};

void PrintTo(const Category& c, std::ostream* os) { *os << c.name; }

const Category kCategories[] = {
    // From the factory paint through the eight paints.
    {"paint", "BodyColorChaningPanelButton",
     {"tap BodyColorBtn0", "tap BodyColorBtn1", "tap BodyColorBtn2", "tap BodyColorBtn3", "tap BodyColorBtn4",
      "tap BodyColorBtn5", "tap BodyColorBtn6", "tap BodyColorBtn7"},
     kBody},
    // From the factory paint through the vinyls; the fourth slot is empty and keeps the one worn.
    {"texture", "BodyTextureChaningPanelButton",
     {"tap bodyTextureBtn0", "tap bodyTextureBtn1", "tap bodyTextureBtn2", "tap bodyTextureBtn4"}, kBody},
    // The flames straight over the factory paint: an orange on an orange would not show.
    {"flames", "BodyTextureChaningPanelButton", {"tap bodyTextureBtn2"}, kBody},
    {"windows", "WindowChaningPanelButton", {"tap WindowBtn1", "tap WindowBtn2", "tap WindowBtn3", "tap WindowBtn4"}, kWindow},
    {"tyres", "WheelTextureChaningPanelButton",
     {"tap WheelTextureBtnArrowRight", "tap WheelTextureBtnArrowRight", "tap WheelTextureBtnArrowRight"}, kTyre},
    {"rims", "RimTextureChaningPanelButton",
     {"tap RimTextureBtnArrowRight", "tap RimTextureBtnArrowRight", "tap RimTextureBtnArrowRight"}, kRim},
};

float largestChannel(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

class CosmeticChoices : public e2e::PlayScript, public ::testing::WithParamInterface<Category> {};

TEST_P(CosmeticChoices, EachChoiceShowsUnlikeTheOneBeforeIt) {
    const Category& c = GetParam();
    auto file = [&](std::size_t i) { return (dir / ("choice" + std::to_string(i) + ".png")).string(); };
    std::string script = "wait 1\ntap GarageButton\nwait 1\ntap CustomizationBtn\nwait 1\ntap " + std::string(c.tab) +
                         "\nwait 0.5\nsnapshot " + file(0) + " 960 540\n";
    for (std::size_t i = 0; i < c.choices.size(); ++i) {
        script += std::string(c.choices[i]) + "\nwait 0.5\nsnapshot " + file(i + 1) + " 960 540\n";
    }
    const e2e::ProgramRun run = play("", script + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_EQ(run.output.find("\n!"), std::string::npos) << run.output;
    glm::vec3 before{};
    for (std::size_t i = 0; i <= c.choices.size(); ++i) {
        const SnapshotPicture p = SnapshotPicture::load(file(i));
        ASSERT_EQ(p.width, kWidth) << run.output << run.errors;
        const glm::vec3 now = p.at(c.spot.x, c.spot.y);
        if (i > 0) {
            EXPECT_GT(largestChannel(now, before), kMargin)
                << c.choices[i - 1] << ": " << glm::round(now * 255.0f).x << "," << glm::round(now * 255.0f).y << ","
                << glm::round(now * 255.0f).z << " after " << glm::round(before * 255.0f).x << ","
                << glm::round(before * 255.0f).y << "," << glm::round(before * 255.0f).z;
        }
        before = now;
    }
}

INSTANTIATE_TEST_SUITE_P(Garage, CosmeticChoices, ::testing::ValuesIn(kCategories),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
