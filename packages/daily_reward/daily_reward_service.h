#pragma once
// The daily-reward timers: one wall-clock timer per button id, kept in the preference store so
// it runs on while the game is closed, and the one click listener the game installs.
//
// A timer stores the Unix second it was started at ("DailyReward.<name>.start", a string: the
// value outgrows an int). A timer never started counts as run out, so the first reward is
// there at once. When the clock is set back before the stored start, the remaining time reads
// as the whole duration (never more, never negative) until the clock catches up again.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pkg::daily_reward {

using ButtonId = int;  // index into DailyRewardService::timers

struct TimerSpec {
    std::string name;                             // the id's name; also names its stored start
    std::int64_t durationSeconds = 24 * 60 * 60;  // below 0 reads as 0 (always run out)
};

// Unix seconds of the wall clock.
using Clock = std::function<std::int64_t()>;
std::int64_t systemClock();

// "hh:mm:ss", preceded by the days and a point when a day or more remains ("1.02:03:04").
// Negative reads as 0.
std::string formatRemaining(std::int64_t seconds);

class DailyRewardService : public engine::Behaviour {
public:
    // Editor data.
    std::vector<TimerSpec> timers;
    Clock clock;  // empty: systemClock (tests inject their own)

    // The live service: the one that woke last and is not destroyed; null when none.
    static DailyRewardService* instance();

    bool hasTimer(ButtonId id) const;
    std::string_view timerName(ButtonId id) const;  // "" for an unknown id
    std::int64_t now() const;

    // 0 .. the timer's duration. An unknown id reads as 0 and never runs out.
    std::int64_t remainingSeconds(ButtonId id) const;
    std::string remainingText(ButtonId id) const { return formatRemaining(remainingSeconds(id)); }
    bool isExpired(ButtonId id) const;
    void restartTimer(ButtonId id);

    // A press of a timer button: restarts the timer if its time had run out, then tells the
    // listener the id and whether the time had run out.
    void click(ButtonId id);

    // The one click listener; setting one replaces the one before.
    void setClickListener(std::function<void(ButtonId, bool)> listener);
    // Bound to a live object: skipped once that object is destroyed.
    template <class T>
    void setClickListener(T& target, void (T::*method)(ButtonId, bool)) {
        listener_.removeAll();
        listener_.add(target, method);
    }
    bool hasClickListener() const { return !listener_.empty(); }

    // Raised with the id whenever a timer starts; buttons refresh on it.
    engine::Event<ButtonId> timerStarted;

    static std::string storageKey(std::string_view timerName);

    void awake() override;

private:
    std::optional<std::int64_t> storedStart(ButtonId id) const;
    std::int64_t durationOf(ButtonId id) const;

    engine::Event<ButtonId, bool> listener_;
    mutable std::set<ButtonId> reportedDamaged_;  // one warning per damaged stored start
};

}  // namespace pkg::daily_reward
