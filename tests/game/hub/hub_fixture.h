/*
 * Builds the world that a GameManager loads its pieces from, and leaves the making of the hub to
 * each test through makeHub. SetUp clears the hand-over values, stops gravity, registers the
 * templates, fills the container that names them by id and starts the music. When a build copies a
 * template, the marker on its root wakes, keeps its pose and adds its label to the one log shared
 * by all copies. Tests call makeHub after SetUp, step frames until the loads finish, then read the
 * log for order and the marker for place.
 */
#pragma once
// A small gameplay scene for the hub's tests: a fresh runtime, tiny templates in the asset
// catalog under fixed ids, three car templates, a sound service playing the menu music, and a
// hub whose editor fields point at plain scene objects. Every template root carries a Landed
// marker, so a test reads what was created, in which order, and where it was placed.

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/control/car_ui_refe.h"
#include "game/control/hook_setup.h"
#include "game/control/mobile_input_ref.h"
#include "game/control/player_script.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/prefabs_contanier.h"
#include "game/core/sound_manager.h"
#include "game/hub/game_manager.h"
#include "game/hub/setting_gameplay.h"
#include "game/story/h_mission_manger.h"
#include "packages/character/third_person_controller.h"
#include "packages/vehicle/nitrous_module.h"
#include "packages/vehicle/touch_input_provider.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hubtest {

using engine::GameObject;
using Modes = ModeSelection::GameModes;

// Catalog ids of the templates the container names.
namespace ids {
inline const std::string Character = "Character";
inline const std::string HeadsUp = "CarHeadsUpCanvas";
inline const std::string Input = "CarInputCanvas";
inline const std::string Horse = "Horse";
inline const std::string OpenWorld = "OpenWorldObjects";
inline const std::string Terrain = "TerrainMissions";
inline const std::string Broken = "Broken";  // a bare root: lacks whatever a step looks up
// The catalog id and the log label of one template differ in case: story(2) is "Story2" in the
// catalog, but its copy lands as "story2", so landing counts need the lower-case form.
inline std::string story(int index) { return "Story" + std::to_string(index); }
}  // namespace ids

inline constexpr int kStoryTemplates = 4;  // templates 2 and 3 have a horse spawn point

// What each car template comes with, so a test tells applied tuning from template values.
struct CarStats {
    const char* name;
    float power;       // kW
    float revLimiter;  // rpm
    float steerAngle;  // degrees
    float nitrous;     // boost power coefficient
};
// No two cars share a value in any column, so one figure read from a car tells which template it
// came from. The order is also the order of the container's Vehicles: index 0 is the Jeep.
inline constexpr CarStats kCars[] = {
    {"Jeep", 180.0f, 6000.0f, 30.0f, 1.7f},
    {"Truck", 240.0f, 5200.0f, 28.0f, 1.4f},
    {"Buggy", 150.0f, 7200.0f, 36.0f, 2.0f},
};
inline constexpr float kWheelCamber = 2.5f;  // every template wheel, degrees
inline constexpr float kWheelSpring = 0.3f;  // every template wheel, m

inline const std::vector<std::string> kDayTexts = {"Day 1: the Rock", "day 2 - the tow", "DAY 3", "Day 4 · the Hill"};

// What landed, in order; a test may look at the scene at each landing.
struct LandingLog {
    std::vector<std::string> labels;
    // Called from inside the copy's awake, after its label has been added, so count() already
    // includes the landing being reported. An empty function is skipped.
    std::function<void(const std::string&)> onLanded;

    std::size_t count(const std::string& label) const {
        return static_cast<std::size_t>(std::count(labels.begin(), labels.end(), label));
    }
};

// On every template root: notes its label and its pose when the copy wakes, placed.
class Landed : public engine::Behaviour {
public:
    Landed(LandingLog& log, std::string name) : label(std::move(name)), log_(&log) {}

    std::string label;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    void awake() override {
        position = transform().position();
        rotation = transform().rotation();
        log_->labels.push_back(label);
        if (log_->onLanded) log_->onLanded(label);
    }

private:
    LandingLog* log_;
};

// Reads the object's own switch, so a child left on under a hidden parent still counts as on. A
// null reference counts as off, which means a check for off can't tell hidden from never wired.
inline bool on(const engine::Ref<GameObject>& object) { return object && object->activeSelf(); }

// The pose is local to the parent, or the world pose when the parent is null. A carPos at (5, 1,
// 2) under the Story1 root, which stands at x = 200, ends up at (205, 1, 2).
inline GameObject& point(const std::string& name, engine::Transform* parent, glm::vec3 position, float yawDegrees) {
    GameObject& go = GameObject::create(name, parent);
    go.transform().setLocalPosition(position);
    go.transform().setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    return go;
}

inline engine::RectTransform& rect(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pivot,
                                   glm::vec2 anchored) {
    engine::RectTransform& r = engine::RectTransform::create(name, parent);
    r.setAnchors(anchor, anchor);
    r.setPivot(pivot);
    r.setSizeDelta({160.0f, 160.0f});
    r.setAnchoredPosition(anchored);
    return r;
}

// Where the brake button starts on the input canvas, and its two poses (anchor, pivot, offset).
struct RectPose {
    glm::vec2 anchor, pivot, anchored;
};
// The start pose equals neither target: it shares the corner of the default pose but not its
// offset, and the tilt pose hangs on the opposite side. A brake button that was never moved
// therefore can't pass for a placed one.
inline constexpr RectPose kBrakeStart{{1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 40.0f}};
inline constexpr RectPose kBrakeDefault{{1.0f, 0.0f}, {1.0f, 0.0f}, {-260.0f, 60.0f}};
inline constexpr RectPose kBrakeTilt{{0.0f, 0.0f}, {0.0f, 0.0f}, {80.0f, 60.0f}};

class HubTest : public ::testing::Test {
protected:
    LandingLog landings;  // before the runtime: the final teardown may still reach it
    engine::Runtime runtime;
    std::shared_ptr<PrefabsContanier> container;
    engine::Ref<engine::AudioSource> music;

    void SetUp() override {
        // Cleared before as well as after, so values left by a test that doesn't use this fixture
        // can't reach this one.
        resetHandOverValues();
        runtime.physics().setGravity(glm::vec3(0.0f));  // what lands stays where it was put
        registerTemplates();
        container = makeContainer();
        makeSoundService();
        // A fatal failure in SetUp makes the framework skip the test body, so no test of the music
        // runs against a source that never started.
        ASSERT_TRUE(music->isPlaying());
    }
    void TearDown() override { resetHandOverValues(); }

    void step(float dt = 1.0f / 60.0f) { runtime.step(dt); }
    // Enough frames for every load of the build at the default latency of one frame.
    void settle() { runtime.stepFrames(12); }
    // Returns at once if the label has landed before, so it can't wait for a second copy. The 200
    // frames are about 3.3 s of game time. The assertion leaves only this function; the calling
    // test goes on after a failure.
    void stepUntilLanded(const std::string& label, int maxFrames = 200) {
        for (int i = 0; i < maxFrames && landings.count(label) == 0; ++i) step();
        ASSERT_GT(landings.count(label), 0u) << label << " never landed";
    }
    engine::Log& log() { return runtime.log(); }

    // The copy landed exactly at the point's world pose.
    static void expectLandedAt(const engine::Ref<GameObject>& object, const engine::Ref<GameObject>& at) {
        ASSERT_TRUE(object);
        ASSERT_TRUE(at);
        const Landed* marker = object->getComponent<Landed>();
        ASSERT_NE(marker, nullptr);
        const glm::vec3 p = at->transform().position();
        EXPECT_NEAR(glm::distance(marker->position, p), 0.0f, 1e-4f) << object->name << " landed away from " << at->name;
        // Quaternions of opposite sign are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between them, so 1e-4 lets through a turn of
        // about 1.6 degrees.
        EXPECT_NEAR(std::abs(glm::dot(marker->rotation, at->transform().rotation())), 1.0f, 1e-4f)
            << object->name << " landed turned away from " << at->name;
    }

    engine::Prefab carTemplate(const CarStats& stats, bool withNitrous = true) {
        // The builder runs after this function has returned, so stats and withNitrous are captured
        // by value. It also keeps this for the landing log, so the prefab must not be used once
        // the fixture is gone.
        return engine::Prefab(stats.name, [this, stats, withNitrous](GameObject& root) {
            root.addComponent<engine::RigidBody>();
            auto& vehicle = root.addComponent<pkg::vehicle::VehicleController>();
            vehicle.engine.maxPower = stats.power;
            vehicle.engine.revLimiter = stats.revLimiter;
            vehicle.steering.maxSteerAngle = stats.steerAngle;
            // Mounts and names share one order: front left, front right, rear left, rear right. An
            // index below 2 is therefore the front axle, at z = 1.3, and steers.
            const glm::vec3 mounts[] = {{-0.8f, 0.0f, 1.3f}, {0.8f, 0.0f, 1.3f}, {-0.8f, 0.0f, -1.3f}, {0.8f, 0.0f, -1.3f}};
            const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
            for (int i = 0; i < 4; ++i) {
                GameObject& w = GameObject::create(names[i], &root.transform());
                w.transform().setLocalPosition(mounts[i]);
                auto& wheel = w.addComponent<pkg::vehicle::WheelController>();
                wheel.camber = kWheelCamber;
                wheel.maxSpringLength = kWheelSpring;
                wheel.steered = i < 2;
            }
            if (withNitrous) root.addComponent<pkg::vehicle::NitrousModule>().powerCoefficient = stats.nitrous;
            auto& script = root.addComponent<Player_Script>();
            script._cameraPlayer = GameObject::create("CameraRig", &root.transform());
            root.addComponent<VCarControl>();
            // Every car template lands under the same label, so which car came is read from its
            // tuning, not from the log.
            root.addComponent<Landed>(landings, "car");
        });
    }

    // The hub object and the scene objects its editor fields name, woken together as a scene is.
    GameManager& makeHub() {
        // Has to be the first line: while the scope lives the new objects don't wake, so the hub's
        // awake runs with all the fields below already set. It ends when the function returns.
        engine::BuildScope scope;
        auto& hub = GameObject::create("GameManager").addComponent<GameManager>();
        hub._myContainer = container;
        hub.LoadingImage = GameObject::create("LoadingImage");
        hub.LoadingImage->setActive(false);
        hub._my_Canvas = GameObject::create("GameplayCanvas");
        hub._my_Canvas->setActive(false);
        hub.objectivePanel = GameObject::create("objectivePanel");
        hub.DayParent = GameObject::create("DayParent");
        hub.DayParent->setActive(false);
        hub.DayText = GameObject::create("DayText", &hub.DayParent->transform()).addComponent<engine::Text>();
        hub.DayText->text = "caption";
        hub.DayTexts = kDayTexts;
        // The three points differ in both place and yaw (30, 120 and 250 degrees), so a copy put
        // at the wrong one fails on position as well as on rotation.
        hub.JeepPositionFreeMode = point("JeepPositionFreeMode", nullptr, {40.0f, 2.0f, -15.0f}, 30.0f);
        hub.CharPositionFreeMode = point("CharPositionFreeMode", nullptr, {36.0f, 0.0f, -12.0f}, 120.0f);
        hub.HorsePosOpenWorld = point("HorsePosOpenWorld", nullptr, {30.0f, 0.0f, -20.0f}, 250.0f);
        hub.HookIntailize = GameObject::create("WinchHolder").addComponent<HookSetup>();
        hub.SettingsGamePlay = GameObject::create("SettingsPanel").addComponent<SettingGameplay>();
        // What the on-foot interface hands over: the intro camera, the on-foot canvas and camera.
        hub.ThirdPersonCamera = GameObject::create("ThirdPersonCamera");
        GameObject::create("Camera", &hub.ThirdPersonCamera->transform()).addComponent<engine::Camera>();
        auto& intro = GameObject::create("IntroCamera").addComponent<engine::Animator>();
        intro.setEnabled(false);
        hub.CameraTpAnim = intro;
        hub.CharacUICanvas = GameObject::create("CharacterUI").addComponent<engine::Canvas>();
        return hub;
    }

private:
    void registerTemplates() {
        auto& assets = runtime.assets();
        for (int i = 0; i < kStoryTemplates; ++i) {
            assets.add(ids::story(i), engine::Prefab(ids::story(i), [this, i](GameObject& root) {
                // The roots stand at x = 100, 200, 300 and 400, far more than the few units
                // between a root and its points, so no two stories share a spawn pose.
                root.transform().setPosition({100.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
                auto& mission = root.addComponent<HMissionManger>();
                mission.carPos = point("carPos", &root.transform(), {5.0f, 1.0f, 2.0f}, 90.0f);
                mission.charPos = point("charPos", &root.transform(), {-3.0f, 0.0f, 4.0f}, 180.0f);
                if (i >= 2) mission.HorsePos = point("HorsePos", &root.transform(), {0.0f, 0.0f, -6.0f}, 45.0f);
                mission.CharAnim = GameObject::create("Friend", &root.transform()).addComponent<engine::Animator>();
                root.addComponent<Landed>(landings, "story" + std::to_string(i));
            }));
        }
        assets.add(ids::Character, engine::Prefab(ids::Character, [this](GameObject& root) {
            root.addComponent<engine::RigidBody>();
            root.addComponent<engine::CapsuleCollider>();
            root.addComponent<pkg::character::ThirdPersonController>();
            root.addComponent<VCarEnterExit>();
            root.addComponent<engine::Animator>();
            root.addComponent<Landed>(landings, "character");
        }));
        assets.add(ids::HeadsUp, engine::Prefab(ids::HeadsUp, [this](GameObject& root) {
            root.addComponent<engine::RectTransform>();
            root.addComponent<engine::Canvas>();
            auto& holder = root.addComponent<CarUiRefe>();
            holder.WinchButton_Intialize = GameObject::create("WinchButton", &root.transform());
            holder.FourWheelsBtn = GameObject::create("FourWheelsBtn", &root.transform());
            root.addComponent<Landed>(landings, "heads-up");
        }));
        assets.add(ids::Input, engine::Prefab(ids::Input, [this](GameObject& root) {
            root.addComponent<engine::RectTransform>();
            root.addComponent<engine::Canvas>();
            root.addComponent<pkg::vehicle::TouchInputProvider>();
            auto& holder = root.addComponent<MobileInputRef>();
            engine::Transform* t = &root.transform();
            holder.RaceBtnJeep = rect("RaceBtnJeep", t, {1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 220.0f}).gameObject();
            holder.BreakBtnJeep = rect("BreakBtnJeep", t, kBrakeStart.anchor, kBrakeStart.pivot, kBrakeStart.anchored).gameObject();
            holder.LeftBtnJeep = rect("LeftBtnJeep", t, {0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 40.0f}).gameObject();
            holder.RightBtnJeep = rect("RightBtnJeep", t, {0.0f, 0.0f}, {0.0f, 0.0f}, {240.0f, 40.0f}).gameObject();
            holder.steeringJeep = rect("steeringJeep", t, {0.0f, 0.0f}, {0.0f, 0.0f}, {60.0f, 60.0f}).gameObject();
            // These two are markers, not buttons: each holds a pose for BreakBtnJeep, which itself
            // starts at kBrakeStart.
            holder.GasButtonDefaultPos = rect("GasButtonDefaultPos", t, kBrakeDefault.anchor, kBrakeDefault.pivot, kBrakeDefault.anchored);
            holder.GasButtonTiltPos = rect("GasButtonTiltPos", t, kBrakeTilt.anchor, kBrakeTilt.pivot, kBrakeTilt.anchored);
            root.addComponent<Landed>(landings, "input");
        }));
        for (const auto& [id, label] : {std::pair{ids::Horse, "horse"}, std::pair{ids::OpenWorld, "open-world"},
                                        std::pair{ids::Terrain, "terrain"}, std::pair{ids::Broken, "broken"}}) {
            // The label is copied into a string owned by the builder, because the loop's list is
            // gone by the time a copy is made.
            assets.add(id, engine::Prefab(id, [this, label = std::string(label)](GameObject& root) {
                root.addComponent<Landed>(landings, label);
            }));
        }
    }

    std::shared_ptr<PrefabsContanier> makeContainer() {
        auto c = std::make_shared<PrefabsContanier>();
        // Cars go in as prefabs, while every other entry is a catalog id, so a car isn't found in
        // runtime.assets() and needs no id.
        for (const CarStats& stats : kCars) c->Vehicles.push_back(carTemplate(stats));
        c->TerrainMissons = {ids::Terrain};
        c->Character = {ids::Character};
        c->Car_UICanvas = {ids::HeadsUp};
        c->Car_InputCanvas = {ids::Input};
        c->Horse = {ids::Horse};
        for (int i = 0; i < kStoryTemplates; ++i) c->MissionStoryMode.push_back({ids::story(i)});
        c->OpenWorldObject = {ids::OpenWorld};
        return c;
    }

    // The menu's sound service, carried into the gameplay scene with its music still playing.
    void makeSoundService() {
        engine::AudioClip::create("theme", 120.0f);
        GameObject& go = GameObject::create("SoundManager");
        // Three sources sit on one object, so a lookup by type couldn't tell them apart; the
        // service is given each one by reference.
        auto& musicSource = go.addComponent<engine::AudioSource>();
        auto& sfx = go.addComponent<engine::AudioSource>();
        auto& ui = go.addComponent<engine::AudioSource>();
        auto& service = go.addComponent<SoundManager>();
        service.musicAudioSource = musicSource;
        service.sfxAudioSource = sfx;
        service.UiAudioSource = ui;
        sfx.setVolume(0.3f);
        musicSource.setClip(engine::AudioClip::get("theme"));
        musicSource.loop = true;
        musicSource.play();
        music = musicSource;
    }
};

}  // namespace hubtest
