#pragma once
// The game's side of the daily-reward buttons: logs each click and pays 1000 coins into the
// wallet when the first button's time had run out. The timers themselves (wall clock, stored
// Unix seconds, a clock set back) belong to the service.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "packages/daily_reward/daily_reward_service.h"

class DailyRewardListener : public engine::Behaviour {
public:
    static constexpr pkg::daily_reward::ButtonId kPaidButton = 0;  // RewardButton
    static constexpr int kReward = 1000;

    // Editor data; empty: the live service.
    engine::Ref<pkg::daily_reward::DailyRewardService> service;

    // The service's click listener: called after the service restarted a run-out timer.
    void RewardClicked(pkg::daily_reward::ButtonId id, bool expired);

    void start() override;

private:
    pkg::daily_reward::DailyRewardService* liveService() const;
};
