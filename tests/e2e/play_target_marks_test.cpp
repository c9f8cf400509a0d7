// The off-screen indicator's marks show in a colour: every target a scene carries names an icon
// and an edge arrow the palette colours, and the marks drawn for the targets shown use them.
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/scene_play_fixture.h"

#include "engine/media/media_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/media/texture.h"
#include "engine/ui/image.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/indicator/target_marker.h"

#include <string>

namespace {

struct Scene {
    const char* name;
    ModeSelection::GameModes mode;
    int mission;
    std::string steps;  // played before the marks are read
};

void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

class TargetMarks : public e2e::ScenePlay, public ::testing::WithParamInterface<Scene> {
protected:
    // Why `sprite` would not show in a colour of its own; empty when it does.
    std::string uncoloured(const std::string& sprite) {
        if (sprite.empty()) return "no sprite";
        auto found = runtime.media().sprites().find(sprite);
        if (!found || !found->colour) return "'" + sprite + "' has no colour";
        const glm::vec4 c = *found->colour;
        if (c.x > 0.9f && c.y > 0.9f && c.z > 0.9f) return "'" + sprite + "' is white";
        if (c.w >= 1.0f) return "'" + sprite + "' hides the world under it";
        return {};
    }
};

TEST_P(TargetMarks, EveryTargetAndEveryMarkShownHasAColouredSprite) {
    const Scene& s = GetParam();
    ModeSelection::Modes = s.mode;
    PrefManager::MissionIndex = s.mission;
    runtime.prefs().setInt("IsPhoneFistTime", 1);  // past the first call, so a mission's target shows
    loadGameplay();
    run(s.steps);
    const auto markers = runtime.world().findObjectsOfType<pkg::indicator::TargetMarker>(true);
    EXPECT_FALSE(markers.empty());
    for (const pkg::indicator::TargetMarker* m : markers) {
        EXPECT_EQ(uncoloured(m->iconSprite), "") << m->gameObject().name << "'s icon";
        EXPECT_EQ(uncoloured(m->arrowSprite), "") << m->gameObject().name << "'s edge arrow";
    }
    int marks = 0;
    for (engine::Image* image : runtime.world().findObjectsOfType<engine::Image>()) {
        if (image->gameObject().name != "IndicatorMark" || !image->gameObject().activeInHierarchy()) continue;
        ++marks;
        EXPECT_EQ(uncoloured(image->sprite), "") << "a mark shown";
    }
    EXPECT_GT(marks, 0) << "some target is marked";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, TargetMarks,
    ::testing::Values(Scene{"OpenWorld", ModeSelection::GameModes::OpenWorldMode, 0, e2e::kCheckPointMissionStarted},
                      Scene{"StoryMission1", ModeSelection::GameModes::StoryMode, 0,  // seated, the mud pit ahead
                            "wait 3\ndrag JoyStick 90 85 1.9\nwait 0.5\ntap EnterButton\nwait 6.5\n"},
                      Scene{"StoryMission2", ModeSelection::GameModes::StoryMode, 1, "wait 3\n"},
                      Scene{"StoryMission3", ModeSelection::GameModes::StoryMode, 2, "wait 3\n"},
                      Scene{"StoryMission4", ModeSelection::GameModes::StoryMode, 3, "wait 3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
