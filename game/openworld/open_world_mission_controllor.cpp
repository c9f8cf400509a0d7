// The open-world mission controller's common rules: the set-up, the countdown and its failure,
// and the check-point kind.
#include "game/openworld/open_world_mission_controllor.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/scene_refs.h"
#include "game/core/text_format.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/hub/game_manager.h"
#include "game/hub/hub_lookups.h"
#include "packages/analytics/analytics.h"

#include <cmath>
#include <cstdint>

namespace {

// Can be null, so callers test it; the rules and the countdown go on without a hub and only the
// display is skipped.
GameManager* liveHub() { return GameManager::_instance.get(); }

// Lies far from the countdown's floor, so a completed mission can't be read as one that ran out of
// time.
constexpr float kCompleted = 1000.0f;  // what `time` reads once a mission is complete

// "MM:SS" of `seconds` rounded to the millisecond, minutes and seconds each modulo 60.
std::string countdownText(double seconds) {
    // Rounding a value that is not finite has no defined result, so it is shown as 0.
    if (!std::isfinite(seconds)) seconds = 0.0;
    // Rounds to milliseconds, then drops the fraction: 59.999 gives 59 seconds, while 59.9996
    // rounds to 60000 ms and gives one minute. A value just below zero, such as -0.01, comes out
    // as 0.
    const auto totalSeconds = static_cast<std::int64_t>(std::llround(seconds * 1000.0) / 1000);
    return d2Fields({(totalSeconds / 60) % 60, totalSeconds % 60});
}

// If either the object or the point is missing, the object stays where it is.
void placeAt(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::GameObject>& point) {
    if (!object || !point) return;
    object->transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
}

}  // namespace

// --- Set-up and the frame ------------------------------------------------------------------------

void OpenWorldMissionControllor::onEnable() {
    GameManager* hub = liveHub();
    if (!hub) return;
    hub->OpenWordMissions = this;
    setActive(hub->MissionTimerParent, true);
    if (hub->MissionTimerParent) {
        if (auto* image = hub->MissionTimerParent->getComponent<engine::Image>()) image->setEnabled(true);
    }
    if (hub->MissionTimerText) hub->MissionTimerText->setEnabled(true);
    setActive(hub->LeaveMissionOpenWorld, true);
    if (hub->OpenWorldObjectiveText) hub->OpenWorldObjectiveText->text = upperCased(MissionObjective);
    setActive(hub->PasueButton, true);
    // The clock shows the time allowed until its first step (a wood mission's waits for the truck).
    if (hub->MissionTimerText) hub->MissionTimerText->text = countdownText(totalTime);
    // The rules are the ones of the mission the station loaded: a start trigger driven through
    // since (before a restart, say) must not change them.
    if (const OpenWorldMission* station = gameObject().getComponentInParent<OpenWorldMission>(true)) {
        kind_ = station->loadedMission().OpenWorldMissionType;
        index_ = station->loadedMission().MissionIndex;
    } else if (hub->OpenWorldTrigger) {
        // Used only when no station is found above the instance; the registered trigger is then
        // the best evidence of the kind.
        kind_ = hub->OpenWorldTrigger->MissionsHandle.OpenWorldMissionType;
        index_ = hub->OpenWorldTrigger->MissionsHandle.MissionIndex;
    } else {
        Debug::LogWarning("open-world mission '" + gameObject().name + "' started outside a station; it runs as check points");
        kind_ = MissionType::CheckPointsMission;
    }
    // Comes last, because the chosen set-up depends on kind_ and may replace what the common part
    // has put on screen.
    switch (kind_) {
        case MissionType::WoodCollectingMission: setUpWood(); break;
        case MissionType::CheckPointsMission: setUpCheckPoints(); break;
        case MissionType::TrollyAttachMission: setUpTrolley(); break;
    }
}

void OpenWorldMissionControllor::update() {
    if (ended_) return;
    if (isTimerMission) UpdateTime();
    // UpdateTime may just have failed the mission. Without this second test the rules could still
    // run in the frame that ended it.
    if (ended_) return;
    switch (kind_) {
        case MissionType::WoodCollectingMission:
            WoodMission();
            // The wood clock starts once the truck moves faster than 1 and keeps running if it
            // stops again. The ended_ test matters because WoodMission may have ended the mission,
            // and the clock would be switched back on.
            if (!ended_ && rbMissionCar && glm::length(rbMissionCar->velocity()) > 1.0f) isTimerMission = true;
            break;
        case MissionType::CheckPointsMission:
            // Completion is found here, not in AddCheckPoints, so it comes after that frame's
            // countdown step. A total of 0 is already met on the first frame.
            if (CurrenrCheckPoint >= TotalCheckPoints) CheckPointMission();
            break;
        case MissionType::TrollyAttachMission: break;
    }
}

// --- The countdown -------------------------------------------------------------------------------

void OpenWorldMissionControllor::UpdateTime() {
    GameManager* hub = liveHub();
    // Tested before the subtraction, so the failure comes one call after the time passes zero.
    // With 0.01 left and a frame of 0.02, this call leaves -0.01 and shows zero; the next one
    // fails the mission.
    if (time >= EndTime) {
        time -= Time::deltaTime();
        if (hub) {
            if (hub->MissionTimerText) hub->MissionTimerText->text = countdownText(time);
            hub->MissionTime = time;
        }
        return;
    }
    fail();
}

void OpenWorldMissionControllor::fail() {
    if (!endOnce()) return;
    GameManager* hub = liveHub();
    if (hub) {
        setActive(hub->MissionFail_Panel, true);
        for (const auto* part : {&hub->PasueButton, &hub->jeepInput, &hub->uiJeep, &hub->CheckPoint, &hub->OpenWorldWoodTextParent}) {
            setActive(*part, false);
        }
        hub->holdCarForResult();
    }
    if (kind_ == MissionType::WoodCollectingMission && rbMissionCar) rbMissionCar->isKinematic = true;
    if (hub) setActive(hub->MissionTimerParent, false);
    logEvent("Fail");
}

// The first caller gets true and owns the ending; later ones get false and must do nothing. It
// also stops the countdown, so `time` keeps its value until the caller changes it.
bool OpenWorldMissionControllor::endOnce() {
    if (ended_) return false;
    ended_ = true;
    isTimerMission = false;
    return true;
}

void OpenWorldMissionControllor::logEvent(const char* what) const {
    pkg::analytics::Analytics::logEvent(gameObject().name + what);
}

// Does nothing when the trolley or its physics body is missing.
void OpenWorldMissionControllor::setTrollyMask(int mask) {
    if (auto* body = Trolly ? Trolly->getComponent<engine::RigidBody>() : nullptr) body->constraints = mask;
}

void OpenWorldMissionControllor::setTruckMask(int mask) {
    if (rbMissionCar) rbMissionCar->constraints = mask;
}

// --- Check points --------------------------------------------------------------------------------

void OpenWorldMissionControllor::setUpCheckPoints() {
    GameManager* hub = liveHub();
    time = totalTime;
    isTimerMission = true;
    if (hub) {
        placeAt(hub->_selectedCar, CarPositios);
        setActive(hub->CheckPoint, true);
        if (hub->CheckPointText) hub->CheckPointText->text = std::to_string(CurrenrCheckPoint) + "/" + std::to_string(TotalCheckPoints);
        // A wood or trolley mission, or a pause before the leave, may have left the indicator off:
        // it is shown and pointed at this mission's check points, as the trolley kind does.
        if (auto* indicator = hub::indicatorOf(hub->Indicator)) {
            indicator->clearTargets();
            setActive(hub->Indicator, true);
            indicator->onTargetChanged();
        } else {
            Debug::LogWarning("check-point mission '" + gameObject().name + "': the hub has no target indicator; no check point is marked");
        }
    }
}

void OpenWorldMissionControllor::AddCheckPoints() {
    // A trigger reached after the end must not change the count on display.
    if (ended_) return;
    GameManager* hub = liveHub();
    ++CurrenrCheckPoint;
    if (hub && hub->Actions) hub->Actions->gameObject().setActive(false);  // each check point counts once
    if (hub && hub->CheckPointText) {
        hub->CheckPointText->text = std::to_string(CurrenrCheckPoint) + "/" + std::to_string(TotalCheckPoints);
    }
}

void OpenWorldMissionControllor::CheckPointMission() {
    if (!endOnce()) return;
    if (GameManager* hub = liveHub()) {
        // The result panel reads the seconds left as it shows; only then the mark of completion.
        setActive(hub->MissionCompleted_Panel, true);
        for (const auto* part : {&hub->uiJeep, &hub->jeepInput, &hub->MissionTimerParent}) setActive(*part, false);
        hub->holdCarForResult();
    }
    time = kCompleted;
}
