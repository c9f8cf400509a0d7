/*
 * Links the daily-reward service's clicks to the player's coins. start() registers RewardClicked()
 * with the service; after that, a click on a timer still running logs the time left, and one on a
 * run-out timer pays if it is the paid button. The payment goes through the menu when one is live,
 * otherwise straight into the stored coin count.
 */
#include "game/menu/daily_reward_listener.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/pref_manager.h"
#include "game/core/text_format.h"
#include "game/menu/ui_manager.h"

#include <string>

using pkg::daily_reward::ButtonId;
using pkg::daily_reward::DailyRewardService;

// The reference set in the editor wins over the shared instance. Either way the result can be
// null, so both callers test it.
DailyRewardService* DailyRewardListener::liveService() const {
    return service ? service.get() : DailyRewardService::instance();
}

void DailyRewardListener::start() {
    DailyRewardService* live = liveService();
    if (!live) {
        Debug::LogWarning("DailyRewardListener: no daily-reward service is live; clicks pay nothing");
        return;
    }
    live->setClickListener(*this, &DailyRewardListener::RewardClicked);
}

void DailyRewardListener::RewardClicked(ButtonId id, bool expired) {
    DailyRewardService* live = liveService();
    std::string name = live ? std::string(live->timerName(id)) : std::string();
    // A button without a timer name is logged by its number.
    if (name.empty()) name = std::to_string(id);
    Debug::Log(name + " Clicked -> Time expired: " + (expired ? "True" : "False"));
    if (!expired) {
        Debug::Log("Wait " + (live ? live->remainingText(id) : std::string("?")));
        return;
    }
    Debug::Log("give the reward");
    if (id != kPaidButton) return;
    if (UIManager* menu = UIManager::Instance.get()) {
        menu->CoinHandling(kReward);
    } else {
        // No menu to refresh: the wallet is the preference, so the reward is never lost.
        Prefs::setInt(PrefManager::Coin, saturatingAdd(Prefs::getInt(PrefManager::Coin, 0), kReward));
    }
}
