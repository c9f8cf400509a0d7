// The path line in the real gameplay scene, read through the play interface's `state`: drawn to
// where the car stood it has points; pointed past the world's edge, where no path is found, it is
// empty and `state` shows no line; pointed back, it draws again on its next redraw.
#include "app/game_state.h"
#include "app/play_session.h"
#include "engine/media/line_renderer.h"
#include "game/guidance/navmesh_path_draw.h"
#include "tests/game/hub/gameplay_scene_fixture.h"

#include <glm/glm.hpp>

#include <sstream>
#include <string>

namespace {

class PathLinePlay : public scenetest::GameplaySceneTest {
protected:
    std::ostringstream out;
    app::PlaySession session{runtime, out};
    app::GameStateReport report{runtime};
    NavmeshPathDraw* line = nullptr;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        session.setStateReporter([this](std::ostream& o) { report.print(o); });
    }
    std::string play(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        session.run(in, true);
        return out.str();
    }
};

TEST_F(PathLinePlay, ATargetWithNoPathLeavesTheLineEmptyUntilOneIsFoundAgain) {
    loadGameplay(ModeSelection::GameModes::StoryMode);
    auto lines = runtime.world().findObjectsOfType<NavmeshPathDraw>();
    ASSERT_EQ(lines.size(), 1u);
    line = lines.front();
    const glm::vec3 car = line->destination;
    ASSERT_GT(glm::length(car), 0.0f);
    auto* renderer = line->gameObject().getComponent<engine::LineRenderer>();

    const struct {
        const char* what;
        glm::vec3 destination;
        bool drawn;
    } rows[] = {
        {"to where the car stood", car, true},
        {"past the world's edge", car + glm::vec3(3000.0f, 0.0f, 0.0f), false},
        {"far off in the other direction, over nothing", glm::vec3(-9000.0f, 0.0f, -9000.0f), false},
        {"back to the car", car, true},
    };
    line->Draw();  // the first showing, as scene data would call it
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        line->destination = row.destination;
        const std::string shown = play("wait 1.2\nstate\n");  // past the line's redraw period
        EXPECT_EQ(shown.find("path line: ") != std::string::npos, row.drawn) << shown;
        EXPECT_EQ(renderer->positionCount() >= 2, row.drawn);
        if (!row.drawn) {
            EXPECT_EQ(renderer->positionCount(), 0);
        }
        EXPECT_FALSE(line->isStopped()) << "an empty line is still redrawn";
    }
}

}  // namespace
