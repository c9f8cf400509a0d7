#include "game/guidance/shooter_ui_ref.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/scene_refs.h"
#include "game/core/text_format.h"
#include "game/hub/game_manager.h"
#include "game/hub/hub_lookups.h"
#include "game/hub/wind_mil_rotation.h"
#include "game/story/h_mission_manger.h"
#include "game/story/mission_4_trigger.h"
#include "packages/horse/animal.h"

namespace {

constexpr float kSprintHintDelay = 2.0f;  // s from a horse jump to the gallop hint

bool storyMode() { return ModeSelection::Modes == ModeSelection::GameModes::StoryMode; }

}  // namespace

void ShooterUIRef::start() {
    // The hub registers itself in its awake(), so it can be found here.
    GameManager* hub = GameManager::_instance.get();
    if (!hub) {
        Debug::LogWarning("on-foot interface '" + gameObject().name + "' started without a hub; its buttons stay unwired");
        return;
    }
    // Plain assignments: a field left empty here empties the hub's too, and the two vectors are
    // copied, so later changes to these lists do not reach the hub.
    hub->HorseMount = HorseMount;
    hub->HorseDisMount = HorseDisMount;
    hub->ThirdPersonUi = ThirdPersonUi;
    hub->ThirdPersonCamera = ThirdPersonCamera;
    hub->shooterInventorey = shooterInventorey;
    hub->CharacUICanvas = CharacUICanvas;
    hub->CameraTpAnim = CameraTpAnim;
    hub->MobileChar = MobileChar;
    hub->JoyStickImage = JoyStickImage;
    hub->JoyStickTut = JoyStickTut;
    hub->GlowJoyStick = GlowJoyStick;
    hub->PunchButtonChar = PunchButtonChar;
    hub->PunchButtonTut = PunchButtonTut;
    hub->PunchGlow = PunchGlow;
    hub->JumpButtonChar = JumpButtonChar;
    hub->JumpButtonTut = JumpButtonTut;
    hub->JumpGlow = JumpGlow;
    hub->SitButtonChar = SitButtonChar;
    hub->SitButtonTut = SitButtonTut;
    hub->SitGlow = SitGlow;
    hub->SprintButtonChar = SprintButtonChar;
    hub->SprintButtonTut = SprintButtonTut;
    hub->SprintGlow = SprintGlow;
    hub->CharCameraSwipeLeft = CharCameraSwipeLeft;
    hub->CharCameraSwipeRight = CharCameraSwipeRight;
    hub->MountTut = HorseMountTut;
    hub->MountGlow = HorseMountGlow;
    hub->HorseJump = HorseJump;
    hub->HorseJumpTut = HorseJumpTut;
    hub->HorseJumpGlow = HorseJumpGlow;
    hub->SplitTransformChar = SplitTransformChar;
}

// --- The on-foot lesson --------------------------------------------------------------------------

// The steps run until the first call; a player who quit before it learns them again from the
// start of the next scene (Counter starts at 0 with each one).
bool ShooterUIRef::onFootLessonOpen() const { return Prefs::getInt("IsPhoneFistTime", 0) == 0; }

namespace {

// The on-foot lesson's buttons in the order it teaches them, each with its hint and glow.
struct Lesson {
    engine::Ref<engine::GameObject> GameManager::*button;
    engine::Ref<engine::GameObject> GameManager::*hint;
    engine::Ref<engine::GameObject> GameManager::*glow;
};
constexpr Lesson kOnFoot[] = {
    {&GameManager::PunchButtonChar, &GameManager::PunchButtonTut, &GameManager::PunchGlow},
    {&GameManager::JumpButtonChar, &GameManager::JumpButtonTut, &GameManager::JumpGlow},
    {&GameManager::SitButtonChar, &GameManager::SitButtonTut, &GameManager::SitGlow},
    {&GameManager::SprintButtonChar, &GameManager::SprintButtonTut, &GameManager::SprintGlow},
};

void hideHint(GameManager& hub, const Lesson& lesson) {
    setActive(hub.*lesson.hint, false);
    setActive(hub.*lesson.glow, false);
}

}  // namespace

// The button of step `Counter` was pressed: its hint goes and the next button comes with its own.
bool ShooterUIRef::advanceOnFoot(int pressed) {
    GameManager* hub = GameManager::_instance.get();
    if (!hub || !onFootLessonOpen() || Counter != pressed) return false;
    hideHint(*hub, kOnFoot[pressed]);
    const Lesson& next = kOnFoot[pressed + 1];
    for (auto field : {next.button, next.hint, next.glow}) setActive(hub->*field, true);
    Counter = pressed + 1;
    return true;
}

void ShooterUIRef::ActiveJumpTut() { advanceOnFoot(0); }

void ShooterUIRef::ActiveCrouchTut() { advanceOnFoot(1); }

void ShooterUIRef::ActiveSprintTut() {
    if (advanceOnFoot(2)) Prefs::setInt("ActiveCharCont", 1);
}

// Every sprint press after the lesson's last step repeats it: the hub's call comes only once.
void ShooterUIRef::ActivePhone() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub || Counter != 3) return;
    // The open world teaches the same buttons but has no call to end the lesson with.
    if (storyMode()) hub->ActivePhoneCall_Panel();
    hideHint(*hub, kOnFoot[3]);
    if (storyMode()) Prefs::setInt("TutorialChar", 1);
}

// --- The horse lesson ----------------------------------------------------------------------------

void ShooterUIRef::MountTriggerEntered(engine::Collider&) {
    if (Prefs::getInt("HorseTriggerFirst", 0) == 0) Prefs::setInt("HorseMountTut", 1);
}

void ShooterUIRef::DeactiveMountTut() {
    if (!storyMode()) return;
    Prefs::setInt("HorseTriggerFirst", 1);
    Prefs::setInt("HorseMountTut", 2);
    if (Prefs::getInt("HorseJumpOnce", 0) == 0) {
        Prefs::setInt("HorseJumpOnce", 1);
        Prefs::setInt("HorseJump", 1);  // the jump hint shows on leaving the horse house
    }
    setActive(HorseMountTut, false);
    setActive(HorseMountGlow, false);
    if (Prefs::getInt("HorseTut", 0) == 0) {
        // Each comes back with its own hint.
        setActive(HorseSprint, false);
        setActive(HorseJump, false);
    }
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;
    const int mission = PrefManager::MissionIndex;
    if (mission >= 2) {
        if (hub->isInHorseHouseTrigger) leaveHorseHouse(*hub);
        Mission_4_Trigger* hill = hub->StoryModeMission4HorseArea.get();
        if (hill && hill->IsHorseActiveMission) {
            hill->ActiveHillArea();
            // Restarted, the mission horse takes its new rider's stick.
            if (hill->HorseRigidBody) {
                if (auto* animal = hill->HorseRigidBody->getComponent<pkg::horse::Animal>()) {
                    animal->setEnabled(false);
                    animal->setEnabled(true);
                }
            }
        }
    }
    if (mission == 3 && hub->Indicator && hub->Indicator->activeInHierarchy()) {
        auto* indicator = hub::indicatorOf(hub->Indicator);
        engine::Camera* camera = hub->ThirdPersonCamera ? hub->ThirdPersonCamera->getComponentInChildren<engine::Camera>(true) : nullptr;
        if (indicator) indicator->setCamera(camera);
    }
    if (Prefs::getInt("JoyStickHorse", 0) == 0) {
        Prefs::setInt("JoyStickHorse", 1);
        setActive(hub->JoyStickTut, true);
        setActive(hub->GlowJoyStick, true);
    }
}

// Story mission 3 starts in the horse house: the way out to the buggy is shown again.
void ShooterUIRef::leaveHorseHouse(GameManager& hub) {
    setActive(hub.Indicator, false);
    setActive(hub.IndicatorCar, false);
    HMissionManger* mission = hub.MissionsVarRef.get();
    if (mission) setActive(mission->CarPartcile, false);
    if (hub.TerrainObjRef && hub.TerrainObjRef->HorseDoorAnim) hub.TerrainObjRef->HorseDoorAnim->setEnabled(true);
    hub.notifyIndicator();
    setActive(hub.Indicator, true);
    if (mission) setActive(mission->IndicatorAtCarIn, true);
    setActive(hub.objectivePanel, true);
    setActive(hub.ObjTextParent, true);  // else the objective set below stays hidden
    if (hub.ObjText && mission) hub.ObjText->text = upperCased(mission->ObjectiveAtStart);
    hub.DeactiveObjectiveTextInvoke();
}

void ShooterUIRef::DeactiveJumpTut() {
    if (!storyMode()) return;
    Prefs::setInt("HorseJump", 2);
    setActive(HorseJumpTut, false);
    setActive(HorseJumpGlow, false);
    invoke(&ShooterUIRef::ActiveSprintHorseTut, kSprintHintDelay);
}

void ShooterUIRef::ActiveSprintHorseTut() {
    if (!storyMode() || Prefs::getInt("HorseSprintTut", 0) != 0) return;
    for (const Object* o : {&HorseSprint, &HorseSprintTuT, &HorseSprintGlow}) setActive(*o, true);
}

void ShooterUIRef::DeactiveHorseSprintTut() {
    if (!storyMode()) return;
    Prefs::setInt("HorseSprintTut", 1);
    Prefs::setInt("HorseTut", 1);
    setActive(HorseSprintTuT, false);
    setActive(HorseSprintGlow, false);
}

void ShooterUIRef::OnDemunt() {
    if (storyMode()) Prefs::setInt("HorseTut", 1);
}
