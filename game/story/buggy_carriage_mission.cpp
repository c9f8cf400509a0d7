/*
 * Runs story mission 3 as a chain of timed steps that switch objects of the shared hub and of the
 * mission itself. ActiveBuggyAndCharcterMount blacks the screen and schedules the dismount, then
 * the FadeInPanel sequence, which swaps the horses, mounts the rider and opens the drive.
 * FinishBuggyMission starts the ending: fade, cut-scene, result panel. Only the delays keep these
 * steps in order, so changing one can put a step before the one it relies on. The steps share no
 * saved progress; they look the hub up again and pass over missing objects.
 */
#include "game/story/buggy_carriage_mission.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/scene_refs.h"
#include "game/core/text_format.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/hub/game_manager.h"
#include "game/story/h_mission_manger.h"
#include "packages/analytics/analytics.h"
#include "packages/character/footsteps.h"
#include "packages/character/third_person_controller.h"

#include <string>
#include <utility>

using engine::GameObject;

namespace {

// Asked again after a wait instead of keeping the pointer, because the hub may be destroyed while
// a sequence or delayed call is pending.
GameManager* liveHub() { return GameManager::_instance.get(); }

// Both count from the same call, so the sit-down sequence starts 1.5 s after the dismount.
constexpr float kDismountDelay = 0.5f, kBuggySitDelay = 2.0f;  // s after the buggy trigger
// These two run one after the other: the result panel comes 2.4 + 6.0 = 8.4 s after the finish
// trigger.
constexpr float kEndFade = 2.4f, kEndCutScene = 6.0f;
constexpr const char* kObjective = "Go Towards The DuzuzIdor To Drop The Lugguage";

// Mount and dismount act as the player's press would.
void press(const engine::Ref<engine::Button>& button) {
    if (button) button->onClick.invoke();
}

void setKinematic(engine::RigidBody* body, bool kinematic) {
    if (body) body->isKinematic = kinematic;
}

// Returns null after the warning; setKinematic accepts null, so the caller needs no check of its
// own.
engine::RigidBody* horseBody(const GameManager& hub) {
    engine::RigidBody* body = hub.Horse ? hub.Horse->getComponent<engine::RigidBody>() : nullptr;
    if (!body) Debug::LogWarning("mission 3: the scene's horse has no body to hold; it is left as it is");
    return body;
}

}  // namespace

void BuggyCarriageMission::start() {
    if (GameManager* h = liveHub()) h->StoryMission3 = this;
}

// A body of the buggy team, or null with a log line: the stage goes on without it.
engine::RigidBody* BuggyCarriageMission::teamBody(std::size_t index, const char* what) const {
    // The index is tested before the slot is read, so a list that is too short and an empty slot
    // both end as null. With one body listed, index 1 gives null.
    engine::RigidBody* found = index < BuggyRigidBodies.size() ? BuggyRigidBodies[index].get() : nullptr;
    if (!found) Debug::LogWarning(std::string("mission 3: no body for the ") + what + "; that step is skipped");
    return found;
}

void BuggyCarriageMission::ActiveBuggyAndCharcterMount() {
    GameManager* h = liveHub();
    if (!h) return;
    setActive(h->FadeInPanel, true);
    setActive(h->Indicator, false);
    if (h->MissionsVarRef) setActive(h->MissionsVarRef->IndicatorAtCarIn, false);
    // Physics must not move the scene's horse while its rider is taken off and until it is hidden.
    setKinematic(horseBody(*h), true);
    h->setCharacterCanvasEnabled(false);
    if (h->Actions) h->Actions->gameObject().setActive(false);
    setActive(h->PasueButton, false);
    setActive(HorseTrigerrs, true);
    invoke(&BuggyCarriageMission::DemountChar, kDismountDelay);
    invoke(&BuggyCarriageMission::HandleBuggySit, kBuggySitDelay);
}

void BuggyCarriageMission::DemountChar() {
    GameManager* h = liveHub();
    if (!h) return;
    press(h->HorseDisMount);
    // The character rides with the mission from here on.
    if (h->Character) h->Character->transform().setParent(&transform(), true);
    // The buggy is handed to physics only now, once the dismount has been pressed.
    setKinematic(teamBody(1, "buggy"), false);
}

void BuggyCarriageMission::HandleBuggySit() { startSequence(FadeInPanel()); }

// Counted from the buggy trigger, with this sequence starting at 2.0 s: horses swapped at 3.0,
// character placed at 3.5, mount pressed at 3.8, controls shown at 4.0, black lifted at 5.0.
engine::Sequence BuggyCarriageMission::FadeInPanel() {
    co_await engine::wait(1.0f);
    // Comes 2.5 s after the dismount press, which leaves the rider time to get off before the
    // horse is switched off.
    if (GameManager* h = liveHub()) setActive(h->Horse, false);
    setActive(MesheBuggyHorse, true);
    if (HorseAnimator) HorseAnimator->setEnabled(true);
    if (BuggyHorseAnimSound) {
        BuggyHorseAnimSound->gameObject().setActive(true);
    } else {
        Debug::LogWarning("mission 3: the buggy horse has no sound to switch on");
    }
    setActive(Effets, true);

    co_await engine::wait(0.5f);
    if (GameManager* h = liveHub(); h && h->Character && CharPosAfterDemountForcefully) {
        engine::Transform& character = h->Character->transform();
        const engine::Transform& spot = CharPosAfterDemountForcefully->transform();
        const glm::vec3 at = spot.position();
        // Only x and z come from the spot; the height stays the character's own. A spot at (10, 5,
        // 20) and a character at height 1.2 give (10, 1.2, 20). This has to precede the mount
        // press, which acts from where the character stands.
        character.setPositionAndRotation({at.x, character.position().y, at.z}, spot.rotation());
    }

    co_await engine::wait(0.3f);
    if (GameManager* h = liveHub()) press(h->HorseMount);

    co_await engine::wait(0.2f);
    if (GameManager* h = liveHub()) h->setCharacterCanvasEnabled(true);

    co_await engine::wait(1.0f);
    // One lookup serves the rest, as no wait follows. Without a hub the sequence ends here, and
    // the town trigger and target stay as they were.
    GameManager* h = liveHub();
    if (!h) co_return;
    setActive(h->FadeInPanel, false);
    for (const auto& object : GameObjectsForTag) {
        if (object) object->tag = "Animal";
    }
    setActive(h->Indicator, true);
    h->notifyIndicator();
    setActive(BuggyMissionFinsh, true);
    setActive(h->objectivePanel, true);
    // The text of the first objective was hidden long ago; this one is shown, as missions 2 and 4 do.
    setActive(h->ObjTextParent, true);
    if (h->ObjText) h->ObjText->text = upperCased(kObjective);
    h->DeactiveObjectiveTextInvoke();
    setActive(BuggyMissionEndPoint, true);
    setActive(h->PasueButton, true);
    // The buggy's horse does not jump: the jump lesson's hint goes with its button, and waits
    // for the next ride out of the horse house.
    for (const auto* part : {&h->HorseJump, &h->HorseJumpTut, &h->HorseJumpGlow}) setActive(*part, false);
    setActive(ArrowsFirstHalf, false);
    setActive(ArrowsSecondHalf, true);
    pkg::analytics::Analytics::logEvent("Mission_3_BuggyAttached");
}

void BuggyCarriageMission::FinishBuggyMission() {
    // The horse and then the buggy reach the town trigger: the ending runs once.
    if (isInvoking(&BuggyCarriageMission::ActiveBuggyTimeLine) || isInvoking(&BuggyCarriageMission::ActiveMissionEndPanel)) {
        // The two pending calls cover the whole ending without a gap, because the first schedules
        // the second before it returns.
        return;
    }
    GameManager* h = liveHub();
    if (!h) return;
    setActive(h->FadeInPanel, true);
    setActive(BuggyMissionEndPoint, false);
    setActive(h->Indicator, false);
    setActive(h->objectivePanel, false);
    h->setCharacterCanvasEnabled(false);
    setKinematic(teamBody(0, "buggy horse"), true);
    invoke(&BuggyCarriageMission::ActiveBuggyTimeLine, kEndFade);
}

void BuggyCarriageMission::ActiveBuggyTimeLine() {
    engine::RigidBody* horse = teamBody(0, "buggy horse");
    engine::RigidBody* buggy = teamBody(1, "buggy");
    for (engine::RigidBody* rb : {horse, buggy}) {
        // Detached before posing, so that a former parent moved or switched off later does not
        // take the team with it.
        if (rb) rb->transform().setParent(nullptr, true);
    }
    // Each body is paired with its own end pose; a missing body or pose skips that pair and leaves
    // the other to be placed.
    const std::pair<engine::RigidBody*, const Object*> poses[] = {{horse, &HorsetransformEnd}, {buggy, &BuggyTransformEnd}};
    for (const auto& [rb, pose] : poses) {
        if (rb && *pose) rb->transform().setPositionAndRotation((*pose)->transform().position(), (*pose)->transform().rotation());
    }
    GameManager* h = liveHub();
    if (h) {
        setActive(h->PasueButton, false);
        // The black goes only after the poses are set, which hides the jump to them.
        setActive(h->FadeInPanel, false);
    }
    setActive(BuggyProbes, false);
    // Off for the cut-scene; ActiveMissionEndPanel switches it on again.
    if (h) setActive(h->ThirdPersonCamera, false);
    setActive(BuggyProbesAfterMissionEnd, true);
    setActive(MissionEndTimeLine, true);
    invoke(&BuggyCarriageMission::ActiveMissionEndPanel, kEndCutScene);
}

void BuggyCarriageMission::ActiveMissionEndPanel() {
    setActive(MissionEndTimeLine, false);
    if (GameManager* h = liveHub()) {
        setActive(h->ThirdPersonCamera, true);
        setActive(h->MissionCompleted_Panel, true);
    }
    pkg::analytics::Analytics::logEvent("Mission_3_Completed");
}

// Showing the panel does not complete the mission: ActiveMissionEndPanel only displays it, and
// this call passes completion to the hub.
void BuggyCarriageMission::MissionEndFun() {
    if (GameManager* h = liveHub()) h->ActiveMissionCompleted();
}

void BuggyCarriageMission::ChangeHorseAudioSourceValues(float Value) {
    if (BuggyHorseAnimSound) BuggyHorseAnimSound->setVolume(Value);
    if (HorseStepsMangerVol) HorseStepsMangerVol->setVolume(Value);
}
