// The open world's mission stations, each with its start triggers, and the check-point missions.
// Stations stand in the flat land round the spawn, beside the roads: check points just ahead of
// the car on the north road, wood in the north-west, the trolley in the south-east.
#include "content/open_world_missions.h"

#include "content/cars.h"
#include "content/content_ids.h"
#include "content/scene_kit.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/openworld/open_world_mission.h"
#include "game/openworld/open_world_mission_controllor.h"

#include <string>
#include <vector>

namespace content {

namespace {

using engine::GameObject;

struct StartTrigger {
    glm::vec3 at;
    MissionType kind;
    int index;
};

struct StationSpec {
    const char* name;
    const char* startName;  // its start triggers are this, numbered from 1
    glm::vec3 at;  // the sign the station shows while none of its missions runs
    std::vector<StartTrigger> starts;
};

const StationSpec kStations[] = {
    {"CheckPointStation", "CheckPointStart", {14, 0, -6},
     {{{8, 1, -8}, MissionType::CheckPointsMission, 0}, {{-8, 1, 12}, MissionType::CheckPointsMission, 1}}},
    {"WoodStation", "WoodStart", {-40, 0, 30}, {{{-34, 1, 24}, MissionType::WoodCollectingMission, 0}, {{-46, 1, 24}, MissionType::WoodCollectingMission, 1}}},
    {"TrolleyStation", "TrolleyStart", {40, 0, -30}, {{{34, 1, -24}, MissionType::TrollyAttachMission, 0}}},
};

void buildStation(const StationSpec& spec, GameObject& root) {
    GameObject& stationObject = place(spec.name, root, glm::vec3(0.0f));
    auto& station = stationObject.addComponent<OpenWorldMission>();
    station.MissionParent = place("Missions", stationObject, glm::vec3(0.0f));
    station.Childs = {place("Sign", stationObject, spec.at)};
    int number = 0;
    for (const StartTrigger& start : spec.starts) {
        GameObject& go = place(spec.startName + std::to_string(++number), stationObject, start.at);
        auto& handle = go.addComponent<OpenWorldMissionsTriggerHandle>();
        handle.MissionsHandle = {start.kind, start.index};
        handle.openWorld = station;
        auto& events = addTrigger(go, {6, 4, 6}, kPlayerCarTag);
        // The station reaches the trigger only through the hub's registration: register first.
        events.customTriggerEnter.add(handle, &OpenWorldMissionsTriggerHandle::MissionHandleRef);
        events.customTriggerEnter.add(station, &OpenWorldMission::ActiveStartButton);
        events.customTriggerExit.add(station, &OpenWorldMission::DeactiveStartButton);
        // No indicator marker: the indicator points at a running mission's targets only.
    }
}

void buildOpenWorldObjects(GameObject& root) {
    for (const StationSpec& spec : kStations) buildStation(spec, root);
}

struct CheckPointSpec {
    const char* name;
    const char* objective;
    float seconds;
    int reward;
    glm::vec3 start;
    float startYaw;
    std::vector<glm::vec3> points;
};

// A sprint up the north road, and a loop round the crossroads.
const CheckPointSpec kCheckPoints[] = {
    {"CheckPointsNorthRoad", "Drive through every check point before the time runs out", 60.0f, 300, {8, 0, -2}, 0.0f,
     {{8, 1, 25}, {8, 1, 50}, {8, 1, 75}, {8, 1, 98}}},
    {"CheckPointsCrossroads", "Reach the check points round the crossroads in time", 75.0f, 400, {-8, 0, 20}, 0.0f,
     {{0, 1, 40}, {40, 1, 0}, {0, 1, -40}, {-40, 1, 0}, {0, 1, 0}}},
};

void buildCheckPoints(const CheckPointSpec& spec, GameObject& root) {
    auto& mission = root.addComponent<OpenWorldMissionControllor>();
    mission.MissionObjective = spec.objective;
    mission.totalTime = spec.seconds;
    mission.missionReward = spec.reward;
    mission.CarPositios = place("CarPosition", root, spec.start, spec.startYaw);
    mission.TotalCheckPoints = static_cast<int>(spec.points.size());
    for (const glm::vec3& at : spec.points) {
        GameObject& point = place("CheckPoint", root, at);
        addTrigger(point, {12, 4, 12}, kPlayerCarTag).customTriggerEnter.add(mission, &OpenWorldMissionControllor::AddCheckPoints);
        markTarget(point);
    }
}

}  // namespace

void registerCheckPointMissions(engine::AssetService& assets) {
    for (std::size_t i = 0; i < std::size(kCheckPoints); ++i) {
        const CheckPointSpec& spec = kCheckPoints[i];
        assets.add(ids::kCheckPointMissions[i], engine::Prefab(spec.name, [&spec](GameObject& root) { buildCheckPoints(spec, root); }));
    }
}

void registerOpenWorldMissions(engine::AssetService& assets) {
    assets.add(ids::kOpenWorldObjects, engine::Prefab("OpenWorldObjects", buildOpenWorldObjects));
    registerCheckPointMissions(assets);
    registerWoodMissions(assets);
    registerTrolleyMissions(assets);
}

}  // namespace content
