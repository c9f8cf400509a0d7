/*
 * Prints a text report of the game as it stands, read from the live objects at the moment of the
 * call. GameStateReport::print looks for the gameplay hub and the menu and picks the branch that
 * fits; the helpers above it each write one part and leave out what is not there. Numbers mostly
 * pass through forPrinting, so equal states give equal text. The report object also listens for
 * scene loads and notes the frame count, from which print tells whether the scene has run a frame
 * yet.
 */
#include "app/game_state.h"

#include "app/seek_commands.h"

#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/v_car_enter_exit.h"
#include "game/control/win_btn_zeph.h"
#include "game/control/winch.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/guidance/arrow_script.h"
#include "game/guidance/indicator_script.h"
#include "game/guidance/navmesh_path_draw.h"
#include "game/hub/game_manager.h"
#include "game/menu/grage_manager.h"
#include "game/menu/car_custom_ref.h"
#include "game/menu/mission_selection.h"
#include "game/menu/orbit_movement.h"
#include "game/menu/ui_manager.h"
#include "game/menu/unlock_manager.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "game/story/mission_complete_panel.h"
#include "packages/character/third_person_controller.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/nitrous_module.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <iomanip>
#include <ostream>
#include <string>

namespace app {

namespace {
// As printed with two decimals: no "-0.00" for a value just under zero.
float forPrinting(float v) {
    const float rounded = std::round(v * 100.0f) / 100.0f;
    // Negative zero compares equal to zero, so this swaps it for a plain one: -0.004 becomes -0.4,
    // rounds to -0 and is printed as 0.00.
    return rounded == 0.0f ? 0.0f : rounded;
}

// A heading in [0, 360) as printed: 359.999 shows as 0.00, not 360.00.
float headingForPrinting(float degrees) {
    // fmod keeps the sign, so a negative angle is lifted by one turn afterwards: -450 gives -90
    // and then 270. Rounding comes before the range test because it can itself reach 360.
    float h = forPrinting(std::fmod(degrees, 360.0f));
    if (h < 0.0f) h = forPrinting(h + 360.0f);
    return h >= 360.0f ? 0.0f : h;
}

// The caller passes the speed, since its source differs: the player's comes from a rigid body, the
// car's from its vehicle controller. A null object prints "none", so the line is there either way.
void pose(std::ostream& out, const char* what, const engine::GameObject* object, float speed) {
    out << what << ": ";
    if (!object) {
        out << "none\n";
        return;
    }
    const glm::vec3 p = object->transform().position();
    out << object->name << " at (" << forPrinting(p.x) << ", " << forPrinting(p.y) << ", " << forPrinting(p.z)
        << "), heading " << headingForPrinting(object->transform().eulerAngles().y) << " deg, speed "
        << forPrinting(speed) << " m/s\n";
}
// Asks for the state in the hierarchy, so an object that is switched on under a hidden parent
// counts as not shown. An empty reference counts as not shown too.
bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// The running open-world mission: which, the seconds left and its own count.
void printOpenWorldMission(std::ostream& out, const GameManager& hub, const OpenWorldMissionControllor& mission) {
    // Indexed by the integer value of MissionType, so the order here has to follow that enum. A
    // value outside the table prints "unknown kind" instead of reading past its end.
    static constexpr const char* kKinds[] = {"wood", "check points", "trolley"};
    const int kind = static_cast<int>(mission.kind());
    out << "open-world mission: " << engine::escapeControlBytes(mission.gameObject().name) << ", "
        << (kind >= 0 && kind < 3 ? kKinds[kind] : "unknown kind");
    // The index counts from 0 and is printed from 1.
    out << " " << mission.index() + 1;
    if (mission.ended()) {
        out << ", ended";
    } else {
        out << ", " << forPrinting(mission.time) << " s left" << (mission.isTimerMission ? "" : " (not counting yet)");
    }
    switch (mission.kind()) {
        case MissionType::CheckPointsMission:
            out << ", check points " << mission.CurrenrCheckPoint << "/" << mission.TotalCheckPoints;
            break;
        case MissionType::WoodCollectingMission:
            // The load on the truck is worked out, not stored: a WoodCount of 3 with a
            // LogTriggered of 1 prints 2.
            out << ", logs stored " << mission.StoredWoods << "/" << mission.TotalWoodsToCollectInMission << ", on the truck "
                << mission.WoodCount - mission.LogTriggered;
            break;
        case MissionType::TrollyAttachMission: {
            // A mission without a Trolly, or one whose object has no Trailer, prints "not
            // hitched", the same as a trailer standing loose.
            const auto* trailer = mission.Trolly ? mission.Trolly->getComponent<pkg::vehicle::Trailer>() : nullptr;
            out << ", trolley " << (trailer && trailer->isHitched() ? "hitched" : "not hitched");
            break;
        }
    }
    out << "\n";
}

// The clock, the pause and the result screen's figures once it is up.
void printPlay(std::ostream& out, const GameManager& hub) {
    const float scale = Time::timeScale();
    // A time scale of 0 alone is not called a pause; the pause panel has to be up as well.
    out << "time scale: " << scale << (scale == 0.0f && shown(hub.PausePanel) ? ", paused" : "") << "\n";
    // Prints the text the player reads and, beside it, the number of seconds held by the hub, so
    // that the two can be compared.
    if (shown(hub.MissionTimerParent) && hub.MissionTimerText) {
        out << "mission timer: " << hub.MissionTimerText->text << " (" << forPrinting(hub.MissionTime) << " s)\n";
    }
    if (const OpenWorldMissionControllor* mission = hub.OpenWordMissions.get()) printOpenWorldMission(out, hub, *mission);
    const auto* result = hub.MissionCompleted_Panel ? hub.MissionCompleted_Panel->getComponent<MissionCompletePanel>() : nullptr;
    // The panel can exist long before it is up, so finding its component is not enough to print
    // the figures.
    if (!result || !shown(hub.MissionCompleted_Panel)) return;
    // Quotes set a text apart from a missing one, which prints a bare none. Control bytes are
    // escaped so that a line break inside a text cannot split the report line.
    auto textOf = [](const engine::Ref<engine::Text>& text) { return text ? "\"" + engine::escapeControlBytes(text->text) + "\"" : std::string("none"); };
    out << "result: time " << textOf(result->timeText) << ", distance " << textOf(result->MissionDistanceText)
        << ", time bonus " << textOf(result->timeRewardText) << ", reward " << textOf(result->rewardText) << ", total "
        << textOf(result->TotalRewardText) << (shown(result->reward_2x) ? "; doubled reward offered" : "") << "\n";
}

// The winch as the player sees it: armed, or its hook out with the hook's distance from the
// car, and its button's colour (red: the next tap releases it).
void printWinch(std::ostream& out, const GameManager& hub) {
    const Winch* winch = Winch::Instance().get();
    if (!winch || !winch->initialised()) return;
    out << "winch: ";
    // The distance needs all three: a placed hook, its flag object and a car. If one is missing,
    // the line falls back to armed or off, as isActive says.
    if (winch->isPlaced && winch->winchFlag && hub._selectedCar) {
        const glm::vec3 car = hub._selectedCar->transform().position();
        out << "hook out, " << forPrinting(glm::distance(car, winch->winchFlag->transform().position())) << " m from the car";
    } else {
        out << (winch->isActive ? "armed" : "off");
    }
    const WinchBtnZeph* button = WinchBtnZeph::Instance.get();
    const auto* image = button ? button->getComponent<engine::Image>() : nullptr;
    // Judged by the green and blue parts alone: both exactly 0 reads as red, any other colour is
    // printed as white. The comparison is exact, so a slightly tinted red would print as white.
    const bool red = image && image->color.y == 0.0f && image->color.z == 0.0f;
    if (image) out << ", button " << (red ? "red" : "white");
    out << "\n";
}

// What leads the player: the armed arrow's and the shown markers' targets, each with its
// straight-line distance from the car, and a drawn path line's length in points.
void printGuidance(std::ostream& out, const GameManager& hub, engine::World& world) {
    // Shared by the arrow and marker loops. Without a selected car the name is still printed and
    // only the distance is dropped.
    auto target = [&](const char* what, const engine::GameObject& t) {
        out << what << ": " << t.name;
        if (hub._selectedCar) out << ", " << forPrinting(glm::distance(hub._selectedCar->transform().position(), t.transform().position())) << " m";
        out << "\n";
    };
    // What the seek commands go to: the player's nearest target among the indicator's.
    const engine::GameObject* player = hub.Character ? &hub.Character->gameObject() : nullptr;
    // Uses the same guidanceTarget function as the seek commands, measured from the player and not
    // from the car as the lines below are. Without a character or a target the line is left out.
    if (const engine::GameObject* t = player ? guidanceTarget(hub, player->transform().position()) : nullptr) {
        out << "guidance target: " << engine::escapeControlBytes(t->name) << ", "
            << forPrinting(glm::distance(player->transform().position(), t->transform().position())) << " m from the player\n";
    }
    for (const ArrowScript* arrow : world.findObjectsOfType<ArrowScript>()) {
        // An arrow can keep a target while it is not armed, so isTrue is tested too.
        if (arrow->isTrue && arrow->TargetToLookAt) target("guidance arrow", *arrow->TargetToLookAt);
    }
    for (const IndicatorScript* marker : world.findObjectsOfType<IndicatorScript>()) {
        if (marker->target) target("guidance marker", *marker->target);
    }
    for (const NavmeshPathDraw* line : world.findObjectsOfType<NavmeshPathDraw>()) {
        if (!line->isStopped() && !line->currentPath().corners.empty()) {
            out << "path line: " << line->currentPath().corners.size() << " points\n";
        }
    }
}

// The cosmetic items a car shows (-1: none, or the factory colour for the paint).
void printLooks(std::ostream& out, const CarCustomRef& looks) {
    // Used both for the car in the garage and for the one being driven, so the two lines have the
    // same layout and can be compared directly.
    out << "car looks: paint " << looks.BodyColorIndex << ", texture " << looks.BodyTextureIndex << ", windows "
        << looks.WindowColorIndex << ", hood " << looks.HoodStyleIndex << ", front " << looks.FrontBumperIndex << ", rear "
        << looks.RearBumperIndex << ", lights " << looks.CarLightIndex << ", grill " << looks.CarGrillObjectIndex
        << ", tyres " << looks.WheelTextureIndex << ", rims " << looks.RimTextureIndex << "\n";
}

// The car the garage shows, with its bought flag and its four track values, and the equipped car.
void printGarage(std::ostream& out, const UIManager& menu) {
    const GrageManager* garage = GrageManager::Instance.get();
    if (!garage || garage->PlayerCars.empty()) return;
    // Writes the car's index and names and also returns its UnlockManager, so a caller can add
    // more to the same line. An index outside the list is printed, not used: -1 gives "-1 ?
    // (none)".
    const auto describe = [&](int index) {
        const engine::GameObject* car =
            index >= 0 && index < garage->carCount() ? garage->PlayerCars[static_cast<std::size_t>(index)].get() : nullptr;
        const UnlockManager* unlock = car ? car->getComponent<UnlockManager>() : nullptr;
        out << index << " " << (unlock ? unlock->carNames : std::string("?")) << " (" << (car ? car->name : std::string("none")) << ")";
        return unlock;
    };
    out << "garage car: ";
    // The call in the condition has already written the car's name when the body runs, so the body
    // only appends. A car without an UnlockManager ends the line there.
    if (const UnlockManager* unlock = describe(menu.CurCarIndex)) {
        out << ", bought: " << (unlock->CheckIsUnlock() ? "yes" : "no") << ", power " << forPrinting(unlock->PowerText) << ", torque "
            << forPrinting(unlock->TorqueText) << ", steering " << forPrinting(unlock->SteeringText) << ", nitro "
            << forPrinting(unlock->NosPowerText);
    }
    out << "\n";
    // From here to the end of the function, shown is this car and hides the helper function of the
    // same name.
    const engine::GameObject* shown = garage->currentCar();
    if (const auto* looks = shown ? shown->getComponent<CarCustomRef>() : nullptr) printLooks(out, *looks);
    out << "equipped car: ";
    // Only the name is wanted here, so the result is dropped. The equipped car can differ from the
    // one on view above.
    describe(garage->equippedIndex());
    out << "\n";
}

// What the garage sold, as the car was built: its tuning and the cosmetic items it shows (-1:
// none, or the factory colour for the paint).
void printCarBuild(std::ostream& out, const pkg::vehicle::VehicleController& vehicle) {
    const auto* nitrous = vehicle.nitrous();
    const auto wheels = vehicle.gameObject().getComponentsInChildren<pkg::vehicle::WheelController>();
    out << "car tuning: power " << forPrinting(vehicle.engine.maxPower) << ", rev limit " << forPrinting(vehicle.engine.revLimiter)
        << ", steering " << forPrinting(vehicle.steering.maxSteerAngle) << ", nitro "
        << forPrinting(nitrous ? nitrous->powerCoefficient : 0.0f);
    // front() on an empty vector is undefined, so a vehicle without wheels leaves out both
    // figures. Otherwise the first wheel stands for the set.
    if (!wheels.empty()) {
        out << ", spring " << forPrinting(wheels.front()->maxSpringLength) << ", camber " << forPrinting(wheels.front()->camber);
    }
    out << "\n";
    if (const auto* looks = vehicle.gameObject().getComponent<CarCustomRef>()) printLooks(out, *looks);
}

// The menu's panels that are up, in the order a player meets them, and the story progress as the
// mission list reads it.
void printMenu(std::ostream& out, const UIManager& menu) {
    // Holds pointers to the menu's own references, so nothing is copied. The printing order is the
    // order of this table, and a new panel needs only an entry here.
    const std::pair<const char*, const engine::Ref<engine::GameObject>*> panels[] = {
        {"MainPanel", &menu.MainPanel},         {"ModePanel", &menu.ModePanel},       {"LevelSelection", &menu.LevelSelection},
        {"ProfilePanel", &menu.ProfilePanel},   {"GaragePanel", &menu.GaragePanel},   {"CustomizationPanel", &menu.CustomizationPanel},
        {"suspensionPanel", &menu.suspensionPanel}, {"LoadingPanel", &menu.LoadingPanel}, {"exitGamePanel", &menu.exitGamePanel},
    };
    out << "menu screen:";
    const char* separator = " ";
    for (const auto& [name, object] : panels) {
        if (!shown(*object)) continue;
        out << separator << name;
        separator = ", ";
    }
    // The separator doubles as a flag. It starts as a space and turns into ", " once a panel is
    // printed, so a leading space here means that no panel was up.
    if (*separator == ' ') out << " none";
    out << "\n";
    constexpr int kMissions = MissionSelection::kLastStoredMission;  // the story's missions
    // The stored number is clamped so that a damaged or foreign value cannot print an impossible
    // count. One mission more than those completed is open, up to the last: progress 0 prints 1
    // unlocked, and full progress prints kMissions, not one more.
    const int progress = std::clamp(Prefs::getInt("StoryModeMission", 0), 0, MissionSelection::kLastStoredMission);
    out << "unlocked missions: " << std::min(progress + 1, kMissions) << " of " << kMissions << " (" << progress
        << " completed)\n";
    if (const OrbitMovement* camera = menu.MyCamera.get()) {
        out << "menu camera: heading " << headingForPrinting(camera->rotationYAxis) << ", pitch "
            << forPrinting(camera->rotationXAxis) << "\n";
    }
    printGarage(out, menu);
}

}  // namespace

GameStateReport::GameStateReport(engine::Runtime& runtime)
    : runtime_(runtime), loadedAtFrame_(runtime.time().frameCount()) {
    // The callback holds this object's address, so the destructor has to take it out again, and
    // the runtime has to outlive the report. The starting value set above covers a report made
    // after its scene was loaded.
    listener_ = runtime.scenes().sceneLoaded.add([this](const std::string&) { loadedAtFrame_ = runtime_.time().frameCount(); });
}

GameStateReport::~GameStateReport() { runtime_.scenes().sceneLoaded.remove(listener_); }

void GameStateReport::print(std::ostream& out) const {
    const auto flags = out.flags();
    out << std::fixed << std::setprecision(2);
    out << "scene: " << SceneManager::activeSceneName() << "\n";
    // Either of the two may be null, and the branches below rest on that: the menu part needs a
    // menu without a hub, and the gameplay part needs a hub.
    GameManager* hub = GameManager::_instance.get();
    UIManager* menu = UIManager::Instance.get();
    // Left out only when there is a menu and no hub, since no mode is being played there. A scene
    // with neither still prints it.
    if (hub || !menu) {
        if (ModeSelection::Modes == ModeSelection::GameModes::StoryMode) {
            out << "mode: story, mission " << PrefManager::MissionIndex + 1 << "\n";
        } else {
            out << "mode: open world\n";
        }
    }
    if (menu && !hub) {
        printMenu(out, *menu);
    } else if (hub) {
        const engine::GameObject* character = hub->Character ? &hub->Character->gameObject() : nullptr;
        const auto* body = character ? character->getComponent<engine::RigidBody>() : nullptr;
        // A character without a rigid body is printed with speed 0, and a missing one prints
        // "none".
        pose(out, "player", character, body ? glm::length(body->velocity()) : 0.0f);
        pose(out, "car", hub->_selectedCar.get(), hub->vehicle ? hub->vehicle->speed() : 0.0f);
        if (hub->vehicle) printCarBuild(out, *hub->vehicle);
        printWinch(out, *hub);
        pose(out, "horse", hub->Horse.get(), 0.0f);
        if (const VCarEnterExit* seat = hub->EnterScript.get()) {
            // The first state that holds wins, so "on foot" is what remains when the player is
            // neither driving nor on the way in or out.
            out << "player seat: "
                << (seat->driving ? "in the car" : seat->gettingIn() ? "getting in" : seat->gettingOut() ? "getting out" : "on foot")
                << "\n";
        }
        // The joystick walks the character relative to where the camera faces.
        if (const engine::Camera* camera = engine::Camera::main()) {
            out << "camera: " << camera->gameObject().name << ", heading "
                << headingForPrinting(camera->transform().eulerAngles().y) << " deg\n";
        } else {
            out << "camera: none shows the scene\n";
        }
        // Strictly greater: after a load at frame 120 the answer is no while the count is 120 and
        // yes from 121 on.
        const bool framesRan = runtime_.time().frameCount() > loadedAtFrame_;
        // The order of the tests matters. Before the first frame the hub's fields are not set up,
        // so that case comes first; a running story timer is reported ahead of the loading image,
        // and "ready" is what is left.
        out << "built: "
            << (!framesRan                                                ? "not yet (no frame has run in this scene)"
                : hub->IsTimer                                            ? "story timer running"
                : hub->LoadingImage && hub->LoadingImage->activeSelf() ? "loading"
                                                                          : "ready")
            << "\n";
        printPlay(out, *hub);
        printGuidance(out, *hub, runtime_.world());
    } else {
        out << "no gameplay hub in this scene\n";
    }
    // Four decimals because these are kilometres: 0.0012 km is 1.2 m and would print as 0.00 with
    // the two decimals used above.
    out << std::setprecision(4) << "distances: car " << Prefs::getFloat("JeepCoveredDistance", 0.0f) << " km, on foot "
        << Prefs::getFloat("CharCoveredDistance", 0.0f) << " km, horse " << Prefs::getFloat("HorseCoveredDistance", 0.0f)
        << " km\n";
    out << "coins: " << Prefs::getInt(PrefManager::Coin, 0) << ", xp: " << Prefs::getInt(PrefManager::Xp, 0) << "\n";
    out.flags(flags);
}

}  // namespace app
