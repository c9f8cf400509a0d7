#pragma once
// The on-foot and horse rows of the dynamics report: the game's character along slopes and at a
// sprint, the game's horse at a gallop and a sprint, and both resting where the gameplay scene
// creates them. Each measurement has a fresh runtime with the game's content registered, builds
// its own ground (the package tests' grounds) and steps 50 times a second.

#include "bench/dynamics_row.h"

#include "content/content_ids.h"
#include "content/game_content.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"
#include "packages/character/virtual_axis.h"
#include "packages/horse/animal.h"
#include "packages/horse/horse_rider.h"
#include "tests/packages/support/flat_ground.h"
#include "tests/packages/support/sloped_ground.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

namespace walker_detail {

using engine::GameObject;
using Modes = ModeSelection::GameModes;

constexpr float kStep = 0.02f;

inline std::string format(const char* pattern, double a, double b = 0.0, double c = 0.0, double d = 0.0) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

inline void stickToward(float degrees) {
    auto& axes = pkg::character::VirtualAxisRegistry::current();
    axes.findOrCreate("Horizontal").update(std::sin(glm::radians(degrees)));
    axes.findOrCreate("Vertical").update(std::cos(glm::radians(degrees)));
}

// The game's character template, created at `at`; null if the content has none.
inline pkg::character::ThirdPersonController* gameCharacter(engine::Runtime& runtime, glm::vec3 at) {
    content::registerContent(runtime);
    const engine::Prefab* prefab = runtime.assets().find(content::ids::kCharacter);
    if (!prefab) return nullptr;
    GameObject& made = prefab->instantiate(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return made.getComponent<pkg::character::ThirdPersonController>();
}

struct SlopeRun {
    float speed = 0.0f;    // m/s along the ground over the last 1.5 s of 3
    float climbed = 0.0f;  // m, highest above the start
};

// The character sprinting for 3 s on a slope of `degrees` (rising along +z; from flat ground at
// z = 2 m when `bank`), the stick `heading` degrees off straight uphill.
inline SlopeRun sprintOnSlope(float degrees, float heading, bool bank = false) {
    engine::Runtime runtime;
    packagetest::slopedGround(degrees, bank ? 2.0f : -1e6f);
    // Standing touching the slope (the capsule's bottom sphere has a 0.3 m radius).
    const float lift = bank ? 0.0f : 0.3f / std::cos(glm::radians(degrees)) - 0.3f;
    auto* player = gameCharacter(runtime, glm::vec3(0.0f, lift, 0.0f));
    SlopeRun run;
    if (!player) return run;
    const glm::vec3 start = player->transform().position();
    stickToward(heading);
    player->setSprinting(true);
    glm::vec3 halfway{0.0f};
    for (int i = 1; i <= 150; ++i) {
        runtime.step(kStep);
        const glm::vec3 p = player->transform().position();
        run.climbed = std::max(run.climbed, p.y - start.y);
        if (i == 75) halfway = p;
    }
    run.speed = glm::length(player->transform().position() - halfway) / 1.5f;
    return run;
}

// Highest rise (m) above where it stood, sprinting 5 s on flat ground with the gameplay
// terrain's 2 m cells, across the cells, slanting, and across and along the diagonals.
inline float sprintHop() {
    float worst = 0.0f;
    for (float heading : {0.0f, 30.0f, 45.0f, 135.0f}) {
        engine::Runtime runtime;
        packagetest::flatGround();
        auto* player = gameCharacter(runtime, glm::vec3(0.3f, 0.0f, 0.7f));
        if (!player) return 1.0f;
        const float rest = player->transform().position().y;
        stickToward(heading);
        player->setSprinting(true);
        for (int i = 0; i < 250; ++i) {
            runtime.step(kStep);
            worst = std::max(worst, player->transform().position().y - rest);
        }
    }
    return worst;
}

// The gameplay scene of a mode and mission, loaded; its hub makes the character and the horse
// over the next frames.
inline GameManager* loadGameplay(engine::Runtime& runtime, Modes mode, int mission) {
    resetHandOverValues();
    ModeSelection::Modes = mode;
    PrefManager::MissionIndex = mission;
    content::registerContent(runtime);
    runtime.loadSceneNow(content::kGameplayScene);
    return GameManager::_instance.get();
}

struct Riding {
    float gallop = 0.0f;
    float sprint = 0.0f;
};

// Ground speed over 2 s, after 5 s to reach it.
inline float steadySpeed(engine::Runtime& runtime, const pkg::horse::Animal& horse) {
    runtime.stepFor(5.0f, kStep);
    const glm::vec3 a = horse.transform().position();
    runtime.stepFor(2.0f, kStep);
    const glm::vec3 b = horse.transform().position();
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z)) / 2.0f;
}

// The open world's horse ridden straight ahead by the game's character, galloping then sprinting.
inline Riding rideHorse() {
    engine::Runtime runtime;
    GameManager* hub = loadGameplay(runtime, Modes::OpenWorldMode, 0);
    for (int i = 0; i < 200 && hub && !(hub->Horse && hub->Character); ++i) runtime.step(kStep);
    Riding r;
    if (!hub || !hub->Horse || !hub->Character) return r;
    auto* horse = hub->Horse->getComponent<pkg::horse::Animal>();
    auto* rider = hub->Character->getComponent<pkg::horse::HorseRider>();
    if (!horse || !rider) return r;
    rider->offer(*horse);
    rider->mount();
    stickToward(0.0f);  // straight ahead of the camera; it turns that way first
    r.gallop = steadySpeed(runtime, *horse);
    rider->sprint();
    r.sprint = steadySpeed(runtime, *horse);
    return r;
}

// How far a body strays from the point it was created at over its first second, and its speed then.
struct Rest {
    int points = 0;
    float rise = 0.0f;  // m above the point, highest
    float drop = 0.0f;  // m below the point, deepest
    float speedAfter = 0.0f;  // m/s at 1 s

    void add(const Rest& one) {
        ++points;
        rise = std::max(rise, one.rise);
        drop = std::max(drop, one.drop);
        speedAfter = std::max(speedAfter, one.speedAfter);
    }
    bool rests() const { return points > 0 && rise < 0.005f && drop < 0.01f && speedAfter < 0.05f; }
};

inline Rest follow(engine::Runtime& runtime, const GameObject& go) {
    Rest rest;
    const float y0 = go.transform().position().y;
    for (int i = 0; i < 50; ++i) {
        runtime.step(kStep);
        const float dy = go.transform().position().y - y0;
        rest.rise = std::max(rest.rise, dy);
        rest.drop = std::max(rest.drop, -dy);
    }
    if (const auto* body = go.getComponent<engine::RigidBody>()) rest.speedAfter = glm::length(body->velocity());
    return rest;
}

// Every story mission's and the open world's character and horse points, watched from the frame
// the hub creates each one.
inline void restAtPoints(Rest& character, Rest& horse) {
    struct Build {
        Modes mode;
        int mission;
    };
    const Build builds[] = {{Modes::StoryMode, 0}, {Modes::StoryMode, 1}, {Modes::StoryMode, 2},
                            {Modes::StoryMode, 3}, {Modes::OpenWorldMode, 0}};
    for (const Build& b : builds) {
        for (bool watchHorse : {false, true}) {
            engine::Runtime runtime;
            GameManager* hub = loadGameplay(runtime, b.mode, b.mission);
            const GameObject* made = nullptr;
            for (int i = 0; i < 200 && hub && !made; ++i) {
                runtime.step(kStep);
                if (watchHorse) made = hub->Horse.get();
                else if (hub->Character) made = &hub->Character->gameObject();
            }
            if (made) (watchHorse ? horse : character).add(follow(runtime, *made));
        }
    }
}

}  // namespace walker_detail

inline std::vector<DynamicsRow> measureWalkerDynamics() {
    using namespace walker_detail;
    std::vector<DynamicsRow> rows;

    const SlopeRun flat = sprintOnSlope(0.0f, 0.0f);
    const SlopeRun up = sprintOnSlope(30.0f, 0.0f);
    const SlopeRun down = sprintOnSlope(30.0f, 180.0f);
    const SlopeRun across = sprintOnSlope(30.0f, 90.0f);
    rows.push_back({"character along a 30-degree slope (sprint)", "no faster than on the flat",
                    format("up %.1f, down %.1f, across %.1f; flat %.1f m/s", up.speed, down.speed, across.speed,
                           flat.speed),
                    std::max({up.speed, down.speed, across.speed}) <= flat.speed + 0.05f && up.speed < flat.speed, ""});

    float steepest = 0.0f;
    for (float degrees : {47.0f, 55.0f, 70.0f}) steepest = std::max(steepest, sprintOnSlope(degrees, 0.0f).climbed);
    for (float degrees : {50.0f, 70.0f}) steepest = std::max(steepest, sprintOnSlope(degrees, 0.0f, true).climbed);
    const SlopeRun walkable = sprintOnSlope(43.0f, 0.0f);
    rows.push_back({"character sprinting up ground above 45 degrees, 3 s", "stops climbing above 45 degrees",
                    format("climbs %.2f m up 47-70 degrees and 50-70 degree banks (43 degrees: %.1f m at %.1f m/s)",
                           steepest, walkable.climbed, walkable.speed),
                    steepest < 0.01f && walkable.climbed > 1.0f, ""});

    const float hop = sprintHop();
    rows.push_back(
        {"capsule hop at sprint on flat ground", "under 2 cm", format("%.1f cm", hop * 100.0f), hop < 0.02f, ""});

    const Riding ride = rideHorse();
    rows.push_back({"horse gallop / sprint", "12-15 / 15-18 m/s", format("%.1f / %.1f m/s", ride.gallop, ride.sprint),
                    ride.gallop >= 12.0f && ride.gallop <= 15.0f && ride.sprint >= 15.0f && ride.sprint <= 18.0f, ""});

    Rest person, horse;
    restAtPoints(person, horse);
    for (const auto& [name, r] : {std::pair<const char*, const Rest&>{"character created at its points", person},
                                  std::pair<const char*, const Rest&>{"horse created at its points", horse}}) {
        rows.push_back({name, "rests within 1 s, never above its point",
                        format("%.0f points: rises %.1f cm, drops %.1f cm, %.2f m/s at 1 s", r.points, r.rise * 100.0f,
                               r.drop * 100.0f, r.speedAfter),
                        r.rests(), ""});
    }
    resetHandOverValues();  // as a new run starts them, for whatever the report measures next
    return rows;
}

}  // namespace bench
