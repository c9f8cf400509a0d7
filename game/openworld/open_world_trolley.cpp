// The trolley kind: three phases, each hitching the trolley with its cargo behind the player's
// car, towing it to a house and unhitching it there. The steps of a phase follow one another by
// delayed calls, under a fade that covers the trolley's moves.
#include "game/openworld/open_world_mission_controllor.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "game/core/scene_refs.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/hub/game_manager.h"
#include "game/hub/hub_lookups.h"
#include "game/hub/wind_mil_rotation.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/trailer_hitch.h"

#include <string>
#include <vector>

namespace {

using Controller = OpenWorldMissionControllor;
using ObjectRef = engine::Ref<engine::GameObject>;

constexpr float kFadeSeconds = 1.5f;   // the fade stays up this long before the next step
constexpr float kHitchSeconds = 0.3f;  // the trolley settles behind the car before it is hitched
constexpr float kCompleted = 1000.0f;  // what `time` reads once a mission is complete
constexpr int kFree = 0;
constexpr int kHeld = 10;  // position X and Z frozen: a parked or waiting trolley stays put

// One row per phase: what its steps work on and which step follows which.
struct Phase {
    int number;  // 1..3, for the log and the house it delivers to
    ObjectRef Controller::*cargo;
    std::vector<ObjectRef> Controller::*pieces;
    ObjectRef Controller::*detachPoint;
    ObjectRef Controller::*parkingPoint;
    ObjectRef Controller::*nextAttachPoint;  // null in the last phase
    bool cargoHiddenAtDetach;                // else the next phase's step hides it, or it stays
    void (Controller::*setUp)();
    void (Controller::*attach)();
    void (Controller::*afterDetach)();
};

const Phase kPhases[] = {
    {1, &Controller::Boxes, &Controller::BoxesRb, &Controller::Phase1DetachPoint, &Controller::TrollyTransFormAttachPoint2,
     &Controller::Phase2AttachPoint, false, &Controller::SetUpTrolly, &Controller::AttachTrolly, &Controller::ActiveTrolly},
    {2, &Controller::Balls, &Controller::BallsRb, &Controller::Phase2DetachPoint, &Controller::TrollyTransFormAttachPoint3,
     &Controller::Phase3AttachPoint, true, &Controller::SetUpTrollyPhase2, &Controller::AttachTrolly2,
     &Controller::ActiveTrollyPhase2},
    {3, &Controller::Drums, &Controller::DrumsRb, &Controller::Phase3DetachPoint, &Controller::TrollyTransFormAttachPoint3,
     nullptr, false, &Controller::SetUpTrollyPhase3, &Controller::AttachTrolly3, &Controller::MissionCompleted},
};

GameManager* liveHub() { return GameManager::_instance.get(); }

void warn(const Controller& mission, int phase, const std::string& what) {
    Debug::LogWarning("trolley mission '" + mission.gameObject().name + "' phase " + std::to_string(phase) + ": " + what);
}

void placeAt(engine::GameObject& object, const engine::GameObject& point) {
    object.transform().setPositionAndRotation(point.transform().position(), point.transform().rotation());
}

void setCarKinematic(GameManager& hub, bool kinematic) {
    // Held still through the fade, it comes out of it standing, not with the wheels it went in on.
    if (kinematic) hub.stopCar();
    if (hub._selectedCarRigidbody) hub._selectedCarRigidbody->isKinematic = kinematic;
}

void setTrolleyMask(const Controller& mission, int mask) {
    if (auto* body = mission.Trolly ? mission.Trolly->getComponent<engine::RigidBody>() : nullptr) body->constraints = mask;
}

pkg::vehicle::TrailerHitch* carHitch(const GameManager& hub) {
    return hub._selectedCar ? hub._selectedCar->getComponentInChildren<pkg::vehicle::TrailerHitch>(true) : nullptr;
}

void showIndicator(const GameManager& hub) {
    setActive(hub.Indicator, true);
    if (auto* indicator = hub::indicatorOf(hub.Indicator)) indicator->onTargetChanged();
}

// A step queued before the mission ended finds it over: it only lifts the fade, which would
// otherwise sit over the result or fail panel's buttons.
bool over(const Controller& mission) {
    if (!mission.ended()) return false;
    if (GameManager* hub = liveHub()) setActive(hub->FadeInPanel, false);
    return true;
}

void attachTriggerStep(Controller& mission, const Phase& phase) {
    if (over(mission)) return;
    if (GameManager* hub = liveHub()) {
        setActive(hub->FadeInPanel, true);
        setCarKinematic(*hub, true);
        if (hub->Actions) hub->Actions->gameObject().setActive(false);  // each attach point counts once
        setActive(hub->Indicator, false);
    }
    mission.invoke(phase.setUp, kFadeSeconds);
}

void setUpStep(Controller& mission, const Phase& phase) {
    if (over(mission)) return;
    GameManager* hub = liveHub();
    Player_Script* car = hub ? hub::carScript(hub->_selectedCar) : nullptr;
    if (!mission.Trolly) {
        warn(mission, phase.number, "no trolley to bring behind the car");
    } else if (!car || !car->TrailerPos) {
        warn(mission, phase.number, "the car has no trailer position; the trolley stays where it is");
    } else {
        placeAt(*mission.Trolly, *car->TrailerPos);
    }
    mission.invoke(phase.attach, kHitchSeconds);
}

void attachStep(Controller& mission, const Phase& phase) {
    if (over(mission)) return;
    GameManager* hub = liveHub();
    if (!hub) return;
    auto* trailer = mission.Trolly ? mission.Trolly->getComponent<pkg::vehicle::Trailer>() : nullptr;
    pkg::vehicle::TrailerHitch* hitch = carHitch(*hub);
    if (!trailer) {
        warn(mission, phase.number, "no trolley with a trailer to hitch");
    } else if (!hitch) {
        warn(mission, phase.number, "the car has no trailer hitch; the trolley is not hitched");
    } else {
        hitch->attachTrailer(*trailer);
    }
    setCarKinematic(*hub, false);
    setActive(hub->FadeInPanel, false);
    setActive(mission.LodingCollider, true);
    setActive(mission.*phase.cargo, true);
    setActive(mission.*phase.detachPoint, true);
    showIndicator(*hub);
    // Bodies of their own let the pieces ride, and fall, in the trolley.
    for (const ObjectRef& piece : mission.*phase.pieces) {
        if (piece && !piece->getComponent<engine::RigidBody>()) piece->addComponent<engine::RigidBody>();
    }
    setTrolleyMask(mission, kFree);
}

void detachStep(Controller& mission, const Phase& phase) {
    if (over(mission)) return;
    GameManager* hub = liveHub();
    if (!hub) return;
    if (pkg::vehicle::TrailerHitch* hitch = carHitch(*hub)) hitch->detachTrailer();
    if (!mission.Trolly) {
        warn(mission, phase.number, "no trolley to park");
    } else {
        mission.Trolly->setActive(false);
        setTrolleyMask(mission, kHeld);
        if (const ObjectRef& park = mission.*phase.parkingPoint) {
            placeAt(*mission.Trolly, *park);
        } else {
            warn(mission, phase.number, "no parking point; the trolley stays where it was unhitched");
        }
    }
    setActive(hub->FadeInPanel, true);
    setCarKinematic(*hub, true);
    setActive(hub->Indicator, false);
    setActive(mission.LodingCollider, false);
    setActive(mission.*phase.detachPoint, false);
    if (phase.cargoHiddenAtDetach) setActive(mission.*phase.cargo, false);
    const auto house = static_cast<std::size_t>(phase.number - 1);
    if (house < mission.Houseprobes.size()) {
        setActive(mission.Houseprobes[house], true);
    } else {
        warn(mission, phase.number, "no house object to show (Houseprobes holds " + std::to_string(mission.Houseprobes.size()) + ")");
    }
    mission.invoke(phase.afterDetach, kFadeSeconds);
}

void nextPhaseStep(Controller& mission, const Phase& phase) {
    if (over(mission)) return;
    GameManager* hub = liveHub();
    if (!hub) return;
    if (!phase.cargoHiddenAtDetach) setActive(mission.*phase.cargo, false);
    setActive(mission.Trolly, true);
    setActive(mission.*phase.nextAttachPoint, true);
    showIndicator(*hub);
    setCarKinematic(*hub, false);
    setActive(hub->FadeInPanel, false);
}

}  // namespace

void OpenWorldMissionControllor::setUpTrolley() {
    GameManager* hub = liveHub();
    if (!hub) return;
    if (hub->TerrainObjRef) {
        for (const auto& house : hub->TerrainObjRef->TrollyMissionHouses) setActive(house, false);
    }
    if (!CarPositios) {
        Debug::LogWarning("trolley mission '" + gameObject().name + "' has no car position; the car stays where it is");
    } else if (hub->_selectedCar) {
        placeAt(*hub->_selectedCar, *CarPositios);
    }
    if (auto* indicator = hub::indicatorOf(hub->Indicator)) indicator->clearTargets();
    time = totalTime;
    isTimerMission = true;
    showIndicator(*hub);
    setTrollyMask(kHeld);
}

void OpenWorldMissionControllor::AttachTrailer() { attachTriggerStep(*this, kPhases[0]); }
void OpenWorldMissionControllor::AttachTrailerPhase2() { attachTriggerStep(*this, kPhases[1]); }
void OpenWorldMissionControllor::AttachTrailerPhase3() { attachTriggerStep(*this, kPhases[2]); }
void OpenWorldMissionControllor::SetUpTrolly() { setUpStep(*this, kPhases[0]); }
void OpenWorldMissionControllor::SetUpTrollyPhase2() { setUpStep(*this, kPhases[1]); }
void OpenWorldMissionControllor::SetUpTrollyPhase3() { setUpStep(*this, kPhases[2]); }
void OpenWorldMissionControllor::AttachTrolly() { attachStep(*this, kPhases[0]); }
void OpenWorldMissionControllor::AttachTrolly2() { attachStep(*this, kPhases[1]); }
void OpenWorldMissionControllor::AttachTrolly3() { attachStep(*this, kPhases[2]); }
void OpenWorldMissionControllor::DetachTrolly1() { detachStep(*this, kPhases[0]); }
void OpenWorldMissionControllor::DetachTrolly2() { detachStep(*this, kPhases[1]); }
void OpenWorldMissionControllor::DetachTrolly3() { detachStep(*this, kPhases[2]); }
void OpenWorldMissionControllor::ActiveTrolly() { nextPhaseStep(*this, kPhases[0]); }
void OpenWorldMissionControllor::ActiveTrollyPhase2() { nextPhaseStep(*this, kPhases[1]); }

void OpenWorldMissionControllor::MissionCompleted() {
    // Once only, and never after a failure: a completion queued before the time ran out does not pay.
    if (!endOnce()) {
        over(*this);
        return;
    }
    if (GameManager* hub = liveHub()) {
        setActive(hub->MissionTimerParent, false);
        setActive(hub->FadeInPanel, false);
        // The result panel reads the seconds left as it shows; only then the mark of completion.
        setActive(hub->MissionCompleted_Panel, true);
    }
    logEvent("Cmplt");
    time = kCompleted;
}
