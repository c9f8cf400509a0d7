/*
 * Refreshes the car bar whenever it is enabled. Garage cars and buttons are matched by position; a
 * bought car's button loses its lock, and the equipped one gains its mark. Buttons of cars not
 * bought are left as they are.
 */
#include "game/menu/car_selection_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/pref_manager.h"
#include "game/menu/car_button_ref.h"
#include "game/menu/grage_manager.h"
#include "game/menu/ui_manager.h"
#include "game/menu/unlock_manager.h"

#include <string>

namespace {
// A null car, or one without an UnlockManager, counts as not bought.
bool bought(const engine::GameObject* car) {
    const auto* unlock = car ? car->getComponent<UnlockManager>() : nullptr;
    return unlock && unlock->CheckIsUnlock();
}
}  // namespace

void CarSelectionManager::onEnable() {
    const GrageManager* garage = GrageManager::Instance.get();
    if (!garage) return;
    const int equipped = Prefs::getInt(PrefManager::PlayerCarNumber, 0);
    UIManager* menu = UIManager::Instance.get();
    for (int k = 0; k < garage->carCount(); ++k) {
        if (!bought(garage->PlayerCars[static_cast<std::size_t>(k)].get())) continue;
        // The bar may have fewer buttons than the garage has cars, so the position is checked
        // before it is used.
        CarButtonRef* button = k < static_cast<int>(CarSelectionBtns.size()) && CarSelectionBtns[static_cast<std::size_t>(k)]
                                   ? CarSelectionBtns[static_cast<std::size_t>(k)]->getComponent<CarButtonRef>()
                                   : nullptr;
        if (!button) {
            Debug::LogWarning("CarSelectionManager: no car button for car " + std::to_string(k));
            continue;
        }
        // Has to precede EnabSelected, because it clears the equipped mark as well.
        button->DisAbleLock();
        if (k != equipped) continue;
        // The garage buttons follow the car on show: a locked car on show keeps its price.
        if (menu && bought(garage->currentCar())) menu->EnableEquipBtn();
        // Marked whichever car is on show: with car 2 equipped and a locked car 4 on show, button
        // 2 is marked but EnableEquipBtn is not called.
        button->EnabSelected();
    }
}
