// The rules on what the player sees and moves: a way on, the seat, the ground, the panels.
#include "app/monkey_rules_checks.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/control/v_car_enter_exit.h"
#include "game/hub/game_manager.h"
#include "game/hub/setting_gameplay.h"
#include "game/menu/ui_manager.h"
#include "packages/character/third_person_controller.h"
#include "packages/horse/animal.h"
#include "packages/horse/horse_rider.h"
#include "packages/vehicle/input_provider.h"
#include "packages/vehicle/vehicle_controller.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app::rules {

namespace {

std::string metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", value);
    return text;
}

std::string where(glm::vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// What a finger at the button's centre meets first, as `screen`'s covered mark finds it.
const engine::GameObject* topAt(engine::Runtime& runtime, const engine::GameObject& go) {
    const auto* rect = go.getComponent<engine::RectTransform>();
    if (!rect) return nullptr;
    return runtime.ui().raycast(engine::UiDriver::centreOf(*rect)).gameObject.get();
}

bool isOrIn(const engine::GameObject* object, const engine::GameObject& root) {
    return object && (object == &root || object->transform().isChildOf(root.transform()));
}

// Drawn, interactable and the first thing a tap at its centre meets.
bool reachable(engine::Runtime& runtime, const engine::Button& button) {
    const engine::GameObject& go = button.gameObject();
    const auto* graphic = go.getComponent<engine::Graphic>();
    if (!graphic || !graphic->isDrawn() || !button.isInteractable()) return false;
    return isOrIn(topAt(runtime, go), go);
}

bool anyReachableIn(engine::Runtime& runtime, const engine::Ref<engine::GameObject>& panel) {
    if (!shown(panel)) return false;
    for (engine::Button* b : panel->getComponentsInChildren<engine::Button>()) {
        if (reachable(runtime, *b)) return true;
    }
    return false;
}

bool anyReachableOnScreen(engine::Runtime& runtime) {
    const auto graphics = runtime.ui().graphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const auto* button = (*it)->gameObject().getComponent<engine::Button>();
        if (button && reachable(runtime, *button)) return true;
    }
    return false;
}

// Something in the panel a drag moves (the phone to answer), drawn and the first thing a finger
// at its centre meets.
bool anyDragReachableIn(engine::Runtime& runtime, const engine::Ref<engine::GameObject>& panel) {
    if (!shown(panel)) return false;
    for (engine::Graphic* g : panel->getComponentsInChildren<engine::Graphic>()) {
        const engine::GameObject& go = g->gameObject();
        if (!g->isDrawn() || !g->raycastTarget || !engine::UiEventSystem::dragReceiverFor(&g->gameObject())) continue;
        if (isOrIn(topAt(runtime, go), go)) return true;
    }
    return false;
}

// The pause button, a button of the pause, result or fail panel, the ringing phone (the call
// waits for its answer), or a button of the settings panel the player opened over them (its
// CLOSE gives back what was under it).
bool wayOnInGameplay(engine::Runtime& runtime, const GameManager& hub) {
    if (shown(hub.PasueButton)) {
        if (const auto* pause = hub.PasueButton->getComponent<engine::Button>(); pause && reachable(runtime, *pause)) {
            return true;
        }
    }
    const engine::Ref<engine::GameObject> settings =
        hub.SettingsGamePlay ? engine::Ref<engine::GameObject>(hub.SettingsGamePlay->gameObject()) : engine::Ref<engine::GameObject>();
    return anyReachableIn(runtime, hub.PausePanel) || anyReachableIn(runtime, hub.MissionCompleted_Panel) ||
           anyReachableIn(runtime, hub.MissionFail_Panel) || anyDragReachableIn(runtime, hub.CallPanel) ||
           anyReachableIn(runtime, settings);
}

}  // namespace

Verdict checkWayOn(engine::Runtime& runtime, std::int64_t frame, WayOn& state) {
    if (frame - state.lastLook < kWayOnEvery) return {};
    const std::int64_t since = frame - state.lastLook;
    state.lastLook = frame;
    const GameManager* hub = GameManager::_instance.get();
    const bool menu = static_cast<bool>(UIManager::Instance);
    if (!hub && !menu) {
        state.without = 0;  // between scenes, or a scene of neither: nothing the player is offered
        return {};
    }
    if (hub ? wayOnInGameplay(runtime, *hub) : anyReachableOnScreen(runtime)) {
        state.without = 0;
        return {};
    }
    state.without += since;
    if (state.without > state.longest) state.longest = state.without;
    if (state.without <= kWayOnLimitFrames) return {};
    return Broken{"a way on", std::string(hub ? "the gameplay scene" : "the menu") + " has offered no way on for " +
                                  std::to_string(state.without) + " frames"};
}

Verdict checkSeat(engine::Runtime& runtime, Seat& state) {
    GameManager* hub = GameManager::_instance.get();
    if (!hub || !hub->EnterScript) {
        state.controlsWithoutDriver = 0;
        return {};
    }
    const VCarEnterExit& seat = *hub->EnterScript;
    const bool seated = seat.driving;
    const bool changing = seat.gettingIn() || seat.gettingOut();
    const bool controls = shown(hub->jeepInput) || shown(hub->uiJeep);
    if (!controls || seated) {
        state.controlsWithoutDriver = 0;
    } else if (runtime.time().deltaTime() > 0.0f) {
        ++state.controlsWithoutDriver;
    }
    if (state.controlsWithoutDriver > (seat.gettingIn() ? kGettingInGraceFrames : kControlsGraceFrames)) {
        return Broken{"car controls with the driver",
                      std::string("the car's controls show with nobody seated") + (changing ? " (getting in or out)" : "") +
                          " for " + std::to_string(state.controlsWithoutDriver) + " frames"};
    }
    const engine::GameObject* body = hub->Character ? &hub->Character->gameObject() : nullptr;
    // The car the player got into: a mission may seat the player in its own.
    const engine::GameObject* car = seat.currCar ? seat.currCar.get() : hub->_selectedCar.get();
    // The wood mission hides the car and parks the seated body while the player drives its truck.
    if (seated && body && car && car->activeInHierarchy() && body->activeInHierarchy()) {
        const float apart = glm::length(body->transform().position() - car->transform().position());
        if (!(apart <= kSeatReach)) {
            return Broken{"player with the car", "the seated player at " + where(body->transform().position()) + " is " +
                                                     metres(apart) + " from '" + car->name + "' at " +
                                                     where(car->transform().position())};
        }
    }
    if (const auto* rider = body ? body->getComponent<pkg::horse::HorseRider>() : nullptr; rider && rider->isMounted()) {
        if (const pkg::horse::Animal* horse = rider->horse()) {
            const float apart =
                glm::length(body->transform().position() - horse->gameObject().transform().position());
            if (!(apart <= kSeatReach)) {
                return Broken{"player with the horse", "the mounted player is " + metres(apart) + " from the horse"};
            }
        }
    }
    if (seated || changing) return {};
    for (const pkg::vehicle::InputProvider* p : pkg::vehicle::InputProvider::active()) {
        if (p->throttleInput() != 0.0f || p->steerInput() != 0.0f) {
            return Broken{"no driverless driving", "'" + p->gameObject().name + "' gives throttle " +
                                                       std::to_string(p->throttleInput()) + " and steering " +
                                                       std::to_string(p->steerInput()) + " with nobody seated"};
        }
    }
    // A pedal held as the controls went would be kept by the car with no provider to overwrite it.
    if (const auto* v = hub->vehicle.get(); v && v->isActiveAndEnabled() && v->input.takeInputFromProviders &&
                                            (v->input.throttle != 0.0f || v->input.steering != 0.0f)) {
        return Broken{"no driverless driving", "the car holds throttle " + std::to_string(v->input.throttle) +
                                                   " and steering " + std::to_string(v->input.steering) +
                                                   " with nobody seated"};
    }
    return {};
}

namespace {

Verdict groundAt(const engine::TerrainCollider& terrain, const engine::GameObject& object) {
    const glm::vec3 p = object.transform().position();
    const std::optional<float> ground =
        std::isfinite(p.x) && std::isfinite(p.z) ? terrain.heightAt(p.x, p.z) : std::nullopt;
    if (!ground || !std::isfinite(p.y)) {
        return Broken{"inside the world", "'" + object.name + "' is at " + where(p) + ", outside the ground"};
    }
    if (p.y < *ground - kBelowGround) {
        return Broken{"above the ground", "'" + object.name + "' is " + metres(*ground - p.y) + " below the ground at " +
                                              where(p)};
    }
    return {};
}

}  // namespace

Verdict checkGround(engine::Runtime& runtime, std::int64_t frame, Ground& state) {
    if (!state.terrain) {
        if (frame < state.nextSearch) return {};
        state.nextSearch = frame + 60;  // the hub builds its terrain a few frames into the scene
        state.terrain = runtime.world().findObjectOfType<engine::TerrainCollider>();
        if (!state.terrain) return {};
    }
    const engine::TerrainCollider& terrain = *state.terrain;
    if (!terrain.isActiveAndEnabled()) return {};
    if (const GameManager* hub = GameManager::_instance.get()) {
        const engine::GameObject* watched[] = {hub->_selectedCar.get(),
                                               hub->Character ? &hub->Character->gameObject() : nullptr,
                                               hub->Horse.get()};
        for (const engine::GameObject* o : watched) {
            if (!o || !o->activeInHierarchy()) continue;
            if (Verdict v = groundAt(terrain, *o)) return v;
        }
    }
    engine::PhysicsWorld& physics = runtime.physics();
    const std::size_t count = std::min(physics.bodyCount(), kMaxBodies);
    for (std::size_t i = 0; i < count; ++i) {
        const engine::RigidBody* body = physics.body(i);
        if (!body || body->isKinematic || !body->isActiveAndEnabled() || body->isSleeping()) continue;
        if (Verdict v = groundAt(terrain, body->gameObject())) return v;
    }
    return {};
}

namespace {

// What is meant to be over everything while it lasts: the pause modal, a loading panel or
// screen, a fade, and the settings panel a tap opened over the play.
bool overEverything(const engine::GameObject* cover) {
    const GameManager* hub = GameManager::_instance.get();
    const UIManager* menu = UIManager::Instance.get();
    const engine::Ref<engine::GameObject>* overlays[] = {
        hub ? &hub->PausePanel : nullptr, hub ? &hub->LoadingImage : nullptr, hub ? &hub->FadeInPanel : nullptr,
        menu ? &menu->LoadingPanel : nullptr};
    for (const auto* o : overlays) {
        if (o && *o && isOrIn(cover, **o)) return true;
    }
    return hub && hub->SettingsGamePlay && isOrIn(cover, hub->SettingsGamePlay->gameObject());
}

// The child of the nearest canvas that holds `object`: the panel it is part of, or the control
// itself when it sits on the canvas alone.
const engine::GameObject* panelOf(const engine::GameObject& object) {
    const engine::Transform* t = &object.transform();
    while (t->parent() && !t->parent()->gameObject().getComponent<engine::Canvas>()) t = t->parent();
    return &t->gameObject();
}

// Whether a shown button covered at its centre by `top` lies where the game means it to: under a
// panel opened after the button's own. A panel opened before it, a control laid over it, or
// something over everything while it lasts: not meant, meant, meant.
bool meantToBeUnder(const Panels& state, const engine::GameObject& button, const engine::GameObject& top) {
    if (overEverything(&top)) return true;
    const engine::GameObject* coverPanel = panelOf(top);
    if (coverPanel->getComponent<engine::Selectable>()) return false;  // a lone control over another
    const engine::GameObject* ownPanel = panelOf(button);
    if (coverPanel == ownPanel) return top.getComponentInParent<engine::Selectable>() == nullptr;
    const auto cover = state.opened.find(coverPanel);
    const auto own = state.opened.find(ownPanel);
    if (cover == state.opened.end() || own == state.opened.end()) return true;  // not seen opening: no verdict
    return cover->second.since >= own->second.since;
}

}  // namespace

Verdict checkPanels(engine::Runtime& runtime, std::int64_t frame, Panels& state) {
    // Every frame, so of two panels opened a few frames apart the later one is known.
    for (engine::Canvas* canvas : runtime.ui().canvasesInDrawOrder()) {
        if (!canvas->isActiveAndEnabled()) continue;
        for (engine::Transform* child : canvas->transform().children()) {
            engine::GameObject& panel = child->gameObject();
            if (!panel.activeInHierarchy()) continue;
            auto [it, fresh] = state.opened.try_emplace(&panel);
            if (fresh || it->second.panel.get() != &panel) it->second = Panels::Opened{panel, frame, frame};
            it->second.seen = frame;
        }
    }
    std::erase_if(state.opened, [frame](const auto& entry) { return entry.second.seen != frame || !entry.second.panel; });
    if (frame - state.lastScan < kPanelsEvery) return {};
    state.lastScan = frame;
    for (engine::Graphic* g : runtime.ui().graphicsInDrawOrder()) {
        engine::GameObject& go = g->gameObject();
        engine::Button* button = go.getComponent<engine::Button>();
        if (!button || g != go.getComponent<engine::Graphic>() || !button->isInteractable()) continue;
        auto [it, fresh] = state.shown.try_emplace(button);
        if (fresh || it->second.button.get() != button) it->second = Panels::Shown{button, frame, frame, false};
        it->second.seen = frame;
    }
    Verdict found;
    for (auto it = state.shown.begin(); it != state.shown.end();) {
        Panels::Shown& s = it->second;
        if (s.seen != frame || !s.button) {  // hidden since: it is new when it shows again
            it = state.shown.erase(it);
            continue;
        }
        if (!found && !s.tookTap && frame - s.since >= kSettleFrames) {
            const engine::GameObject& go = s.button->gameObject();
            const engine::GameObject* top = topAt(runtime, go);
            if (!top || isOrIn(top, go)) {
                s.tookTap = true;
            } else if (!meantToBeUnder(state, go, *top)) {
                found = Broken{"topmost panel takes the taps", "'" + go.name + "' shows under '" + top->name + "'"};
            }
        }
        ++it;
    }
    return found;
}

}  // namespace app::rules
