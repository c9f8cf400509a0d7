/*
 * Clears the upgrade purchase controls by switching off the whole object behind each buy button
 * and price label, skipping unset ones.
 */
#include "game/menu/ui_manager.h"

#include "game/core/scene_refs.h"

void UIManager::DeactivePricesAndBuyButton() {
    for (const auto& button : {EngineBuyButton, TorqueBuyButton, SteeringBuyButton, NosBuyButton}) {
        if (button) button->gameObject().setActive(false);
    }
    for (const auto& price : {EnginePrice, TorquePrice, SteeringPrice, NosPrice}) {
        if (price) price->gameObject().setActive(false);
    }
}
