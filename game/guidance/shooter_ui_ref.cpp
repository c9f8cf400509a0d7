/*
 * Copies the references held by the on-foot canvas into the fields of the same purpose on the live
 * GameManager, once, in start(). The hub's build reads some of them back: InstantiateCharacter
 * uses ThirdPersonCamera, CameraTpAnim and CharacUICanvas, and skips each one that is empty.
 */
#include "game/guidance/shooter_ui_ref.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/hub/game_manager.h"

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
