#include "content/templates.h"

#include "content/cars.h"
#include "content/content_ids.h"
#include "content/figure_looks.h"
#include "content/guidance.h"
#include "content/scene_kit.h"
#include "content/story_mission_1.h"
#include "content/story_mission_2.h"
#include "content/story_mission_3.h"
#include "content/story_mission_4.h"
#include "content/ui_kit.h"
#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/event_trigger.h"
#include "game/camera/input_handler_virtual_camera.h"
#include "game/control/camera_active.h"
#include "game/control/car_ui_refe.h"
#include "game/control/control_buttons.h"
#include "game/control/drive_mode_panel.h"
#include "game/control/horse_custom_script.h"
#include "game/control/mobile_input_ref.h"
#include "game/control/v_car_enter_exit.h"
#include "game/control/win_btn_zeph.h"
#include "game/guidance/shooter_ui_ref.h"
#include "game/story/h_mission_manger.h"
#include "packages/character/footsteps.h"
#include "packages/character/head_tracking.h"
#include "packages/character/melee_input.h"
#include "packages/character/third_person_controller.h"
#include "packages/horse/animal.h"
#include "packages/horse/horse_rider.h"
#include "packages/horse/mount_trigger.h"
#include "packages/vehicle/camera_changer.h"
#include "packages/vehicle/friction_preset.h"
#include "packages/vehicle/steering_wheel.h"
#include "packages/vehicle/touch_input_provider.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace content {

namespace {

using engine::GameObject;
using ui::Box;

// What a hint says, each as large as fits its hint on one or two lines.
struct Caption {
    engine::Ref<GameObject> object;
    const char* text;
    int size;
};

void addCaptions(std::initializer_list<Caption> captions) {
    for (const Caption& c : captions) {
        if (!c.object) {
            engine::Log::current().warning(std::string("hint for \"") + c.text + "\" is missing: shown without words");
            continue;
        }
        ui::text(c.object->name + "Caption", c.object->transform(), ui::kFill, c.text, c.size);
    }
}

// The new object is left switched on, so callers that want it hidden turn it off themselves. The
// position is local to `parent`, which lets nested points add up their offsets.
GameObject& point(const char* name, GameObject& parent, glm::vec3 at, float yawDegrees = 0.0f) {
    GameObject& go = GameObject::create(name, &parent.transform());
    go.transform().setLocalPosition(at);
    go.transform().setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    return go;
}

// A body that stays upright (rotation frozen) on a capsule: the character and the horse.
void uprightCapsuleBody(GameObject& root, float mass, float radius, float height, int axis, glm::vec3 center) {
    auto& body = root.addComponent<engine::RigidBody>();
    body.mass = mass;
    // Without the freeze, contacts and slopes could tip the capsule over. Turning is then left to
    // scripts rather than to the physics.
    body.constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto& capsule = root.addComponent<engine::CapsuleCollider>();
    capsule.radius = radius;
    capsule.height = height;
    // Chooses the capsule's long axis: the character passes 1 for vertical, the horse 2 for front
    // to back.
    capsule.direction = axis;
    capsule.center = center;
}

void buildCharacter(GameObject& root) {
    root.tag = "Player";
    uprightCapsuleBody(root, 70.0f, 0.3f, 1.8f, 1, {0.0f, 0.9f, 0.0f});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"GetInCar"}, {"Talking"}, {"TalkingSitting"}, {"IsGrounded"}, {"IsCrouching"},
                              {"IsSprinting"}, {"InputMagnitude", engine::AnimatorParameterType::Float}};
    controller->layers = {{"Base Layer", 1.0f, true}, {"EnterExitVehicle", 0.0f, true}, {"CharacterTalking", 0.0f, false}};
    root.addComponent<engine::Animator>(controller);
    auto& mover = root.addComponent<pkg::character::ThirdPersonController>();
    mover.horizontalAxis = ids::kHorizontalAxis;  // fed by the on-foot canvas's joystick
    mover.verticalAxis = ids::kVerticalAxis;
    auto& steps = root.addComponent<engine::AudioSource>();
    steps.playOnAwake = false;
    root.addComponent<pkg::character::Footsteps>().audio = steps;
    root.addComponent<pkg::character::MeleeInput>();
    root.addComponent<pkg::character::HeadTracking>().head = point("Head", root, {0, 1.7f, 0});
    root.addComponent<pkg::horse::HorseRider>();
    auto& enterExit = root.addComponent<VCarEnterExit>();
    enterExit._charCtrl = root.getComponent<pkg::character::ThirdPersonController>();

    // The arms the rig lays on the steering wheel while seated: shoulder, elbow, hand.
    GameObject& rigRoot = point("CarRig", root, {0, 0, 0});
    rigRoot.addComponent<engine::Rig>();
    auto arm = [&](const char* side, float x) {
        GameObject& shoulder = point((std::string(side) + "Shoulder").c_str(), root, {x, 1.45f, 0});
        GameObject& elbow = point((std::string(side) + "Elbow").c_str(), shoulder, {0, -0.3f, 0});
        GameObject& hand = point((std::string(side) + "Hand").c_str(), elbow, {0, -0.28f, 0});
        auto& ik = point((std::string(side) + "ArmIK").c_str(), rigRoot, {0, 0, 0}).addComponent<engine::TwoBoneIKConstraint>();
        ik.setRoot(&shoulder.transform());
        ik.setMid(&elbow.transform());
        ik.setTip(&hand.transform());
        return engine::Ref<engine::TwoBoneIKConstraint>(ik);
    };
    enterExit.LeftHand = arm("Left", -0.2f);
    enterExit.RightHand = arm("Right", 0.2f);
    auto& builder = root.addComponent<engine::RigBuilder>();
    builder.setEnabled(false);  // on only while seated
    enterExit.Rig = builder;
    addPathLine(root);
    dressCharacter(root);
}

// The drive-mode, differential and friction buttons with their pictures and notice. The
// four-wheel button also ends its hint and, the first time, points at the race button.
void addDriveModePanel(GameObject& root, CarUiRefe& refs) {
    engine::Transform& t = root.transform();
    auto& panel = root.addComponent<DriveModePanel>();
    panel.fourWheelDrive = refs.FourWheelsBtn->getComponent<engine::Button>();
    panel.DifferentialType = refs.Differentails->getComponent<engine::Button>();
    panel.winchButton = refs.WinchButton_Intialize->getComponent<engine::Button>();
    panel.slipButton = ui::button("slipButton", t, {{1, 0.5f}, {-520, 280}, {170, 170}}, "SLIP");
    // Loose grip for sliding the car round: less than gravel, more than ice.
    panel.Preset = std::make_shared<const pkg::vehicle::FrictionPreset>(pkg::vehicle::FrictionPreset{"Slip", 0.6f, 0.45f, 0.7f});
    // Each picture names its mode, dark on its light badge, as the only drawing it has; a low
    // badge under its button, clear of the button row above and of EXIT below.
    auto picture = [&](const char* name, float x, const char* says) {
        engine::Image& badge = ui::image(name, t, {{1, 0.5f}, {x, 142}, {150, 60}}, name);
        engine::Text& label = ui::text(std::string(name) + "Label", badge.transform(), ui::kFill, says, 28);
        label.color = {0.06f, 0.07f, 0.09f, 1.0f};
        return engine::Ref<GameObject>(badge.gameObject());
    };
    panel.DriveImages = {picture("FrontWheelsDriveImage", -120, "FWD"), picture("RearWheelsDriveImage", -120, "RWD"),
                         picture("AllWheelsDriveImage", -120, "4WD")};
    panel.DIfferentialTypeImages = {picture("FrontDifferentialImage", -320, "FRONT"),
                                    picture("RearDifferentialImage", -320, "REAR"),
                                    picture("CentreDifferentialImage", -320, "CENTRE")};
    for (const auto* pictures : {&panel.DriveImages, &panel.DIfferentialTypeImages}) {
        for (const auto& p : *pictures) p->setActive(false);
    }
    panel.driveText = ui::text("driveText", t, {{0.5f, 1}, {0, -300}, {700, 80}}, "");
    panel.driveText->gameObject().setActive(false);
    auto& fourWheels = refs.FourWheelsBtn->getComponent<engine::Button>()->onClick;
    fourWheels.add(refs, &CarUiRefe::DeactiveDriveText);
    fourWheels.add(refs, &CarUiRefe::ActiveGlowImageRace);
}

// The heads-up canvas shown while driving: winch, four-wheel drive and differential lock.
void buildHeadsUpCanvas(GameObject& root) {
    root.addComponent<engine::RectTransform>();
    root.addComponent<engine::Canvas>().sortingOrder = 20;
    auto& refs = root.addComponent<CarUiRefe>();
    addGuidanceArrow(root);
    const struct {
        engine::Ref<GameObject> CarUiRefe::*field;
        const char* name;
        bool button;
        Box box;
        const char* label;
    } rows[] = {
        {&CarUiRefe::WinchButton_Intialize, "WinchButton_Intialize", true, {{0, 0.5f}, {120, 150}, {170, 170}}, "WINCH"},
        {&CarUiRefe::WinchBtn_Throw, "WinchBtn_Throw", true, {{0, 0.5f}, {120, -50}, {170, 170}}, "WINCH"},
        {&CarUiRefe::FourWheelsBtn, "FourWheelsBtn", true, {{1, 0.5f}, {-120, 280}, {170, 170}}, "4X4"},
        {&CarUiRefe::Differentails, "Differentails", true, {{1, 0.5f}, {-320, 280}, {170, 170}}, "DIFF"},
        {&CarUiRefe::WinchStartText, "WinchStartText", false, {{0, 0.5f}, {380, 150}, {300, 80}}, ""},
        {&CarUiRefe::WinchPlaceText, "WinchPlaceText", false, {{0, 0.5f}, {380, -50}, {300, 80}}, ""},
        {&CarUiRefe::WinchGlow, "WinchGlow", false, {{0, 0.5f}, {120, -50}, {200, 200}}, ""},
        {&CarUiRefe::FourWheelsText, "FourWheelsText", false, {{1, 0.5f}, {-180, 140}, {300, 80}}, ""},
        {&CarUiRefe::FourWheelsGlow, "FourWheelsGlow", false, {{1, 0.5f}, {-120, 280}, {200, 200}}, ""},
    };
    for (const auto& row : rows) {
        // A glow lies over its button, so it lets touches through to it.
        const bool glow = std::string_view(row.name).ends_with("Glow");
        GameObject& made = row.button ? ui::button(row.name, root.transform(), row.box, row.label).gameObject()
                           : glow     ? ui::image(row.name, root.transform(), row.box, "glow").gameObject()
                                      : ui::hint(row.name, root.transform(), row.box);
        if (glow) made.setActive(false);
        refs.*row.field = made;
    }
    addCaptions({{refs.WinchStartText, "TAP TO START THE WINCH", 34},
                 {refs.WinchPlaceText, "TAP THE WINCH BUTTON", 34},
                 {refs.FourWheelsText, "TAP FOR FOUR-WHEEL DRIVE", 29}});
    // The winch button (the one the mud lesson points at, with its hint and glow) arms and
    // releases the winch; its own handler runs first, so the second one sees the state it has
    // just set. The start button is kept off: nothing in play asks for it.
    refs.WinchButton_Intialize->setActive(false);
    GameObject& winch = *refs.WinchBtn_Throw;
    auto& winchButton = winch.addComponent<WinchBtnZeph>();
    auto& winchState = winch.addComponent<CameraActive>();
    auto& winchClick = winch.getComponent<engine::Button>()->onClick;
    winchClick.add(winchButton, &WinchBtnZeph::Btn_Winch);
    winchClick.add(winchState, &CameraActive::OnClickEnter);
    addDriveModePanel(root, refs);
}

// The input canvas's hooks: each control registers by kind and reports its presses; the race
// button relays the race press, the brake button doubles as the rock-pull button, touching a
// steering control ends the steering hint, and the camera button steps the car's rig and names it.
void bindInputHooks(MobileInputRef& refs, engine::Button& camera) {
    using Type = ControlButtons::ControlType;
    auto hooks = [](const engine::Ref<GameObject>& control, Type type) -> engine::EventTrigger& {
        auto& button = control->addComponent<ControlButtons>();
        button.controlType = type;
        auto& events = control->addComponent<engine::EventTrigger>();
        events.pointerDown.add(button, &ControlButtons::OnPress, true);
        events.pointerUp.add(button, &ControlButtons::OnPress, false);
        return events;
    };
    auto& race = hooks(refs.RaceBtnJeep, Type::Gas);
    // The four-wheel lesson's mark comes first, so the same press's race step frees the brake.
    race.pointerDown.add(refs, &MobileInputRef::RacePressedOnly);
    race.pointerDown.add(refs, &MobileInputRef::RaceButtonPressed);
    auto& brake = hooks(refs.BreakBtnJeep, Type::Brake);
    brake.pointerDown.add(refs, &MobileInputRef::PullRock);
    brake.pointerUp.add(refs, &MobileInputRef::StopRock);
    for (const auto& [control, type] : {std::pair{refs.LeftBtnJeep, Type::Left}, std::pair{refs.RightBtnJeep, Type::Right},
                                        std::pair{refs.steeringJeep, Type::Wheel}}) {
        hooks(control, type).pointerDown.add(refs, &MobileInputRef::DeactiveLeftRight);
    }
    hooks(camera.gameObject(), Type::Camera);
    MobileInputRef* holder = &refs;  // on the canvas root, so it lives as long as the button
    camera.onClick.add([holder] {
        if (holder->Cameras) holder->Cameras->next();
    });
    camera.onClick.add(refs, &MobileInputRef::ToggelCamera);
}

// Under the on-foot (5), gameplay (10) and car (20, 21) canvases.
constexpr int kCarLookAreaOrder = 1;

// The input canvas: pedals, steer buttons, steering wheel, camera button, hints and the look area.
void buildInputCanvas(GameObject& root) {
    root.addComponent<engine::RectTransform>();
    root.addComponent<engine::Canvas>().sortingOrder = 21;
    auto& provider = root.addComponent<pkg::vehicle::TouchInputProvider>();
    auto& refs = root.addComponent<MobileInputRef>();
    engine::Transform& t = root.transform();

    // Where a finger turns the car's free-look camera: the whole screen, drawn under every other
    // gameplay canvas (its own sorting order), so each button lying over it keeps its taps.
    auto& look = ui::touchArea("CarLookArea", t, ui::kFill).gameObject();
    auto& lookCanvas = look.addComponent<engine::Canvas>();
    lookCanvas.overrideSorting = true;
    lookCanvas.sortingOrder = kCarLookAreaOrder;
    look.addComponent<InputHandlerVirtualCamera>().forSeatedPlayer = true;

    auto& race = ui::button("RaceBtnJeep", t, {{1, 0}, {-160, 200}, {220, 260}}, "RACE");
    auto& brake = ui::button("BreakBtnJeep", t, {{1, 0}, {-420, 160}, {200, 200}}, "BRAKE");
    auto& left = ui::button("LeftBtnJeep", t, {{0, 0}, {160, 180}, {200, 200}}, "<");
    auto& right = ui::button("RightBtnJeep", t, {{0, 0}, {400, 180}, {200, 200}}, ">");
    auto& wheelRect = ui::element("steeringJeep", t, {{0, 0}, {300, 260}, {360, 360}});
    wheelRect.gameObject().addComponent<engine::Image>().sprite = "steering_wheel";
    auto& wheel = wheelRect.gameObject().addComponent<pkg::vehicle::SteeringWheel>();
    auto& camera = ui::button("vehcileCamera", t, {{1, 1}, {-260, -80}, {140, 110}}, "CAM");
    provider.gasButton = race;
    provider.brakeButton = brake;
    provider.steerLeftButton = left;
    provider.steerRightButton = right;
    provider.steeringWheel = wheel;

    refs.RaceBtnJeep = race.gameObject();
    refs.BreakBtnJeep = brake.gameObject();
    refs.LeftBtnJeep = left.gameObject();
    refs.RightBtnJeep = right.gameObject();
    refs.steeringJeep = wheelRect.gameObject();
    refs.vehcileCamera = camera.gameObject();
    refs.GasButtonDefaultPos = ui::element("GasButtonDefaultPos", t, {{1, 0}, {-420, 160}, {200, 200}});
    refs.GasButtonTiltPos = ui::element("GasButtonTiltPos", t, {{0, 0}, {200, 160}, {200, 200}});
    auto hint = [&](const char* name, Box box) { return engine::Ref<GameObject>(ui::hint(name, t, box)); };
    // A glow lies over its control, so it lets touches through to it.
    auto glow = [&](const char* name, Box box) {
        engine::Ref<GameObject> g(ui::image(name, t, box, "glow").gameObject());
        g->setActive(false);
        return g;
    };
    refs.BreakStoneTut = hint("BreakStoneTut", {{1, 0}, {-420, 420}, {300, 80}});
    refs.SteeringGlow = glow("SteeringGlow", {{0, 0}, {300, 260}, {380, 380}});
    refs.SteeringTut = hint("SteeringTut", {{0, 0}, {300, 500}, {300, 80}});
    refs.RaceGasTexts = {hint("RaceText", {{1, 0}, {-160, 460}, {300, 80}}), hint("GasText", {{1, 0}, {-420, 420}, {300, 80}})};
    refs.LeftRightJeepText = hint("LeftRightJeepText", {{0, 0}, {280, 420}, {400, 80}});
    refs.RaceGasGlow = {glow("RaceGlow", {{1, 0}, {-160, 200}, {240, 280}}), glow("PullGlow", {{1, 0}, {-420, 160}, {220, 220}})};
    refs.LeftJeepGlow = glow("LeftJeepGlow", {{0, 0}, {160, 180}, {220, 220}});
    refs.RightJeepGlow = glow("RightJeepGlow", {{0, 0}, {400, 180}, {220, 220}});
    refs.RaceTutForWinch = hint("RaceTutForWinch", {{1, 0}, {-160, 460}, {300, 80}});
    // What the driving lesson's hints say.
    addCaptions({{refs.SteeringTut, "TURN THE WHEEL TO STEER", 21},
                 {refs.LeftRightJeepText, "PRESS LEFT AND RIGHT TO STEER", 23},
                 {refs.RaceGasTexts[0], "PRESS TO DRIVE", 32},
                 {refs.RaceGasTexts[1], "PRESS TO BRAKE", 32},
                 {refs.RaceTutForWinch, "PRESS TO PULL", 32},
                 {refs.BreakStoneTut, "HOLD TO PULL THE ROCK", 34}});
    refs.CameraText = ui::text("CameraText", t, {{0.5f, 1}, {0, -200}, {400, 80}}, "");
    refs.CameraText->gameObject().setActive(false);
    bindInputHooks(refs, camera);
}

}  // namespace

RideableHorse buildRideableHorse(GameObject& root) {
    root.tag = "Animal";
    // Capsules along the body ride the ground's triangle edges without hopping: the barrel, and
    // below it the legs, down to the hooves at the origin, so the horse stands where it is put.
    uprightCapsuleBody(root, 450.0f, 0.6f, 2.4f, 2, {0.0f, 1.1f, 0.0f});
    GameObject& legs = point("Legs", root, {0, 0, 0});
    legs.tag = "Animal";
    auto& legShape = legs.addComponent<engine::CapsuleCollider>();
    legShape.direction = 2;
    legShape.radius = 0.25f;
    legShape.height = 1.6f;
    legShape.center = {0.0f, 0.25f, 0.0f};
    auto& animal = root.addComponent<pkg::horse::Animal>();
    animal.groundRayLength = 1.15f;  // its centre of mass stands about 1 m above the hooves
    animal.saddle = point("Saddle", root, {0, 1.6f, 0});
    // The mount is offered all round: 1.35 m out from either flank, 0.8 m past the nose and the
    // rump. Its floor is 0.6 m up, so it meets no ground the horse stands on below a 12 deg slope.
    auto& mountArea = point("MountArea", root, {0, 1.2f, 0});
    auto& area = mountArea.addComponent<engine::BoxCollider>();
    area.isTrigger = true;
    area.size = {3.9f, 1.2f, 4.0f};
    auto& mountTrigger = mountArea.addComponent<pkg::horse::MountTrigger>();
    mountTrigger.animal = animal;
    dressHorse(root, legs);
    return {animal, mountTrigger};
}

namespace {

void buildHorse(GameObject& root) {
    buildRideableHorse(root).mount.entered.add(&ShooterUIRef::MountTriggerEntered);
    auto& sounds = root.addComponent<engine::AudioSource>();
    sounds.playOnAwake = false;
    auto& steps = root.addComponent<pkg::character::Footsteps>();
    steps.audio = sounds;
    auto& custom = root.addComponent<HorseCustomScript>();
    custom.horseAudioSourceAnimator = sounds;
    custom.HorseEffectsAudioSourceVolume = steps;
}

// The horse's pen: each lock is half of it, a wall across one end and half of each side, 3 m out
// from the horse, past the reach of its mount area, so a locked horse is never offered. Walking
// up to the pen shows the lock notice and walking away hides it; the one approach area hangs on
// the first lock, as both are switched off together.
void buildHorseLocks(HMissionManger& mission, GameObject& root, glm::vec3 horseAt, bool penned) {
    constexpr float kHalf = 3.0f;       // m from the horse to each wall
    constexpr float kThick = 0.3f;
    constexpr float kHeight = 5.0f;     // from 2 m below the ground, past any jump
    constexpr float kCentreY = 0.5f;
    constexpr float kApproach = 2.0f;   // m out from the walls at which the notice shows
    GameObject* locks[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float end = i == 0 ? kHalf : -kHalf;  // the lock's end wall, along z from the horse
        GameObject& lock = point(i == 0 ? "HorseLock1" : "HorseLock2", root, horseAt + glm::vec3(0, 0, end));
        auto wall = [&](const char* name, glm::vec3 at, glm::vec3 size) {
            auto& box = point(name, lock, at).addComponent<engine::BoxCollider>();
            box.size = size;
        };
        wall("EndWall", {0, kCentreY, 0}, {2 * kHalf + kThick, kHeight, kThick});
        for (const float side : {-kHalf, kHalf}) {
            wall(side < 0 ? "LeftWall" : "RightWall", {side, kCentreY, -end / 2}, {kThick, kHeight, kHalf});
        }
        lock.setActive(penned);
        locks[i] = &lock;
    }
    mission.HorseLock1 = *locks[0];
    mission.HorseLock2 = *locks[1];
    GameObject& area = point("HorseLockArea", *locks[0], {0, 1.0f, -kHalf});
    const float across = 2 * (kHalf + kApproach);
    ActionsTriggerAndCollision& approach = addTrigger(area, {across, 4.0f, across}, "Player");
    approach.customTriggerEnter.add(mission, &HMissionManger::HorsePopUP);
    approach.customTriggerExit.add(mission, &HMissionManger::HorsePopDown);
}

struct StoryMissionSpec {
    const char* name;
    glm::vec3 car, character;
    glm::vec3 horseAt;
    const char* objective;
    int reward;
    void (*stages)(GameObject& root);  // the mission's own stage objects
    bool horsePenned;                  // the horse locks start on: only the first two missions'
};

// Spawn poses lie on the roads of the gameplay scene's ground.
const StoryMissionSpec kStory[] = {
    {"StoryMission1", {18, 0, 16}, {12, 0, 12}, {6, 0, 6}, "Walk to the jeep", 500, buildStoryMission1Stages, true},  // the mud pit straight ahead
    {"StoryMission2", {-40, 0, 60}, {-46, 0, 56}, {-52, 0, 50}, "Tow your friend's jeep", 750, buildStoryMission2Stages, true},
    // In the horse house, the horse beside the player; the car parked out of the way.
    {"StoryMission3", {-85, 0, -62}, {-64, 0, -41}, {-60, 0, -41}, "Hitch the buggy to the horse", 1000, buildStoryMission3Stages, false},
    {"StoryMission4", {-56, 0, -84}, {-62, 0, -88}, {-60, 0, -78}, "Ride to the hill", 1500, buildStoryMission4Stages, false},  // the hill's foot due east
};

void buildStoryMission(const StoryMissionSpec& spec, GameObject& root) {
    auto& mission = root.addComponent<HMissionManger>();
    mission.carPos = point("CarPos", root, spec.car, 90.0f);
    mission.charPos = point("CharPos", root, spec.character);
    mission.HorsePos = point("HorsePos", root, spec.horseAt);
    mission.IndicatorAtCarIn = point("IndicatorAtCarIn", root, spec.car + glm::vec3(0, 3, 0));
    mission.IndicatorAtCarIn->setActive(false);
    // The car's highlight: while it shows, the off-screen indicator leads to the car.
    mission.CarPartcile = point("CarPartcile", root, spec.car);
    markTarget(*mission.CarPartcile, "car");
    mission.CarPartcile->setActive(false);
    mission.AiMobilePhone = point("FriendPhone", root, spec.character + glm::vec3(1, 1, 0));
    mission.AiMobilePhone->setActive(false);
    GameObject& friendModel = point("Friend", root, spec.character + glm::vec3(-2, 0, 0));
    auto friendAnim = std::make_shared<engine::AnimatorController>();
    friendAnim->parameters = {{"Talking"}, {"TalkingSitting"}, {"IsHorseIdle"}, {"IsHorseMoving"}};
    friendAnim->layers = {{"Base Layer", 1.0f, false}, {"CharacterTalking", 0.0f, false}};
    mission.CharAnim = friendModel.addComponent<engine::Animator>(friendAnim);
    dressFriend(friendModel, false);
    mission.Passnger = point("Passenger", root, spec.car);
    dressFriend(*mission.Passnger, true);
    mission.Passnger->setActive(false);
    buildHorseLocks(mission, root, spec.horseAt, spec.horsePenned);
    mission.ObjectiveAtStart = spec.objective;
    mission.MissionReward = spec.reward;
    spec.stages(root);
}

}  // namespace

void registerTemplates(engine::AssetService& assets) {
    assets.add(ids::kCharacter, engine::Prefab("Character", buildCharacter));
    assets.add(ids::kCarHeadsUpCanvas, engine::Prefab("Car_UICanvas", buildHeadsUpCanvas));
    assets.add(ids::kCarInputCanvas, engine::Prefab("Car_InputCanvas", buildInputCanvas));
    assets.add(ids::kHorse, engine::Prefab("Horse", buildHorse));
    // Row i is registered under id i, so kStoryMissions needs at least as many entries as kStory,
    // in the same order.
    for (std::size_t i = 0; i < std::size(kStory); ++i) {
        const StoryMissionSpec& spec = kStory[i];
        // Capturing by reference is sound because `spec` names an element of the static table,
        // which outlives this function. It also keeps the row's address, which the first-mission
        // test relies on.
        assets.add(ids::kStoryMissions[i], engine::Prefab(spec.name, [&spec](GameObject& root) { buildStoryMission(spec, root); }));
    }
}

void buildHorseTemplate(GameObject& root) { buildHorse(root); }

}  // namespace content
