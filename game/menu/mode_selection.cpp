/*
 * Handles the choice between open world and story mode. onEnable() opens the mode button once the
 * player has enough "Xp"; AssignEnums() then records the choice in Modes, brings up the matching
 * screen and logs an event. The mode is recorded even when no menu is live, since only the screens
 * and the click sound depend on it.
 */
#include "game/core/mode_selection.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/pref_manager.h"
#include "game/menu/ui_manager.h"
#include "packages/analytics/analytics.h"

#include <string>

using pkg::analytics::Analytics;

namespace {
void show(const engine::Ref<engine::GameObject>& object, bool visible, const char* field) {
    if (!object) return Debug::LogWarning(std::string("ModeSelection: ") + field + " is not set");
    object->setActive(visible);
}
}  // namespace

void ModeSelection::onEnable() {
    // Unlocking is one-way: a lower "Xp" later in the same panel does not lock it again.
    if (Prefs::getInt(PrefManager::Xp, 0) <= 1) return;
    show(LockImage, false, "LockImage");
    if (ModeButton) {
        ModeButton->interactable = true;
    } else {
        Debug::LogWarning("ModeSelection: ModeButton is not set");
    }
}

void ModeSelection::AssignEnums(int index) {
    UIManager* menu = UIManager::Instance.get();
    if (!menu) Debug::LogWarning("ModeSelection: no menu controller is live; the screens do not change");
    // Open world goes straight to the loading panel. Story mode goes to the mission list first, so
    // this panel hides itself and the back button is bound to UIManager::ModeButton.
    if (index == 1) {
        Modes = GameModes::OpenWorldMode;
        if (menu) show(menu->LoadingPanel, true, "LoadingPanel");
        Analytics::logEvent("OpenWorld_Mode");
    } else if (index == 0) {
        Modes = GameModes::StoryMode;
        if (menu) show(menu->LevelSelection, true, "LevelSelection");
        gameObject().setActive(false);
        if (menu) {
            if (menu->BackButtonEvents) {
                menu->BackButtonEvents->set(*menu, &UIManager::ModeButton);
            } else {
                Debug::LogWarning("ModeSelection: BackButtonEvents is not set");
            }
        }
        Analytics::logEvent("Story_Mode");
    } else {
        Debug::LogWarning("ModeSelection: no game mode " + std::to_string(index) + "; the choice is ignored");
    }
    // Reached for an ignored index too, so such a press still clicks.
    if (menu) menu->PlayButtonClickSoundModes();
}
