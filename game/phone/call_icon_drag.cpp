#include "game/phone/call_icon_drag.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/core/pref_manager.h"
#include "game/core/sound_manager.h"
#include "game/hub/game_manager.h"
#include "game/story/h_mission_manger.h"
#include "packages/character/head_tracking.h"
#include "packages/character/melee_input.h"
#include "packages/character/third_person_controller.h"

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// The melee-input and head-tracking parts of the character and the controller itself.
void setCharacterControls(pkg::character::ThirdPersonController& character, bool enabled) {
    engine::GameObject& go = character.gameObject();
    if (auto* melee = go.getComponent<pkg::character::MeleeInput>()) melee->setEnabled(enabled);
    if (auto* head = go.getComponent<pkg::character::HeadTracking>()) head->setEnabled(enabled);
    character.setEnabled(enabled);
}

// Below the lower bound gives the lower bound, above the upper bound the upper one (tested in
// that order, so an icon larger than its area follows the same rule).
float clampToArea(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

engine::Ref<engine::GameObject> friendsPhone(const GameManager& hub) {
    return hub.MissionsVarRef ? hub.MissionsVarRef->AiMobilePhone : engine::Ref<engine::GameObject>();
}

}  // namespace

bool Call_Icon_Drag::onIcon(const engine::PointerEventData& eventData) const {
    if (!rectTransform) return true;  // no icon to tell apart from its panel
    return eventData.rawPointerPress && eventData.rawPointerPress->transform().isChildOf(rectTransform->transform());
}

void Call_Icon_Drag::onBeginDrag(engine::PointerEventData& eventData) {
    if (isDragged || !onIcon(eventData)) return;
    if (canvasGroup) {
        canvasGroup->setAlpha(kDraggedAlpha);
        canvasGroup->blocksRaycasts = false;
    }
    if (GameManager* hub = GameManager::_instance.get()) setActive(hub->TutCallImage, false);
}

void Call_Icon_Drag::onDrag(engine::PointerEventData& eventData) {
    if (!canvas || !ParentReact || !rectTransform || !onIcon(eventData)) return;
    engine::Transform& icon = rectTransform->transform();
    const glm::vec2 candidate = glm::vec2(icon.localPosition()) + eventData.delta / canvas->scaleFactor();
    // The bounds in the area's own space; the icon's half size keeps all of it inside.
    const auto corners = ParentReact->getWorldCorners();
    const glm::vec3 lowerLeft = ParentReact->transform().inverseTransformPoint(corners[0]);
    const glm::vec3 upperRight = ParentReact->transform().inverseTransformPoint(corners[2]);
    const glm::vec2 half = rectTransform->rect().size() * 0.5f;
    icon.setLocalPosition({clampToArea(candidate.x, lowerLeft.x + half.x, upperRight.x - half.x),
                           clampToArea(candidate.y, lowerLeft.y + half.y, upperRight.y - half.y), 0.0f});
}

void Call_Icon_Drag::onEndDrag(engine::PointerEventData& eventData) {
    GameManager* hub = GameManager::_instance.get();
    // One answer, and only to a call that is showing: a second one would save the full call
    // volume over the player's own.
    if (isDragged || !onIcon(eventData) || !hub || !hub->CallPanel || !hub->CallPanel->activeInHierarchy()) return;
    isDragged = true;
    if (canvasGroup) {
        canvasGroup->setAlpha(1.0f);
        canvasGroup->blocksRaycasts = true;
    }
    if (hub->CharacterAnim) ExitLayer = hub->CharacterAnim->getLayerIndex("CharacterTalking");
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->sfxAudioSource) {
        hub->AudioSourceValueBeforeSound = sound->sfxAudioSource->volume();
        sound->sfxAudioSource->setVolume(1.0f);  // the voices play at full volume
    }
    if (hub->CharacterAnim && ExitLayer >= 0) hub->CharacterAnim->setLayerWeight(ExitLayer, 1.0f);
    setActive(hub->CallPanel, false);
    setActive(hub->SplitScreen, true);  // the dialogue starts
    if (hub->Character) {
        if (auto* body = hub->Character->getComponent<engine::RigidBody>()) body->constraints = kTalkingConstraints;
    }
    setActive(hub->ThirdPersonCamera, false);
    hub->SplitScreenDeactiveMission1();  // the split screen ends 17.3 s after the answer
    HandleTalking();
}

void Call_Icon_Drag::HandleTalking() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;
    if (hub->Character) setCharacterControls(*hub->Character, false);
    if (hub->HenryAnim) hub->HenryAnim->setBool(PrefManager::MissionIndex == 1 ? "TalkingSitting" : "Talking", true);
    ActiveMobilePhoneChar();
    ActiveMobilePhoneAiChar();
    IsTalking = true;
}

void Call_Icon_Drag::EndTalking() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub || !hub->Character) return;
    setCharacterControls(*hub->Character, true);
    setActive(hub->ThirdPersonCamera, true);
    setActive(hub->MobileChar, false);
    setActive(friendsPhone(*hub), false);
    IsTalking = false;
}

void Call_Icon_Drag::ActiveMobilePhoneChar() {
    if (GameManager* hub = GameManager::_instance.get()) setActive(hub->MobileChar, true);
}

void Call_Icon_Drag::ActiveMobilePhoneAiChar() {
    if (GameManager* hub = GameManager::_instance.get()) setActive(friendsPhone(*hub), true);
}

void Call_Icon_Drag::SetCharAnimator() {
    GameManager* hub = GameManager::_instance.get();
    if (!gameObject().activeInHierarchy() || !hub || !hub->CharAnim || !hub->CharacterAnim) return;
    hub->CharacterAnim->setBool("Talking", IsTalking);
}
