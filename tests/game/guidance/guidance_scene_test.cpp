// The guidance pieces in the real gameplay scene: the arrow over the car by mode and mission,
// its target and distance text, the edge marker's distance, and the path line to the car.
#include "engine/media/line_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "game/core/pref_manager.h"
#include "game/core/text_format.h"
#include "game/guidance/arrow_script.h"
#include "game/guidance/draw_and_stop_inputs.h"
#include "game/guidance/indicator_script.h"
#include "game/guidance/navmesh_path_draw.h"
#include "game/story/stone_area_mission.h"
#include "tests/game/hub/gameplay_scene_fixture.h"

#include <glm/glm.hpp>

namespace {

using Modes = ModeSelection::GameModes;

// Adds lookup and distance helpers to the gameplay fixture. Both need loadGameplay to have run, as
// they read the loaded world and the selected car.
class GuidanceSceneTest : public scenetest::GameplaySceneTest {
protected:
    template <class T>
    T* only() {
        // Several matches give null just as none does, so a duplicate in the scene fails the
        // caller's null check. Inactive objects have to be included, because the open world row
        // expects to find an arrow that is switched off.
        auto all = runtime.world().findObjectsOfType<T>(true);
        return all.size() == 1 ? all.front() : nullptr;
    }
    // Straight-line distance in three dimensions, height included, not the length of the path
    // along the ground.
    float fromCar(const engine::Ref<engine::GameObject>& target) const {
        return glm::distance(hub->_selectedCar->transform().position(), target->transform().position());
    }
};

// Each row: the mode, the story mission and the winch-out flag, and what the arrow does.
TEST_F(GuidanceSceneTest, TheArrowRidesTheCarOnlyInStoryMissionOne) {
    // MissionIndex counts from zero, so mission 1 is index 0. Active and armed are separate: in
    // mission 2 the arrow object stays on but has no target.
    const struct {
        const char* what;
        Modes mode;
        int mission;
        int tutMudArrow;
        bool active, armed;
        const char* target;
    } rows[] = {
        {"first play of mission 1: the mud pit", Modes::StoryMode, 0, 0, true, true, "MudStuckCollider"},
        {"winched out once: the stone area", Modes::StoryMode, 0, 1, true, true, "StoneAreaShowCollider"},
        {"mission 2: idle", Modes::StoryMode, 1, 0, true, false, nullptr},
        {"open world: switched off", Modes::OpenWorldMode, 0, 0, false, false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The reset comes before the row's own values so it cannot undo them, and those are set
        // before the load so the scene starts with them.
        resetHandOverValues();
        PrefManager::MissionIndex = row.mission;
        runtime.prefs().setInt("TutMudArrow", row.tutMudArrow);
        loadGameplay(row.mode);
        ArrowScript* arrow = only<ArrowScript>();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->gameObject().activeSelf(), row.active);
        EXPECT_EQ(arrow->isTrue, row.armed);
        // Unarmed rows have no target to check, so they end here.
        if (!row.armed) continue;
        ASSERT_TRUE(arrow->TargetToLookAt);
        EXPECT_EQ(arrow->TargetToLookAt->name, row.target);
        EXPECT_EQ(arrow->transform().parent(), &hub->_selectedCar->transform());
        runtime.stepFor(0.1f);
        const glm::vec3 up = arrow->transform().position() - hub->_selectedCar->transform().position();
        // Taking the fixed height off the offset leaves the sideways and vertical error together,
        // which must stay within 0.05.
        EXPECT_NEAR(glm::length(up - glm::vec3(0, ArrowScript::kHeightOverCar, 0)), 0.0f, 0.05f);
        EXPECT_EQ(arrow->DistnaceText->text, "DISTANCE " + f1(fromCar(arrow->TargetToLookAt)));
        // The turned part faces the target.
        const glm::vec3 toTarget = arrow->TargetToLookAt->transform().position() - arrow->ArrowTransform->transform().position();
        // A dot product above 0.999 keeps the arrow within about 2.6 degrees of the target
        // direction.
        EXPECT_GT(glm::dot(arrow->ArrowTransform->transform().forward(), glm::normalize(toTarget)), 0.999f);
    }
}

TEST_F(GuidanceSceneTest, TheEdgeMarkerShowsTheDistanceFromTheCarWithoutAUnit) {
    loadGameplay(Modes::StoryMode);
    IndicatorScript* marker = only<IndicatorScript>();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->target && marker->DistanceText);
    runtime.stepFor(0.1f);
    // The text is the bare number, without the "DISTANCE " that the arrow puts in front.
    EXPECT_EQ(marker->DistanceText->text, f1(fromCar(marker->target)));
}

TEST_F(GuidanceSceneTest, ThePathLineWaitsHiddenAndThenLeadsOverTheTerrainToWhereTheCarStood) {
    loadGameplay(Modes::StoryMode);
    NavmeshPathDraw* line = only<NavmeshPathDraw>();
    ASSERT_NE(line, nullptr);
    // Read before any stepping, because the destination is fixed when the scene loads while the
    // car may still move. The end of the line is later compared with this position.
    const glm::vec3 car = hub->_selectedCar->transform().position();
    EXPECT_EQ(line->destination, only<DrawAndStopInputs>()->destinationTransform->transform().position());
    EXPECT_TRUE(line->isStopped());
    auto* renderer = line->gameObject().getComponent<engine::LineRenderer>();
    // Three seconds pass to show that a stopped line does not begin drawing by itself.
    runtime.stepFor(3.0f);
    EXPECT_EQ(renderer->positionCount(), 0);

    line->Draw();
    ASSERT_GE(renderer->positionCount(), 2);
    const glm::vec3 start = renderer->positions().front(), end = renderer->positions().back();
    const glm::vec3 self = line->transform().position();
    // Only x and z are compared, since the line's height follows the ground and not the objects.
    // The tolerances leave room for the ends to be moved onto the walkable mesh.
    EXPECT_LT(glm::distance(glm::vec2(start.x, start.z), glm::vec2(self.x, self.z)), 2.5f);
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(car.x, car.z)), 3.0f);
    ASSERT_TRUE(renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->name(), "path_mat");
}

}  // namespace
