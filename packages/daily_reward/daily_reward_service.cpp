/*
 * Works out how much of each timer is left from a start second kept in the preferences, so nothing
 * counts down in memory. A query goes from the id check through the stored start and the clock to
 * a remainder, and a timer has run out when that remainder is 0. A click takes that answer first,
 * restarts the timer if it has run out, and hands the answer to the listener.
 */
#include "packages/daily_reward/daily_reward_service.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace pkg::daily_reward {

namespace {
engine::Ref<DailyRewardService> liveService;
}

std::int64_t systemClock() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string formatRemaining(std::int64_t seconds) {
    // For example, 93784 leaves 7384 after one day, which is 2 hours; 93784 % 3600 = 184 gives 3
    // minutes and 93784 % 60 gives 4 seconds: "1.02:03:04".
    seconds = std::max<std::int64_t>(seconds, 0);
    const long long days = seconds / 86400;
    const long long hours = seconds % 86400 / 3600;
    const long long minutes = seconds % 3600 / 60;
    const long long secs = seconds % 60;
    char buffer[48];
    if (days > 0) {
        std::snprintf(buffer, sizeof buffer, "%lld.%02lld:%02lld:%02lld", days, hours, minutes, secs);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, secs);
    }
    return buffer;
}

DailyRewardService* DailyRewardService::instance() { return liveService.get(); }

void DailyRewardService::awake() { liveService = this; }

std::string DailyRewardService::storageKey(std::string_view timerName) {
    return "DailyReward." + std::string(timerName) + ".start";
}

bool DailyRewardService::hasTimer(ButtonId id) const {
    return id >= 0 && static_cast<std::size_t>(id) < timers.size();
}

std::string_view DailyRewardService::timerName(ButtonId id) const {
    return hasTimer(id) ? std::string_view(timers[static_cast<std::size_t>(id)].name) : std::string_view();
}

std::int64_t DailyRewardService::now() const { return clock ? clock() : systemClock(); }

// Indexes without a check, so callers must test hasTimer first.
std::int64_t DailyRewardService::durationOf(ButtonId id) const {
    return std::max<std::int64_t>(timers[static_cast<std::size_t>(id)].durationSeconds, 0);
}

std::optional<std::int64_t> DailyRewardService::storedStart(ButtonId id) const {
    const std::string key = storageKey(timerName(id));
    const std::string text = Prefs::getString(key, "");
    if (text.empty()) return std::nullopt;  // never started
    std::int64_t start = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), start);
    // The whole text must be the number: "12x" parses as 12 but stops before the end, so it is
    // refused, as is a value too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        if (reportedDamaged_.insert(id).second) {
            Debug::LogWarning("daily reward: stored start '" + text + "' under " + key +
                              " is not a number; the timer counts as run out");
        }
        return std::nullopt;
    }
    return start;
}

std::int64_t DailyRewardService::remainingSeconds(ButtonId id) const {
    if (!hasTimer(id)) return 0;
    const std::optional<std::int64_t> start = storedStart(id);
    if (!start) return 0;
    const std::int64_t duration = durationOf(id);
    const std::int64_t t = now();
    std::int64_t elapsed = 0;
    // When the difference does not fit in 64 bits only its direction counts: now after the start
    // means run out, otherwise the whole duration is left.
    if (__builtin_sub_overflow(t, *start, &elapsed)) return t > *start ? 0 : duration;  // absurd values
    if (elapsed <= 0) return duration;  // the clock went back past the start
    return elapsed >= duration ? 0 : duration - elapsed;
}

// The id check matters because remainingSeconds also gives 0 for an unknown id.
bool DailyRewardService::isExpired(ButtonId id) const { return hasTimer(id) && remainingSeconds(id) == 0; }

void DailyRewardService::restartTimer(ButtonId id) {
    if (!hasTimer(id)) {
        Debug::LogError("daily reward: no timer with id " + std::to_string(id) + " to restart");
        return;
    }
    Prefs::setString(storageKey(timerName(id)), std::to_string(now()));
    // The stored text is a number again, so damage found later gets its own warning.
    reportedDamaged_.erase(id);
    timerStarted.invoke(id);
}

void DailyRewardService::click(ButtonId id) {
    if (!hasTimer(id)) {
        Debug::LogError("daily reward: a button with the unknown id " + std::to_string(id) + " was clicked");
        return;
    }
    // Read before the restart, which sets a timer of positive duration running again and would
    // hide the state at the press.
    const bool expired = isExpired(id);
    if (expired) restartTimer(id);
    listener_.invoke(id, expired);
}

void DailyRewardService::setClickListener(std::function<void(ButtonId, bool)> listener) {
    listener_.removeAll();
    if (listener) listener_.add(std::move(listener));
}

}  // namespace pkg::daily_reward
