#pragma once
// On the on-foot heads-up canvas that comes with the character: hands its buttons, hints and
// glows to the hub before its first frame, and runs the first play's lessons from the buttons'
// hooks: punch, jump, crouch and sprint on foot, ending in the friend's call; then mount, jump
// and gallop on the horse. Each lesson step is kept by a first-time flag in the preferences.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class Animator;
class Button;
class Canvas;
class Collider;
class Image;
}  // namespace engine

class GameManager;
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

    // The on-foot lesson, one hook per button; each acts only at its own step and only until the
    // first call.
    void ActiveJumpTut();    // punch pressed
    void ActiveCrouchTut();  // jump pressed
    void ActiveSprintTut();  // crouch pressed
    void ActivePhone();      // sprint pressed: the friend calls

    // The horse lesson, story mode only.
    void DeactiveMountTut();        // the player has mounted a horse
    void DeactiveJumpTut();         // horse jump pressed
    void ActiveSprintHorseTut();    // 2 s after a horse jump: the gallop hint
    void DeactiveHorseSprintTut();  // horse gallop pressed
    void OnDemunt();                // the player has dismounted

    // Added to every horse's mount trigger: the first time anyone reaches a horse, the hub's
    // mount hint may show.
    static void MountTriggerEntered(engine::Collider& other);

private:
    bool onFootLessonOpen() const;
    bool advanceOnFoot(int pressed);
    void leaveHorseHouse(GameManager& hub);
};
