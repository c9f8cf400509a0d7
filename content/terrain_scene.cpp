#include "content/terrain_scene.h"

#include "content/camera_views.h"
#include "content/cars.h"
#include "content/content_ids.h"
#include "content/scene_colours.h"
#include "content/scene_kit.h"
#include "content/settings_panel.h"
#include "content/terrain_hud.h"
#include "content/ui_kit.h"
#include "engine/anim/animator.h"
#include "engine/media/audio_listener.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/camera/custom_input_provider.h"
#include "game/control/hook_setup.h"
#include "game/control/third_person_joystick.h"
#include "game/control/winch.h"
#include "game/guidance/camera_drag_tut.h"
#include "game/guidance/shooter_ui_ref.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/hub/fall_catcher.h"
#include "game/hub/game_manager.h"
#include "game/hub/wind_mil_rotation.h"
#include "packages/character/melee_input.h"
#include "packages/character/third_person_controller.h"
#include "packages/horse/animal.h"
#include "packages/horse/horse_rider.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/indicator/target_marker.h"
#include "packages/vcam/camera_brain.h"
#include "packages/vcam/free_look_camera.h"
#include "packages/vcam/noise.h"
#include "packages/vcam/virtual_camera.h"
#include "packages/vehicle/surface.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace content {

namespace {

using engine::GameObject;
using ui::Box;

GameObject& spot(const char* name, glm::vec3 at, float yawDegrees = 0.0f, GameObject* parent = nullptr) {
    GameObject& go = GameObject::create(name, parent ? &parent->transform() : nullptr);
    go.transform().setPosition(at);
    go.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
    return go;
}

// Ground: a 512 m square heightfield, flat along two crossing roads and around the spawn
// points, rolling hills elsewhere, with a mud pit beside the east road.
constexpr int kSamples = 257;
constexpr float kCell = 2.0f;
constexpr float kHalf = (kSamples - 1) * kCell * 0.5f;

// The mud pit: a floor at the ground's level inside a bank, whose inner walls lie wholly in the
// mud, so a car climbs out on mud; the outer slopes are ordinary ground.
constexpr glm::vec2 kPitMin{30.0f, 8.0f}, kPitMax{50.0f, 24.0f};
// Inner walls 0.8 m over 4 m (two cells), 11 deg: rear drive on mud stalls at the foot of one
// even at 8.5 deg, four-wheel drive crawls up at the drag's 0.4 m/s and gives up near 13.5 deg.
// The floor stays at 0 so the car and triggers placed there keep their heights.
constexpr float kBankHeight = 0.8f;
constexpr float kInnerWall = 4.0f;
constexpr float kOuterSlope = 4.0f;  // m of gravel down to the ground, 11 deg: any car drives in

float pitBank(float x, float z, float roadDistance) {
    const float inside = std::min({x - kPitMin.x, kPitMax.x - x, z - kPitMin.y, kPitMax.y - z});
    if (inside >= 0.0f) return kBankHeight * std::clamp(1.0f - inside / kInnerWall, 0.0f, 1.0f);
    const float dx = std::max({kPitMin.x - x, 0.0f, x - kPitMax.x});
    const float dz = std::max({kPitMin.y - z, 0.0f, z - kPitMax.y});
    // The south bank is 2 m from the east road's edge: it comes down there so the road stays flat.
    const float roadClear = std::clamp((roadDistance - 6.0f) / 2.0f, 0.0f, 1.0f);
    return kBankHeight * std::clamp(1.0f - std::hypot(dx, dz) / kOuterSlope, 0.0f, 1.0f) * roadClear;
}

float groundHeight(float x, float z) {
    const float roadDistance = std::min(std::abs(x), std::abs(z));
    const float flat = std::clamp((roadDistance - 12.0f) / 30.0f, 0.0f, 1.0f);  // 0 on and beside the roads
    const float hills = 6.0f * std::sin(x * 0.025f) * std::cos(z * 0.02f) + 3.0f * std::sin((x + z) * 0.05f);
    const float nearSpawns = std::clamp((std::hypot(x, z) - 110.0f) / 40.0f, 0.0f, 1.0f);
    return flat * nearSpawns * hills + pitBank(x, z, roadDistance);
}

void buildGround() {
    GameObject& ground = GameObject::create("Terrain");
    ground.tag = "Ground";
    auto& terrain = ground.addComponent<engine::TerrainCollider>();
    terrain.origin = {-kHalf, 0.0f, -kHalf};
    terrain.cellSize = kCell;
    terrain.columns = kSamples;
    terrain.rows = kSamples;
    terrain.heights.resize(static_cast<std::size_t>(kSamples) * kSamples);
    for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
            terrain.heights[static_cast<std::size_t>(j) * kSamples + i] =
                groundHeight(terrain.origin.x + i * kCell, terrain.origin.z + j * kCell);
        }
    }
    auto& surface = ground.addComponent<pkg::vehicle::GroundSurface>();
    const Surfaces& s = surfaces();
    surface.surfaceMapIndex = s.groundIndex;
    surface.regions = {
        {{-6.0f, -kHalf}, {6.0f, kHalf}, s.roadIndex},   // north-south road
        {{-kHalf, -6.0f}, {kHalf, 6.0f}, s.roadIndex},   // east-west road
        {kPitMin, kPitMax, s.mudIndex},                 // the mud pit
    };
    paintGround(ground);
    // Puts back on the ground whatever of the player's gets below it.
    ground.addComponent<FallCatcher>();
}

// The world's edge: four walls just inside the ground's rim, so a car meets one with all its
// wheels still on the ground. Nothing the player moves passes or climbs them: no body crosses
// their thickness in one step at any speed the game reaches, and they stand from below the
// lowest ground to far above a jump off the highest. Invisible, so the winch hook takes none.
constexpr float kEdgeThickness = 4.0f;
constexpr float kEdgeBottom = -20.0f, kEdgeTop = 40.0f;

void buildWorldEdge() {
    GameObject& edge = GameObject::create("WorldEdge");
    const float height = kEdgeTop - kEdgeBottom, middle = 0.5f * (kEdgeTop + kEdgeBottom);
    const float across = kHalf - 0.5f * kEdgeThickness;
    const struct {
        const char* name;
        glm::vec3 at, size;
    } walls[] = {
        {"WorldEdgeNorth", {0, middle, across}, {2 * kHalf, height, kEdgeThickness}},
        {"WorldEdgeSouth", {0, middle, -across}, {2 * kHalf, height, kEdgeThickness}},
        {"WorldEdgeEast", {across, middle, 0}, {kEdgeThickness, height, 2 * kHalf}},
        {"WorldEdgeWest", {-across, middle, 0}, {kEdgeThickness, height, 2 * kHalf}},
    };
    for (const auto& wall : walls) {
        GameObject& go = spot(wall.name, wall.at, 0.0f, &edge);
        go.setLayer(Winch::kNoHookLayer);
        go.addComponent<engine::BoxCollider>().size = wall.size;
    }
}

engine::Ref<GameObject> trigger(const char* name, glm::vec3 at, glm::vec3 size) {
    GameObject& go = spot(name, at);
    auto& box = go.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return go;
}

engine::Ref<engine::AudioSource> ambience(const char* name, glm::vec3 at) {
    auto& source = spot(name, at).addComponent<engine::AudioSource>();
    source.loop = true;
    source.playOnAwake = false;
    return source;
}

pkg::horse::HorseRider* riderOf(const GameManager& hub) {
    return hub.Character ? hub.Character->getComponent<pkg::horse::HorseRider>() : nullptr;
}

// The on-foot and riding buttons: what the character or the horse does, then the lesson's step.
// The character comes after the scene is built, so each press looks it up.
void bindOnFootButtons(GameManager& hub, ShooterUIRef& refs, GameObject& onFoot, GameObject& riding) {
    using Character = pkg::character::ThirdPersonController;
    // Nothing acts on a character that a call or a cut-scene holds or has switched off: a jump
    // pressed meanwhile would come after it.
    auto withCharacter = [&hub](void (*act)(Character&)) {
        return [&hub, act] {
            if (hub.Character && hub.characterInPlay()) act(*hub.Character);
        };
    };
    auto withRider = [&hub](void (pkg::horse::HorseRider::*act)()) {
        return [&hub, act] {
            if (auto* rider = riderOf(hub); rider && hub.characterInPlay()) (rider->*act)();
        };
    };
    const struct {
        const engine::Ref<GameObject>& button;
        std::function<void()> act;
        void (ShooterUIRef::*lesson)();
    } rows[] = {
        {refs.PunchButtonChar, withCharacter([](Character& c) {
             if (auto* melee = c.getComponent<pkg::character::MeleeInput>()) melee->attack();
         }),
         &ShooterUIRef::ActiveJumpTut},
        {refs.JumpButtonChar, withCharacter([](Character& c) { c.jump(); }), &ShooterUIRef::ActiveCrouchTut},
        {refs.SitButtonChar, withCharacter([](Character& c) { c.toggleCrouch(); }), &ShooterUIRef::ActiveSprintTut},
        {refs.SprintButtonChar, withCharacter([](Character& c) { c.toggleSprint(); }), &ShooterUIRef::ActivePhone},
        {refs.HorseJump, withRider(&pkg::horse::HorseRider::jump), &ShooterUIRef::DeactiveJumpTut},
        {refs.HorseSprint, withRider(&pkg::horse::HorseRider::sprint), &ShooterUIRef::DeactiveHorseSprintTut},
    };
    for (const auto& row : rows) {
        auto& click = row.button->getComponent<engine::Button>()->onClick;
        click.add(row.act);
        click.add(refs, row.lesson);
    }
    // Riding swaps the on-foot buttons for the horse's; the lesson hears of it only when the
    // press changed the seat (a mount with no horse in reach does nothing).
    auto seat = [&hub, &refs, &onFoot, &riding](bool mount) {
        auto* rider = riderOf(hub);
        if (!rider || rider->isMounted() == mount) return;
        mount ? rider->mount() : rider->dismount();
        if (rider->isMounted() != mount) return;
        onFoot.setActive(!mount);
        riding.setActive(mount);
        mount ? refs.DeactiveMountTut() : refs.OnDemunt();
    };
    refs.HorseMount->onClick.add([seat] { seat(true); });
    refs.HorseDisMount->onClick.add([seat] { seat(false); });
}

// The on-foot interface with its reference holder, the on-foot and intro cameras. Returns the
// area beside the controls where a finger turns the camera.
GameObject& buildOnFoot(GameManager& hub) {
    GameObject& cameraRoot = spot("ThirdPersonCamera", {0, 2, -6});
    GameObject& main = spot("MainCamera", {0, 2, -6}, 0.0f, &cameraRoot);
    main.tag = "MainCamera";
    main.addComponent<engine::Camera>();
    main.addComponent<engine::AudioListener>();
    main.addComponent<pkg::vcam::CameraBrain>();
    // Behind the character (the hub gives it the character to follow), turned only by a finger on
    // the look panel. World-space heading: the camera turns only when the player turns it, so the
    // joystick's directions hold while the character walks.
    auto& onFootCamera = spot("OnFootCamera", {0, 2, -6}, 0.0f, &cameraRoot).addComponent<pkg::vcam::FreeLookCamera>();
    onFootCamera.priority = 10;
    onFootCamera.bindingMode = pkg::vcam::BindingMode::WorldSpace;
    onFootCamera.gameObject().addComponent<CustomInputProvider>();
    GameObject& intro = spot("IntroCamera", {0, 12, -20});
    auto introAnim = std::make_shared<engine::AnimatorController>();
    intro.addComponent<engine::Animator>(introAnim).setEnabled(false);

    auto& canvas = ui::canvas("CharacterCanvas", nullptr, 5);
    engine::Transform& t = canvas.transform();
    auto& refs = canvas.gameObject().addComponent<ShooterUIRef>();
    refs.ThirdPersonCamera = cameraRoot;
    refs.CharacUICanvas = canvas;
    refs.CameraTpAnim = intro.getComponent<engine::Animator>();
    // The joystick: a knob that travels 100 units round the centre of its base and walks the
    // character (and the horse).
    auto& joystickBase = ui::image("JoyStickBase", t, {{0, 0}, {260, 260}, {320, 320}}, "joystick_base");
    engine::Ref<engine::Image> joystick = ui::image("JoyStick", joystickBase.transform(), {{0.5f, 0.5f}, {0, 0}, {160, 160}}, "joystick", true);
    auto& stick = joystick->gameObject().addComponent<ThirdPersonJoystick>();
    stick.MovementRange = 100;
    stick.horizontalAxisName = ids::kHorizontalAxis;
    stick.verticalAxisName = ids::kVerticalAxis;
    engine::Ref<engine::Image> lookArea = ui::touchArea("LookArea", t, {{0.75f, 0.5f}, {0, 0}, {900, 1000}});
    refs.JoyStickImage = {joystick, lookArea};
    // The buttons of each way of moving, in full-canvas groups that riding swaps.
    GameObject& onFoot = ui::element("OnFootControls", t, ui::kFill).gameObject();
    GameObject& riding = ui::element("HorseControls", t, ui::kFill).gameObject();
    riding.setActive(false);
    // A hint is a caption above its control, a glow a ring over it; both let touches through, so
    // a swipe across the look hints still turns the camera.
    // Captions over the thumb's buttons are smaller than other hints to fit above them.
    auto hint = [&](const char* name, Box box, const char* caption, int size = 30) {
        return engine::Ref<GameObject>(ui::hint(name, t, box, caption, size));
    };
    auto glow = [&](const char* name, Box box) {
        engine::Ref<GameObject> g(ui::image(name, t, box, "glow").gameObject());
        g->setActive(false);
        return g;
    };
    auto btn = [&](const char* name, GameObject& group, Box box, const char* label, int size = ui::kLabelSize) {
        return engine::Ref<GameObject>(ui::button(name, group.transform(), box, label, size).gameObject());
    };
    // The right thumb's four places, each with its hint above it.
    const Box inner{{1, 0}, {-160, 200}, {170, 170}}, outer{{1, 0}, {-360, 160}, {170, 170}};
    const Box innerHigh{{1, 0}, {-160, 400}, {170, 170}}, outerHigh{{1, 0}, {-360, 360}, {170, 170}};
    auto above = [](Box b) { return Box{b.anchor, b.offset + glm::vec2(0, 130), {260, 70}}; };
    auto ring = [](Box b) { return Box{b.anchor, b.offset, {190, 190}}; };
    refs.PunchButtonChar = btn("PunchButtonChar", onFoot, inner, "PUNCH");
    refs.JumpButtonChar = btn("JumpButtonChar", onFoot, outer, "JUMP");
    refs.SitButtonChar = btn("SitButtonChar", onFoot, innerHigh, "SIT");
    refs.SprintButtonChar = btn("SprintButtonChar", onFoot, outerHigh, "SPRINT");
    refs.PunchButtonTut = hint("PunchButtonTut", above(inner), "TAP TO PUNCH");
    refs.JumpButtonTut = hint("JumpButtonTut", above(outer), "TAP TO JUMP");
    refs.SitButtonTut = hint("SitButtonTut", above(innerHigh), "TAP TO CROUCH");
    refs.SprintButtonTut = hint("SprintButtonTut", above(outerHigh), "TAP TO SPRINT");
    refs.PunchGlow = glow("PunchGlow", ring(inner));
    refs.JumpGlow = glow("JumpGlow", ring(outer));
    refs.SitGlow = glow("SitGlow", ring(innerHigh));
    refs.SprintGlow = glow("SprintGlow", ring(outerHigh));
    refs.JoyStickTut = hint("JoyStickTut", {{0, 0}, {260, 480}, {300, 70}}, "MOVE WITH THE JOYSTICK", 22);
    refs.GlowJoyStick = glow("GlowJoyStick", {{0, 0}, {260, 260}, {340, 340}});
    refs.CharCameraSwipeLeft = hint("CharCameraSwipeLeft", {{0.75f, 0.5f}, {-200, 0}, {200, 100}}, "SWIPE LEFT TO LOOK", 17);
    refs.CharCameraSwipeRight = hint("CharCameraSwipeRight", {{0.75f, 0.5f}, {200, 0}, {200, 100}}, "SWIPE RIGHT TO LOOK", 17);
    // Each shows while the rider can use it (a horse in reach, riding); the rider switches them.
    // They take the car's EXIT place, which is never up on foot or riding, clear of the thumb's
    // buttons and of ENTER (a car and a horse may both be in reach).
    const Box seatBox{{1, 0.5f}, {-150, 220}, {180, 180}};
    for (auto* b : {&refs.HorseMount, &refs.HorseDisMount}) {
        engine::Button& button = ui::button(b == &refs.HorseMount ? "HorseMount" : "HorseDisMount", t, seatBox,
                                            b == &refs.HorseMount ? "MOUNT" : "DISMOUNT", 32);
        button.interactable = false;
        for (engine::Graphic* g : button.gameObject().getComponentsInChildren<engine::Graphic>(true)) g->setEnabled(false);
        *b = button;
    }
    refs.HorseMountTut = hint("HorseMountTut", {{1, 0.5f}, {-150, 360}, {260, 70}}, "TAP TO MOUNT");
    refs.HorseMountGlow = glow("HorseMountGlow", ring(seatBox));
    refs.HorseJump = btn("HorseJump", riding, outer, "JUMP");
    refs.HorseJumpTut = hint("HorseJumpTut", above(outer), "TAP TO JUMP");
    refs.HorseJumpGlow = glow("HorseJumpGlow", ring(outer));
    refs.HorseSprint = btn("HorseSprint", riding, inner, "GALLOP", 40);
    refs.HorseSprintTuT = hint("HorseSprintTuT", above(inner), "TAP TO GALLOP");
    refs.HorseSprintGlow = glow("HorseSprintGlow", ring(inner));
    refs.shooterInventorey = ui::element("shooterInventorey", t, {{0, 1}, {200, -200}, {300, 120}}).gameObject();
    refs.ThirdPersonUi = {joystickBase.gameObject(), refs.PunchButtonChar, refs.JumpButtonChar, refs.SitButtonChar,
                          refs.SprintButtonChar};
    refs.MobileChar = spot("PlayerPhone", {0, 1, 0});
    refs.MobileChar->setActive(false);
    refs.SplitTransformChar = spot("SplitTransformChar", {0, 0, 0});
    bindOnFootButtons(hub, refs, onFoot, riding);
    lookArea->gameObject().addComponent<CameraDragTut>();
    return lookArea->gameObject();
}

// A trigger whose enter and exit lists the scene binds; the tags come with the bindings.
engine::Ref<GameObject> stageTrigger(const char* name, glm::vec3 at, glm::vec3 size) {
    engine::Ref<GameObject> go = trigger(name, at, size);
    go->addComponent<ActionsTriggerAndCollision>();
    return go;
}

// The terrain holder on the windmill's rotor, beside the wind-fan ambience, with the bridge and
// the horse-house door the story missions switch.
void buildWindMill() {
    GameObject& mill = spot("WindMill", {70, 0, 64});
    GameObject& rotor = spot("WindMillRotor", {70, 8, 63}, 0.0f, &mill);
    auto& holder = rotor.addComponent<WindMilRotation>();
    holder.rotation = {0.0f, 0.0f, 1.0f};  // about the rotor's own forward axis
    holder.speed = 40.0f;
    // The horse house's door on its north wall, swung open as the rider leaves the house.
    GameObject& door = spot("HorseHouseDoor", {-60, 0, -33});
    auto& doorAnim = door.addComponent<engine::Animator>(std::make_shared<engine::AnimatorController>());
    doorAnim.setEnabled(false);
    holder.HorseDoorAnim = doorAnim;
    // The bridge over the north-south road north of the crossing. Story mission 2 brings its own,
    // which gives way under the friend's jeep, and hides this one.
    GameObject& bridge = spot("TerrainBridge", {0, 6, 76});
    bridge.addComponent<engine::BoxCollider>().size = {24, 0.4f, 4.4f};
    holder.Bridge = bridge;
    // The houses the trolley mission delivers to, standing where its delivered houses appear
    // (content/open_world_trolley.cpp): the mission hides these while it runs.
    const glm::vec3 trolleyHouses[] = {{82, 0, -35}, {72, 0, -74}, {36, 0, -88}};
    for (std::size_t i = 0; i < std::size(trolleyHouses); ++i) {
        GameObject& house = spot(("TrollyMissionHouse" + std::to_string(i + 1)).c_str(), trolleyHouses[i]);
        auto& walls = house.addComponent<engine::BoxCollider>();
        walls.size = {6, 5, 6};
        walls.center = {0, 2.5f, 0};
        holder.TrollyMissionHouses.emplace_back(house);
    }
}

}  // namespace

void buildTerrainScene(const std::shared_ptr<const PrefabsContanier>& container) {
    // The hub first: the scene's objects wake in the order they were made, and the look panel
    // registers with the hub as it is switched on.
    GameObject& hubObject = GameObject::create("GameManager");
    auto& hub = hubObject.addComponent<GameManager>();
    buildGround();
    buildWorldEdge();
    GameObject& lookArea = buildOnFoot(hub);

    hub._myContainer = container;
    hub.JeepPositionFreeMode = spot("JeepPositionFreeMode", {8, 0, -20});  // a car's origin is where its tyres meet the ground
    // The character's and the horse's origins are at their feet: on the ground, not above it.
    hub.CharPositionFreeMode = spot("CharPositionFreeMode", {3, 0, -24});
    hub.HorsePosOpenWorld = spot("HorsePosOpenWorld", {-4, 0, -24});
    hub.DayTexts = {"Day 1", "Day 2", "Day 3", "Day 4"};
    hub.GroundDetectPreset = surfaces().mud;
    hub.Force = 3000;
    // The shake of the rock pull: strong and quick.
    hub.NoiseProfile = std::make_shared<pkg::vcam::NoiseProfile>(pkg::vcam::NoiseProfile{0.12f, 1.5f, 8.0f});
    // The mud the wheels throw up while the car strains at the rock: copied under each wheel.
    hub.MudParticleCustom = engine::Prefab("MudParticleCustom", [](GameObject& root) {
        root.addComponent<engine::ParticleSystem>().playOnAwake = false;
    });
    hub.HookIntailize = GameObject::create("HookSetup").addComponent<HookSetup>();
    hub.HourseAudioSource = ambience("HorseHouseAmbience", {-60, 2, -40});
    hub.WindFandAudioSource = ambience("WindFanAmbience", {70, 8, 60});
    // The house brings the car's follow camera closer; the horse house holds the mount hint.
    const struct {
        const char* name;
        glm::vec3 at, size;
        const char* tag;
        void (GameManager::*enter)();
        void (GameManager::*exit)();
    } houses[] = {
        {"HouseTrigger", {-20, 2, 20}, {16, 6, 16}, kPlayerCarTag, &GameManager::HandleCharSitCamPosInHouse,
         &GameManager::HandleCharSitCamPosOutHouse},
        // The horse's: a seated rider touches nothing, so the house sees the horse it rides.
        {"HorseHouseTrigger", {-60, 2, -40}, {14, 6, 14}, pkg::horse::kAnimalTag, &GameManager::HandleHorseInHouse,
         &GameManager::HandleHorseOUHouse},
    };
    for (const auto& house : houses) {
        auto& events = *stageTrigger(house.name, house.at, house.size)->getComponent<ActionsTriggerAndCollision>();
        events.TagToInteractTrigger = house.tag;
        events.customTriggerEnter.add(hub, house.enter);
        events.customTriggerExit.add(hub, house.exit);
    }
    buildWindMill();

    buildTerrainHud(hub);
    buildCameraViews(hub, lookArea);
    buildSettingsPanel(hub);

    GameObject& indicator = ui::element("Indicator", hub._my_Canvas->transform(), ui::kFill).gameObject();
    indicator.addComponent<pkg::indicator::OffScreenIndicator>();
    hub.Indicator = indicator;
    GameObject& carMarker = spot("IndicatorCar", {0, 3, 0});
    markTarget(carMarker, "car");
    carMarker.setActive(false);
    hub.IndicatorCar = carMarker;
}

}  // namespace content
