#pragma once
// The game's own menu scene, started as a phone starts it, with a finger for its buttons.

#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/menu/back_button_func.h"
#include "game/menu/ui_manager.h"
#include "packages/analytics/analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace menutest {

inline bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

inline std::size_t eventCount(const std::string& name) {
    const auto& events = pkg::analytics::Analytics::events();
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), name));
}

class MenuSceneTest : public ::testing::Test {
public:  // the walk tables drive it from free functions
    engine::Runtime runtime;
    engine::UiDriver finger{runtime};
    UIManager* menu = nullptr;

    void SetUp() override { content::registerContent(runtime); }

    // Loads the menu and runs its first frame.
    void startMenu() {
        runtime.loadSceneNow(0);
        runtime.step(1.0f / 60.0f);
        menu = UIManager::Instance.get();
        ASSERT_NE(menu, nullptr);
    }
    void tap(const std::string& name) {
        engine::GameObject* button = engine::GameObject::find(name);
        ASSERT_NE(button, nullptr) << name << " is not on screen";
        finger.tap(*button->getComponent<engine::RectTransform>());
    }
    void back() { tap("BackButton"); }
    BackButtonFunc& events() { return *menu->BackButtonEvents; }
    int coins() { return runtime.prefs().getInt("Coin", 0); }
};

}  // namespace menutest
