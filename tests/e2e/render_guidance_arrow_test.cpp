// The guidance arrow is a bright 3D arrow: over the car in story mission 1, in its colour; in
// story mission 2, where it stays idle under the heads-up canvas, nothing of it is drawn.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/ui/canvas.h"
#include "game/core/pref_manager.h"
#include "game/guidance/arrow_script.h"
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/scene_play_fixture.h"
#include "tests/e2e/snapshot_probe.h"
#include "tests/e2e/world_picture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::SnapshotPicture;

constexpr glm::vec3 kArrow{1.0f, 0.86f, 0.08f};  // the guidance arrow's paint
bool arrowColoured(glm::vec3 c) { return e2e::showsHue(c, kArrow, 0.08f); }

class GuidanceArrowPicture : public e2e::PlayScript {};

TEST_F(GuidanceArrowPicture, StandsOverTheCarInItsColourInStoryMissionOne) {
    seedProfile({{"IsPhoneFistTime", 1}});
    const std::string picture = (dir / "seated.png").string();
    const e2e::ProgramRun run = play("--mode story --mission 1", e2e::kMissionOneSeated + "where Jeep(Clone)\nwhere ArrowHead\nsnapshot " + picture + " 960 540\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const SnapshotPicture p = SnapshotPicture::load(picture);
    ASSERT_EQ(p.width, 960) << run.output << run.errors;
    const glm::ivec2 car = e2e::whereInPicture(run.output, "Jeep(Clone)", 0.5f);
    const glm::ivec2 arrow = e2e::whereInPicture(run.output, "ArrowHead", 0.5f);
    ASSERT_GE(arrow.y, 0) << run.output;
    EXPECT_LT(arrow.y, car.y - 60) << "over the roof";
    EXPECT_GT(p.count(arrow.x - 50, arrow.y - 25, arrow.x + 50, arrow.y + 25, arrowColoured), 150) << run.output;
    // Only there: the car, the ground and the sky are other colours.
    EXPECT_LT(p.count(car.x - 100, car.y - 60, car.x + 100, car.y + 20, arrowColoured), 20);
}

// Story mission 2 in this process, seated in the car, with a camera of its own looking at the
// arrow where the heads-up canvas keeps it.
class IdleGuidanceArrow : public e2e::ScenePlay {
protected:
    static constexpr int kWidth = 480, kHeight = 270;
    std::unique_ptr<engine::gl::OffscreenTarget> target;
    std::unique_ptr<engine::gl::FrameRenderer> renderer;

    // Arrow-coloured pixels in the middle of the picture, the world alone (no canvases over it).
    int arrowPixels() {
        SnapshotPicture p{kWidth, kHeight, e2e::drawWorldAlone(runtime, *target, *renderer, kWidth, kHeight)};
        return p.count(kWidth / 2 - 60, kHeight / 2 - 60, kWidth / 2 + 60, kHeight / 2 + 60, arrowColoured);
    }
    void TearDown() override {
        renderer.reset();
        target.reset();
        ScenePlay::TearDown();
    }
};

TEST_F(IdleGuidanceArrow, IsNotDrawnWhereTheHeadsUpCanvasKeepsIt) {
    for (const char* key : e2e::kPastTheLessonsKeys) runtime.prefs().setInt(key, 1);
    runtime.prefs().setInt("StoryModeMission", 1);
    ModeSelection::Modes = ModeSelection::GameModes::StoryMode;
    PrefManager::MissionIndex = 1;
    loadGameplay();
    run("wait 2\ndrag JoyStick 0 10 0.2\nwait 2.6\ndrag CallIcon 60 0\nwait 18.5\ndrag JoyStick 90 85 1.9\nwait 0.5\n"
        "tap EnterButton\nwait 6.5\n");
    const std::vector<ArrowScript*> arrows = runtime.world().findObjectsOfType<ArrowScript>();
    ASSERT_EQ(arrows.size(), 1u) << "the heads-up canvas is up, with its arrow\n" << out.str();
    ASSERT_TRUE(arrows.front()->ArrowTransform);
    engine::Transform& head = arrows.front()->ArrowTransform->transform();
    ASSERT_NE(head.gameObject().getComponentInParent<engine::Canvas>(), nullptr);

    std::string why;
    target = engine::gl::OffscreenTarget::create(kWidth, kHeight, why);
    ASSERT_TRUE(target) << why;
    renderer = std::make_unique<engine::gl::FrameRenderer>(runtime);
    engine::GameObject& eye = engine::GameObject::create("ArrowProbeEye");
    eye.transform().setPosition(head.position() + glm::vec3(0.0f, 2.0f, -5.0f));
    eye.transform().lookAt(head.position());
    eye.addComponent<engine::Camera>().depth = 100.0f;  // over the game's own cameras
    EXPECT_EQ(arrowPixels(), 0);

    // The same arrow out from under the canvas shows where it stands.
    head.setParent(nullptr, true);
    EXPECT_GT(arrowPixels(), 100);
}

}  // namespace
