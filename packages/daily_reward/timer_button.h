#pragma once
// A daily-reward button: its clicks go to the service, and while its timer runs it shows the
// time left. Refresh (every `refreshInterval` of unscaled time while the timer runs, and each
// time it starts):
//   - claimed flag (int preference checkName + "calaim") not 0: time label and "yes" image hidden;
//   - claimed 0: the label shows the time left, the lock icon shows while the int preference
//     `lockFlagKey` is 0, the "yes" image shows;
//   - run out and claimed 0: the label shows `completionText`, the button becomes interactable
//     and the periodic refresh stops until the timer starts again.
// The game writes neither flag, so both read 0.

#include "packages/daily_reward/daily_reward_service.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>

namespace pkg::daily_reward {

class TimerButton : public engine::Behaviour {
public:
    // Editor data.
    ButtonId id = 0;
    std::string checkName;                          // names the claimed flag
    std::string completionText = "Claim";           // the label once the time is up
    std::string lockFlagKey = "RewardButtoncalaim";  // the lock flag every button shares
    float refreshInterval = 0.3f;                   // seconds, unscaled (the menu may be paused)
    engine::Ref<engine::Button> button;             // empty: the Button on this object
    engine::Ref<engine::Text> timeLabel;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> yesImage;
    engine::Ref<DailyRewardService> service;  // empty: the live service

    bool isExpired() const;
    std::int64_t remainingSeconds() const;
    std::string remainingText() const;
    void restartTimer();
    // What the button's click does; code may call it too.
    void click();
    void refresh();
    bool refreshing() const { return periodic_; }

    std::string claimedKey() const { return checkName + "calaim"; }

    void start() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

private:
    DailyRewardService* liveService() const;
    engine::Button* targetButton() const;
    void onTimerStarted(ButtonId started);

    bool started_ = false;
    bool periodic_ = false;
    bool reportedUnusable_ = false;
    float sinceRefresh_ = 0.0f;
    engine::Ref<engine::Button> hookedButton_;
    engine::Ref<DailyRewardService> hookedService_;
};

}  // namespace pkg::daily_reward
