/*
 * Connects one button and its label and icons to a timer of the service. Start hooks the click and
 * the service's start notice; from then on clicks, notices, enabling and a periodic tick all lead
 * to refresh, which redraws everything from the service and the preferences. Refresh also decides
 * whether the tick goes on, so a stopped button wakes through one of the other routes.
 */
#include "packages/daily_reward/timer_button.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace pkg::daily_reward {

namespace {
void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

DailyRewardService* TimerButton::liveService() const {
    return service ? service.get() : DailyRewardService::instance();
}

engine::Button* TimerButton::targetButton() const {
    return button ? button.get() : gameObject().getComponent<engine::Button>();
}

bool TimerButton::isExpired() const {
    DailyRewardService* s = liveService();
    return s && s->isExpired(id);
}

std::int64_t TimerButton::remainingSeconds() const {
    DailyRewardService* s = liveService();
    return s ? s->remainingSeconds(id) : 0;
}

std::string TimerButton::remainingText() const { return formatRemaining(remainingSeconds()); }

void TimerButton::restartTimer() {
    if (DailyRewardService* s = liveService()) s->restartTimer(id);
    refresh();  // also when the service's notice reached us: refreshing twice shows the same
}

void TimerButton::click() {
    DailyRewardService* s = liveService();
    if (!s) {
        refresh();  // reports the missing service once
        return;
    }
    s->click(id);
    refresh();
}

void TimerButton::start() {
    started_ = true;
    if (engine::Button* b = targetButton()) {
        b->onClick.add(*this, &TimerButton::click);
        // Remembers the button actually hooked, so onDestroy unhooks that one even if the button
        // field has been changed since.
        hookedButton_ = b;
    }
    if (DailyRewardService* s = liveService()) {
        s->timerStarted.add(*this, &TimerButton::onTimerStarted);
        hookedService_ = s;
    }
    refresh();
}

// Before start the service may not have woken yet; start does the first refresh.
void TimerButton::onEnable() {
    if (started_) refresh();
}

void TimerButton::update() {
    // Refresh clears this flag when the timer is unusable or its reward is ready, and sets it in
    // the remaining cases.
    if (!periodic_) return;
    sinceRefresh_ += Time::unscaledDeltaTime();
    if (sinceRefresh_ < refreshInterval) return;
    sinceRefresh_ = 0.0f;
    refresh();
}

void TimerButton::onDestroy() {
    if (hookedButton_) hookedButton_->onClick.remove(*this, &TimerButton::click);
    if (hookedService_) hookedService_->timerStarted.remove(*this, &TimerButton::onTimerStarted);
}

void TimerButton::onTimerStarted(ButtonId started) {
    // The service raises the notice for whichever timer starts, so other ids are ignored.
    if (started == id) refresh();
}

void TimerButton::refresh() {
    // A refresh from any source restarts the interval, so the next periodic one comes a full
    // refreshInterval later.
    sinceRefresh_ = 0.0f;
    DailyRewardService* s = liveService();
    if (!s || !s->hasTimer(id)) {
        // The error is logged once in this button's lifetime, although each refresh without a
        // usable timer comes back here.
        if (!reportedUnusable_) {
            reportedUnusable_ = true;
            Debug::LogError("daily reward button '" + gameObject().name + "': " +
                            (s ? "no timer with id " + std::to_string(id) : std::string("no daily-reward service")) +
                            "; the button stays as it is");
        }
        periodic_ = false;
        return;
    }

    const bool claimed = Prefs::getInt(claimedKey(), 0) != 0;
    if (claimed) {
        if (timeLabel) timeLabel->gameObject().setActive(false);
        setShown(yesImage, false);
    } else {
        if (timeLabel) {
            timeLabel->gameObject().setActive(true);
            timeLabel->text = s->remainingText(id);
        }
        setShown(lockIcon, Prefs::getInt(lockFlagKey, 0) == 0);
        setShown(yesImage, true);
    }

    // Comes after the label was given the time left, so completionText replaces "00:00:00". A
    // claimed button takes the other branch even when run out and keeps refreshing, which lets it
    // notice the flag going back to 0.
    if (s->isExpired(id) && !claimed) {
        if (timeLabel) timeLabel->text = completionText;
        if (engine::Button* b = targetButton()) b->interactable = true;
        periodic_ = false;
    } else {
        periodic_ = true;
    }
}

}  // namespace pkg::daily_reward
