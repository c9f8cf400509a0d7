#pragma once
// The gameplay scene's hub. It builds the scene for the chosen mode and mission (the story
// template or the open-world objects, the equipped car with its stored tuning, the character, the
// two vehicle canvases, the horse) and holds the scene references every gameplay component
// shares. Exactly one lives in the gameplay scene, behind GameManager::_instance.

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Button;
class Canvas;
class Image;
class RectTransform;
class RigidBody;
class Text;
}  // namespace engine
namespace pkg::vehicle {
class VehicleController;
class TouchInputProvider;
struct SurfacePreset;
}  // namespace pkg::vehicle
namespace pkg::character {
class ThirdPersonController;
}
namespace pkg::vcam {
struct NoiseProfile;
}

struct PrefabsContanier;
class VCarEnterExit;
class HMissionManger;
class SettingGameplay;
class HookSetup;
class StoneAreaMission;
class ToeAreaMission;
class BuggyCarriageMission;
class OpenWorldMissionControllor;
class WindMilRotation;
class Mission_4_Trigger;
class OpenWorldMissionsTriggerHandle;
class InputHandlerVirtualCamera;
class ActionsTriggerAndCollision;
class RockPullScript;

class GameManager : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;
    template <class T>
    using Ref = engine::Ref<T>;

public:
    // The live hub; empty outside the gameplay scene.
    static inline Ref<GameManager> _instance;

    // --- The asset container and what the build creates ---------------------------------------
    std::shared_ptr<const PrefabsContanier> _myContainer;
    Object _selectedCar;
    Ref<pkg::vehicle::VehicleController> vehicle;
    Ref<VCarEnterExit> EnterScript;
    Object uiJeep;
    Object jeepInput;
    Ref<pkg::vehicle::TouchInputProvider> vehicleCanvas;
    Ref<engine::Animator> HenryAnim;
    Ref<pkg::character::ThirdPersonController> Character;
    Ref<engine::Animator> CharacterAnim;
    Object Horse;
    Object openWorldMissionHandle;  // read by nothing
    Ref<HMissionManger> MissionsVarRef;
    Ref<engine::RigidBody> _selectedCarRigidbody;

    // --- Registration slots: written by the component named ----------------------------------
    Ref<StoneAreaMission> StoryMission1;
    Ref<ToeAreaMission> StoryMission2;
    Ref<BuggyCarriageMission> StoryMission3;
    Ref<OpenWorldMissionControllor> OpenWordMissions;
    Ref<WindMilRotation> TerrainObjRef;
    Ref<Mission_4_Trigger> StoryModeMission4HorseArea;
    Ref<OpenWorldMissionsTriggerHandle> OpenWorldTrigger;
    Ref<InputHandlerVirtualCamera> CameraInputBlocker;
    Ref<InputHandlerVirtualCamera> CarCameraInputBlocker;  // the car's look area: gates the view while seated
    Ref<ActionsTriggerAndCollision> Actions;
    Ref<RockPullScript> RockPull;

    // --- Copies made by the reference holders -------------------------------------------------
    // MobileInputRef, on the vehicle input canvas.
    Object vehcileCamera;
    Ref<engine::RectTransform> GasButtonDefaultPos;
    Ref<engine::RectTransform> GasButtonTiltPos;
    Object RaceBtnJeep;
    Object BreakBtnJeep;
    Object BreakStoneTut;
    Object LeftBtnJeep;
    Object RightBtnJeep;
    Object steeringJeep;
    Object SteeringGlow;
    Object SteeringTut;
    std::vector<Object> RaceGasTexts;
    Object LeftRightJeepText;
    std::vector<Object> RaceGasGlow;  // element 0 race, element 1 pull
    Object LeftJeepGlow;
    Object RightJeepGlow;
    Object RaceTutForWinch;
    // CarUiRefe, on the vehicle heads-up canvas.
    Object WinchButton_Intialize;
    Object WinchBtn_Throw;
    Object FourWheelsBtn;
    Object Differentails;
    Object WinchStartText;
    Object WinchPlaceText;
    Object WinchGlow;
    Object FourWheelsText;
    Object FourWheelsGlow;
    // ShooterUIRef, of the on-foot interface.
    Ref<engine::Button> HorseMount;
    Ref<engine::Button> HorseDisMount;
    std::vector<Object> ThirdPersonUi;
    Object ThirdPersonCamera;  // its first child carries the camera
    Object shooterInventorey;
    Ref<engine::Canvas> CharacUICanvas;
    Ref<engine::Animator> CameraTpAnim;
    Object MobileChar;
    std::vector<Ref<engine::Image>> JoyStickImage;  // element 0 carries the joystick
    Object JoyStickTut, GlowJoyStick;
    Object PunchButtonChar, PunchButtonTut, PunchGlow;
    Object JumpButtonChar, JumpButtonTut, JumpGlow;
    Object SitButtonChar, SitButtonTut, SitGlow;
    Object SprintButtonChar, SprintButtonTut, SprintGlow;
    Object CharCameraSwipeLeft, CharCameraSwipeRight;
    Object MountTut, MountGlow;
    Object HorseJump, HorseJumpTut, HorseJumpGlow;
    Object SplitTransformChar;  // read by nothing
    // StoneAreaMission and RockPullScript, of story mission 1.
    Object StoneAreaShowCollider, StoneAreaPullCollider, PassengerDropPoint;
    Object EndSceneCamera;
    Object EndSceneObject;
    Object HookAttachParticle;
    Object StoneAreaViewTimeLine, StoneAreaPassengerSitTimeLine, PassengerDropTimeLine;
    Object StonePullText;

    // --- Editor-set scene references and tuning values ---------------------------------------
    std::shared_ptr<const pkg::vcam::NoiseProfile> NoiseProfile;
    Ref<SettingGameplay> SettingsGamePlay;
    Object PausePanel;
    Object PasueButton;
    Ref<HookSetup> HookIntailize;
    Object CargoLostText;
    Object LoadingImage;
    Object Indicator;
    Object EnterButton, ExitButton;
    Object FillImagePullParent;
    Ref<engine::Image> FillImagePull;
    Object SplitScreen;
    Object CallPanel;
    engine::Prefab MudParticleCustom;  // the mud thrown up at a wheel during the rock pull
    Object MissionCompleted_Panel;
    Object MissionFail_Panel;
    Object MissionEndStartPanel;
    Object FadeInPanel;
    Object CheckPoint;
    Ref<engine::Text> CheckPointText;
    Object IndicatorCar;
    Object DayParent;
    Ref<engine::Text> DayText;
    std::vector<std::string> DayTexts;  // one caption per story mission
    Object HorsePosOpenWorld;
    Object _my_Canvas;
    Ref<engine::Text> ObjText;
    Object ObjTextParent;
    Object objectivePanel;
    Object EnterInCarText, EnterInCarGlow;
    Object ExitCarText, ExitCarGlow;
    Object MissionTimerParent;
    Ref<engine::Text> MissionTimerText;
    std::shared_ptr<const pkg::vehicle::SurfacePreset> GroundDetectPreset;  // the mud surface
    int Force = 0;
    Object StartButtonOpenWorldMissions;
    Object OpenWorldObjectivePanel;
    Ref<engine::Text> OpenWorldObjectiveText;
    Ref<engine::Text> WoodStoredText;
    Object LeaveMissionOpenWorld;
    Ref<engine::AudioSource> HourseAudioSource, WindFandAudioSource;
    Object TutCallImage;
    Object OpenWorldWoodTextParent;
    Ref<engine::Image> OpenWorldWoodFillImage;
    Ref<engine::Text> OpenWorldWoodText;
    Object HorseLockPanel;
    Object SplitScreenMission2;  // read by nothing

    // --- Run-time values and flags ------------------------------------------------------------
    bool IsRacePressed = false;
    bool IsRacePressedNew = false;
    float MissionTime = 0.0f;
    bool IsTimer = false;
    float Power = 0.0f;
    bool CharAnim = false;
    float LastDistance = 0.0f;
    int cameraIndex = 0;
    bool isInHouseTrigger = false;
    bool isInHorseHouseTrigger = false;
    bool MissionExitedWood = false;
    float AudioSourceValueBeforeSound = 0.0f;
    int StoryModeMissionIndex = 0;           // read by nothing
    float AudioSourceValueBeforeMusic = 0.0f;  // read by nothing

    // Private editor data, set by the scene.
    Object JeepPositionFreeMode;
    Object CharPositionFreeMode;
    Object skipButtonStoneArea;

    // --- Life cycle ---------------------------------------------------------------------------
    void awake() override;
    void start() override;
    void fixedUpdate() override;  // the end push, the mud and the mount hint (game_manager_story.cpp)
    void onDestroy() override;

    // --- The build ----------------------------------------------------------------------------
    engine::Sequence InstantiateTerrainAndMission();
    engine::Sequence InstantiateCharacter();
    engine::Sequence InstantiateUICanvas();
    engine::Sequence InstantiateOpenWorldObjects();
    engine::Sequence InstantiateHorse();
    // Creates and prepares the car, synchronously. False when the car could not be made.
    bool MissionFunc();
    void Sounds();
    void ChangeCameraValue();
    void DeactiveDAYParent();

    // --- Vehicle tuning: the stored per-car values applied to `vehicle` ----------------------
    void LoadValues();
    void LoadCamber();
    void LoadSpring();
    void LoadTorque();
    void LoadNosPower();
    void LoadPower();
    void LoadSteering();
    void SetFrontCambers(pkg::vehicle::VehicleController* vehicle, float camberAngle);
    void SetFrontSuspensionsDistances(pkg::vehicle::VehicleController* vehicle, float distance);
    void ChangeCarPower(pkg::vehicle::VehicleController* vehicle, float Power);
    void ChangeCarTorque(pkg::vehicle::VehicleController* vehicle, float Torque);
    void ChangeCarSteeringValue(pkg::vehicle::VehicleController* vehicle, float SteeringValue);
    void ChangeCarNosPower(pkg::vehicle::VehicleController* vehicle, float nosPower);

    // --- Operations of other hub parts the build calls ----------------------------------------
    void ControlsToActive(int index);  // steering mode: 0 buttons, 1 steering wheel, 2 tilt
    void DeactiveBtnsForTut();         // story mission 1: hide the controls not yet taught
    void ActiveCarInButton();          // show the enter button (first-time rules)
    void DectiveCarInButton();         // hide the enter button
    void ActiveRaceAndBreakButton();   // story mode, once: the race and brake buttons with their hints
    // Tutorial steps the touch controls call.
    void ActiveCharControls();        // each joystick drag in story mode; acts once per scene
    void DeativeJoyStickTut();        // the joystick hint ends, the camera-swipe hint starts
    void RaceBtnPressed();            // story mode: the race press frees the car and ends its hints
    void ActiveLeftRightButton();     // 0.35 s after a race press: the steering hint, once
    void DeactiveLeftRightTutText();  // a steering control was touched: its hints go
    void DeactiveDriveText();         // the four-wheel button was pressed: its hint and glow go
    // --- The phone call, the objective text and the horse-mount hint (game_manager_tutorial.cpp) -
    void ActivePhoneCall_Panel();              // the on-foot lesson's end: the first call 1.5 s later
    void ActiveCallInvoke();                   // the first call's panel, while "IsPhoneFistTime" is 0
    void Activate_Phone_PanelAutomatically();  // a later call's panel, once per scene
    void SetCharRigidBodyFreeze();             // holds the character still (the call, cut-scenes)
    void CharRigidBodyUnfreeze();
    // The character acts only while it is in play: it exists, its object is on and the hub is not
    // holding it still. Getting in or out and mounting or dismounting also wait while a phone
    // call is on its way; ENTER and MOUNT are hidden meanwhile and offered again after.
    bool characterInPlay() const;
    bool seatChangesAllowed() const;
    void SplitScreenDeactiveMission1();  // the call was answered: the split screen ends 17.3 s later
    void SplitPanelDeactivate();
    void CarSitTutorail();  // story mode: guidance to the car and the mission's first objective
    void ObjectiveButton();  // toggles the objective text
    void CheckTriggerAndActiveMountTut();  // each physics step: the mount hint follows the mount button
    // The off-screen indicator's targets-changed notification.
    void notifyIndicator();

    // --- Getting in and out, car cameras and follow offsets (game_manager_car.cpp) ------------
    // Bound to the enter and exit buttons. A press while the last one is still under way (or,
    // entering, while seated) is ignored, so the saved camera and the delayed step stay single.
    void EnterInCar();
    void ExitFromCar();
    void ChangeCameraIndexForFirst();  // save the rig's camera in cameraIndex, show the follow camera
    void ChangeCameraIndexSelected();  // show the saved camera again
    // Eases the follow camera's orbital offset to `targetOffset` over `duration` scaled seconds.
    void StartOffsetChange(glm::vec3 targetOffset, float duration);
    engine::Sequence ChangeFollowOffset(glm::vec3 targetOffset, float duration);
    void ChangHouseCameraLerp();
    void ChangeHouseCameraLerfAfterCarControls();
    void TutObjectsSittingCar();
    void IndicatorHandlerInCarSit();
    void DeactiveThirdPersonComponents();  // 4 s after entering
    void ActiveThirdPersonComponents();    // 4 s after leaving
    // Bound to the house and horse-house triggers.
    void HandleCharSitCamPosInHouse();
    void HandleCharSitCamPosOutHouse();
    void HandleHorseInHouse();
    void HandleHorseOUHouse();

    // --- Story missions 1 and 2 and the mud (game_manager_story.cpp) ---------------------------
    // Grounded on the mud surface and faster than kMudDragSpeed (m/s, compared in double), the
    // car's body takes a linear drag of kMudDrag (1/s); otherwise none.
    static constexpr float kMudDrag = 2.0f;
    static constexpr double kMudDragSpeed = 0.4;
    void MudStuck();
    void ShowStoneArea();
    void SkipButtonStoneArea();
    void HideStoneArea();  // 13 s after ShowStoneArea, or at the skip
    void AttachHookToStoneToMoveTheStone();
    void ActiveVehcileInput();
    void ActiveDropScene();
    void ActivePssengerOutTimeLine();
    void DeactiveDropTimeLine();
    void DeActivePassengerTimeLineMission2();
    void Mission2StoryModeDeactiveTimeLine();
    engine::Sequence EndMission_1();
    void ActiveMissionCompleted();
    void PlayParticleSystems();
    void StopParticleSystems();
    // The objective text goes 5 s after it was shown.
    void DeactiveObjectiveTextInvoke();
    void DeactiveObjText();

    // --- Pause, restart, next, menu return and the open-world exits (game_manager_exits.cpp) ---
    // Bound to buttons. Once one of them has asked for a scene change, the others do nothing:
    // a double tap on a result button acts once.
    void PausePanelMet();
    void ResumePanelMet();
    void Restart();
    void Next();
    void MainScene();
    void ContinueOpenWorldExploring();
    void StartButtonOpenWorld();
    void LeaveMissionOpenWorldMethod();
    void OpenWorldRestartMission();
    void OpenWorldMissionFunc();
    void OpenWorldMissionsThingsHandle();
    // An open-world mission is loading or running (or shows its result): no other may start.
    bool openWorldMissionUnderWay() const;
    // The on-foot controls' canvas (its object stays on); the story stages switch it too.
    void setCharacterCanvasEnabled(bool enabled);

    // --- The car's controls and holds (game_manager_seat.cpp) ----------------------------------
    // The result or the fail panel is up: nobody gets in or out, and the car's controls stay off.
    bool resultPanelShown() const;
    // The car's canvases for the state the player is in: on while seated, off on foot (with the
    // enter button as its trigger last offered it). Every path that brings play back calls it.
    void showControlsForPlayer();
    // The enter button as the car's reach and the getting in and out would have it; held back
    // while a result panel is up and given back when play comes back.
    void offerEnterButton(bool offered);
    // The result or fail panel came up: the car is held where it stands, with no way in or out,
    // and the mission is left only through the panel.
    void holdCarForResult();
    // The car's body constraint mask. A mask that freezes anything also stops the car where it
    // stands, so it does not roll on when it is let go.
    void setCarConstraints(int mask);
    // Stops the car dead: its body, its wheels' spin and the pedals nothing writes while its
    // canvas is off.
    void stopCar();

private:
    engine::Sequence build();
    engine::InstantiateHandle load(const engine::AssetRef& ref, const Object& point);
    const engine::AssetRef* storyTemplate() const;
    void lockJoystick();
    void reloadScene();
    void hideMissionTimer();
    void placeCar(const Object& point, bool fullHeight);
    void setCarControls(bool shown);  // the two car canvases, never over a result panel
    void setCarRig(bool on);
    void endWinch();
    void startEndScene(const Object& cameraObject);
    void setRaceHints(bool shown);  // the race texts with their glows
    void refreshSeatHold();         // ENTER and the rider's buttons follow the hub's holds

    bool IsPartcleEmitting = false;
    bool TpAnimOnce = false;
    bool once = false, carControlsOnce = false, carLeftRightOnce = false, callPanelOnce = false;
    bool winchStarted = false;
    bool EndScene1 = false;
    bool isWinch = false;
    bool enterPending_ = false, exitPending_ = false;  // a press waits for its delayed step
    bool characterFrozen_ = false;  // between SetCharRigidBodyFreeze and CharRigidBodyUnfreeze
    bool callComing_ = false;       // a call is scheduled and has not rung yet
    bool seatsHeld_ = false;        // the hold last applied to the buttons
    bool enterOfferHeld_ = false;   // ENTER was due while held: it is offered at the release
    bool enterOffered_ = false;     // what the enter button's rules last asked for
    bool sceneLeaving_ = false;     // a reload or the menu return was asked
    // The start trigger of the running open-world mission; a trigger entered since (the player
    // drove through another station) does not change which mission the exits end.
    Ref<OpenWorldMissionsTriggerHandle> missionTrigger_;
};
