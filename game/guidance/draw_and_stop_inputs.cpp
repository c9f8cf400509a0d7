/*
 * Runs once at start: takes the selected car from the hub, hands its position to the path line and
 * stops the line.
 */
#include "game/guidance/draw_and_stop_inputs.h"

#include "engine/core/log.h"
#include "game/guidance/navmesh_path_draw.h"
#include "game/hub/game_manager.h"

void DrawAndStopInputs::start() {
    GameManager* hub = GameManager::_instance.get();
    if (!navmeshDraw) {
        engine::Log::current().error("DrawAndStopInputs on " + gameObject().name + " has no path line to control");
        return;
    }
    destinationTransform = hub ? hub->_selectedCar : engine::Ref<engine::GameObject>();
    if (destinationTransform) {
        navmeshDraw->destination = destinationTransform->transform().position();
    } else {
        engine::Log::current().error("DrawAndStopInputs on " + gameObject().name + ": no car in the scene to lead to");
    }
    // Reached without a car too, so the line is stopped either way.
    navmeshDraw->Stop();
}
