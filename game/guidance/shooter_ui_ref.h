#pragma once
// On the on-foot heads-up canvas that comes with the character: hands its buttons, hints and
// glows to the hub before its first frame. Later code reaches them through the hub.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class Animator;
class Button;
class Canvas;
class Image;
}  // namespace engine

class NavmeshPathDraw;

class ShooterUIRef : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    std::vector<Object> ThirdPersonUi;  // on-foot interface parts hidden while driving
    Object ThirdPersonCamera;           // its first child carries the camera
    Object shooterInventorey;
    engine::Ref<engine::Canvas> CharacUICanvas;
    Object JoyStickTut, GlowJoyStick;
    Object PunchButtonChar, PunchButtonTut, PunchGlow;
    Object JumpButtonChar, JumpButtonTut, JumpGlow;
    Object SitButtonChar, SitButtonTut, SitGlow;
    Object SprintButtonChar, SprintButtonTut, SprintGlow;
    Object CharCameraSwipeLeft, CharCameraSwipeRight;
    engine::Ref<NavmeshPathDraw> PathDraw;  // kept here
    engine::Ref<engine::Button> HorseMount, HorseDisMount;
    engine::Ref<engine::Animator> CameraTpAnim;  // the intro camera
    Object HorseMountTut, HorseMountGlow;        // handed over as MountTut and MountGlow
    Object HorseSprintTuT, HorseSprintGlow;      // kept here
    Object HorseJumpTut, HorseJumpGlow;
    Object HorseSprint;  // kept here
    Object HorseJump;

private:
    int Counter = 0;  // on-foot step reached: 0 punch, 1 jump, 2 crouch, 3 sprint

public:
    Object SplitTransformChar;                        // the character's split-screen anchor
    Object MobileChar;                                // the player's phone prop
    std::vector<engine::Ref<engine::Image>> JoyStickImage;  // touch areas; 0 carries the joystick

    void start() override;
};
