#pragma once
// The game's own gameplay scene, built from content as the loading screen hands it over, with a
// finger for its buttons: for tests that play through the real scene, not a hand-wired one.

#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/control/v_car_control.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "game/openworld/open_world_mission.h"
#include "packages/analytics/analytics.h"
#include "packages/character/third_person_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace scenetest {

// How many times the analytics event `name` was sent in this runtime.
inline std::size_t eventCount(const std::string& name) {
    const auto& events = pkg::analytics::Analytics::events();
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), name));
}

inline bool shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
inline bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

class GameplaySceneTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::UiDriver finger{runtime};
    GameManager* hub = nullptr;

    void SetUp() override {
        resetHandOverValues();
        content::registerContent(runtime);
        // A profile that has had the menu's first-run coin grant, so the coins read are the play's.
        runtime.prefs().setInt("RewardFirstTime", 1);
    }
    void TearDown() override { resetHandOverValues(); }

    // Loads the scene from the menu in `mode` and gives it two seconds to build.
    void loadGameplay(ModeSelection::GameModes mode) {
        ModeSelection::Modes = mode;
        runtime.loadSceneNow(0);
        runtime.loadSceneNow(content::kGameplayScene);
        runtime.stepFor(2.0f);
        hub = GameManager::_instance.get();
        ASSERT_NE(hub, nullptr);
    }
    void tap(const engine::Ref<engine::GameObject>& button) {
        ASSERT_TRUE(shown(button)) << (button ? button->name : std::string("a missing button")) << " is not on screen";
        finger.tap(*button->getComponent<engine::RectTransform>());
    }
    // The open world's start trigger of a mission, or null when the scene has none.
    OpenWorldMissionsTriggerHandle* startTrigger(MissionType kind, int index = 0) {
        for (auto* t : runtime.world().findObjectsOfType<OpenWorldMissionsTriggerHandle>()) {
            if (t->MissionsHandle.OpenWorldMissionType == kind && t->MissionsHandle.MissionIndex == index) return t;
        }
        return nullptr;
    }
    glm::vec3 carDoor() const {
        return hub->_selectedCar->getComponent<VCarControl>()->PlayerPositionSystem.sitPoint->transform().position();
    }
    // The character put at the car's door, as if it had walked there.
    void standByTheCar() {
        hub->Character->transform().setPosition(carDoor() + glm::vec3(0.0f, 0.05f, 0.0f));
        runtime.stepFor(0.5f);
    }
};

}  // namespace scenetest
