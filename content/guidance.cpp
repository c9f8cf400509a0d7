#include "content/guidance.h"

#include "content/scene_colours.h"
#include "content/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/media/audio_source.h"
#include "engine/media/line_renderer.h"
#include "engine/media/mesh_shape.h"
#include "engine/media/renderer.h"
#include "engine/ui/text_mesh.h"
#include "game/guidance/arrow_script.h"
#include "game/guidance/draw_and_stop_inputs.h"
#include "game/guidance/indicator_script.h"
#include "game/guidance/navmesh_path_draw.h"
#include "game/hub/game_manager.h"

#include <glm/gtc/matrix_transform.hpp>

namespace content {

using engine::GameObject;

namespace {
constexpr int kGroundLayers = 1 << 0;  // the terrain and the buildings on the default layer
constexpr float kArrowOverRoof = 0.55f;  // m above where the arrow rides (ArrowScript's height over the car)
constexpr float kArrowRaise = 20.0f;    // degrees
}

void addPathLine(GameObject& character) {
    // Inside the character's capsule, so the snapping ray passes through the character itself.
    GameObject& line = GameObject::create("PathLine", &character.transform());
    line.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    auto& renderer = line.addComponent<engine::LineRenderer>();
    renderer.startWidth = renderer.endWidth = 0.4f;
    renderer.startColor = renderer.endColor = {0.2f, 0.8f, 1.0f, 0.8f};
    auto& path = line.addComponent<NavmeshPathDraw>();
    path.recalculationTime = 1.0f;
    path.groundLayers = kGroundLayers;
    path.offsetHeight = 0.3f;
    // The input script reaches the path only through this reference, so the path component is
    // added first.
    line.addComponent<DrawAndStopInputs>().navmeshDraw = path;
}

void addGuidanceArrow(GameObject& headsUpCanvas) {
    GameObject& arrow = GameObject::create("GuidanceArrow", &headsUpCanvas.transform());
    auto& script = arrow.addComponent<ArrowScript>();
    // 1.5 m from tail to tip along its forward axis (the way lookAt turns it), over the roof, its
    // nose raised so the chase camera, about level with it, sees its sunlit top.
    GameObject& head = GameObject::create("ArrowHead", &arrow.transform());
    head.transform().setLocalPosition({0.0f, kArrowOverRoof, 0.0f});
    head.addComponent<engine::Renderer>().sharedMaterials = {colouredMaterial("Guidance_Arrow")};
    const glm::mat4 raise = glm::rotate(glm::mat4(1.0f), glm::radians(-kArrowRaise), {1.0f, 0.0f, 0.0f});
    auto& shaft = head.addComponent<engine::MeshShape>();
    shaft.center = {0.0f, 0.0f, -0.1f};
    shaft.size = {0.24f, 0.14f, 1.3f};
    shaft.localPose = [raise] { return raise; };
    // The head: two bars meeting at the tip, swept back either side.
    for (float side : {-1.0f, 1.0f}) {
        auto& barb = head.addComponent<engine::MeshShape>();
        barb.size = {0.22f, 0.14f, 0.7f};
        const glm::mat4 tip = glm::translate(raise, {0.0f, 0.0f, 0.75f});
        const glm::mat4 pose = glm::translate(glm::rotate(tip, glm::radians(35.0f * side), {0.0f, 1.0f, 0.0f}), {0.0f, 0.0f, -0.35f});
        barb.localPose = [pose] { return pose; };
    }
    script.ArrowTransform = head;
    GameObject& label = GameObject::create("ArrowDistance", &arrow.transform());
    label.transform().setLocalPosition({0.0f, kArrowOverRoof + 0.6f, 0.0f});
    auto& text = label.addComponent<engine::TextMesh>();
    text.characterSize = 0.2f;
    script.DistnaceText = text;
}

void addEdgeMarker(GameObject& canvas, GameObject& target) {
    // The script holds the marker's centre 40 from the sides and 50 from the top and bottom, so
    // a marker no larger than twice that, with its distance inside it, stays on the screen.
    engine::Image& marker = ui::image("EdgeMarker", canvas.transform(), {{0.5f, 0.5f}, {0, 0}, {80, 80}}, "edge_arrow");
    auto& script = marker.gameObject().addComponent<IndicatorScript>();
    script.target = target;
    engine::Text& distance = ui::text("EdgeMarkerDistance", marker.transform(), ui::kFill, "", ui::kMarkFigureSize);
    distance.color = {0.06f, 0.07f, 0.09f, 1.0f};  // dark on the gold mark
    script.DistanceText = distance;
}

void addSceneGuidance() {
    for (GameManager* hub : engine::Runtime::current().world().findObjectsOfType<GameManager>(true)) {
        // A hub lacking the canvas or the audio source gets no marker, so both must be assigned
        // before this runs.
        if (hub->_my_Canvas && hub->HourseAudioSource) addEdgeMarker(*hub->_my_Canvas, hub->HourseAudioSource->gameObject());
    }
}

}  // namespace content
