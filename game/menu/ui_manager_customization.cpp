// The menu controller's entry into the cosmetic screen.
#include "game/menu/ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/menu/grage_manager.h"
#include "game/menu/unlock_manager.h"

#include <algorithm>
#include <string>

namespace {
// Used both when no tab name is stored and when the stored one matches no panel; it is compared
// with the panels' object names.
constexpr const char* kFirstTab = "BodyTextureChaningPanel";
}

void UIManager::EnableCustomization() {
    show(GaragePanel, false, "GaragePanel");
    show(CustomizationPanel, true, "CustomizationPanel");
    GrageManager* garage = GrageManager::Instance.get();
    // Without a garage or a current car only the name text is left as it was; the screen still
    // opens.
    engine::GameObject* car = garage ? garage->currentCar() : nullptr;
    if (const UnlockManager* unlock = car ? car->getComponent<UnlockManager>() : nullptr) {
        if (CarNameCustomizaeText) CarNameCustomizaeText->text = unlock->carNames;
    }
    std::string tab = Prefs::getString("ActiveCustomizationPanelName", kFirstTab);
    // Empty slots in the list are passed over, not dereferenced.
    const bool known = std::any_of(customizationPanels.begin(), customizationPanels.end(),
                                   [&](const Object& panel) { return panel && panel->name == tab; });
    if (!known) {
        // A stored name from an older install would show no tab at all.
        Debug::LogWarning("UIManager: no cosmetic tab \"" + tab + "\"; opening " + kFirstTab);
        tab = kFirstTab;
    }
    // This call stores the name it is given, so a fallback also replaces the unknown name in
    // Prefs.
    ActiveCustomzationPanel(tab);
    setTitle("Customize");
    pointBackTo(&UIManager::CustomizationBack);
}
