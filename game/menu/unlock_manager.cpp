#include "game/menu/unlock_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/pref_manager.h"
#include "game/core/text_format.h"
#include "game/menu/ui_manager.h"

#include <cstdint>

bool UnlockManager::CheckIsUnlock() const {
    // No key means the car can only be free: an empty key would be one flag shared by every such car.
    return IsUnlocked || (!PrefValue.empty() && Prefs::getInt(PrefValue, 0) > 0);
}

void UnlockManager::onEnable() {
    if (CheckIsUnlock()) {
        Unlocked();
    } else {
        Lock();
    }
}

void UnlockManager::Unlocked() {
    IsUnlocked = true;
    if (UIManager* menu = UIManager::Instance.get()) menu->EnableEquipBtn();
}

void UnlockManager::Lock() {
    if (UIManager* menu = UIManager::Instance.get()) menu->EnablePurchaseBtn(price);
}

void UnlockManager::BuyCar() {
    UIManager* menu = UIManager::Instance.get();
    if (!menu) {
        Debug::LogWarning("UnlockManager: '" + gameObject().name + "' can only be bought in the menu");
        return;
    }
    if (!CheckIsUnlock()) {
        if (PrefValue.empty()) {
            // Nowhere to keep the flag: the coins would buy nothing that lasts.
            Debug::LogError("UnlockManager: '" + gameObject().name + "' has no bought-flag key; not sold");
            return;
        }
        const int coins = Prefs::getInt(PrefManager::Coin, 0);
        if (coins < price) {
            if (menu->notEnoughCoins) menu->notEnoughCoins->setActive(true);
            return;
        }
        DetectMoney(coins);
    }
    Unlocked();
    menu->EquipeBtn();
    menu->UpdateCoinsText();
}

void UnlockManager::DetectMoney(int Money) {
    // Both writes land in the same commit, so a crash keeps either both or neither.
    Prefs::setInt(PrefManager::Coin, saturatingAdd(Money, -static_cast<std::int64_t>(price)));
    Prefs::setInt(PrefValue, 1);
}
