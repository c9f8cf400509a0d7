#include "content/guidance.h"

#include "content/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/media/audio_source.h"
#include "engine/media/line_renderer.h"
#include "engine/ui/text_mesh.h"
#include "game/guidance/arrow_script.h"
#include "game/guidance/draw_and_stop_inputs.h"
#include "game/guidance/indicator_script.h"
#include "game/guidance/navmesh_path_draw.h"
#include "game/hub/game_manager.h"

namespace content {

using engine::GameObject;

namespace {
constexpr int kGroundLayers = 1 << 0;  // the terrain and the buildings on the default layer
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
    line.addComponent<DrawAndStopInputs>().navmeshDraw = path;
}

void addGuidanceArrow(GameObject& headsUpCanvas) {
    GameObject& arrow = GameObject::create("GuidanceArrow", &headsUpCanvas.transform());
    auto& script = arrow.addComponent<ArrowScript>();
    script.ArrowTransform = GameObject::create("ArrowHead", &arrow.transform());
    GameObject& label = GameObject::create("ArrowDistance", &arrow.transform());
    label.transform().setLocalPosition({0.0f, 0.6f, 0.0f});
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
        if (hub->_my_Canvas && hub->HourseAudioSource) addEdgeMarker(*hub->_my_Canvas, hub->HourseAudioSource->gameObject());
    }
}

}  // namespace content
