/*
 * Keeps one forward offset, moved_, and adds it to both the monotonic time used for pacing and the
 * calendar time in Unix seconds. The play command parses its argument, asks the clock to move, and
 * prints the new second. A scene-load listener points each daily reward service it finds at the
 * same clock, so a later move reaches them without being set again. The clock must therefore
 * outlive those services and the registered command.
 */
#include "app/program_clock.h"

#include "app/play_session.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "packages/daily_reward/daily_reward_service.h"

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

namespace app {

namespace {
std::optional<std::int64_t> digits(const std::string& text, std::size_t from, std::int64_t max) {
    // The length check comes before the loop, so value stays below 10^12 and cannot overflow.
    // Leading zeros count towards the 12, and a lone "+" read from index 1 is refused as empty.
    if (text.size() <= from || text.size() - from > 12) return std::nullopt;  // 12 digits hold the maximum
    std::int64_t value = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}
}  // namespace

ProgramClock::ProgramClock(std::optional<std::int64_t> fixedUnixSeconds) : fixed_(fixedUnixSeconds) {}

double ProgramClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count() + static_cast<double>(moved_);
}

void ProgramClock::sleepFor(double seconds) {
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::int64_t ProgramClock::unixSeconds() const {
    return (fixed_ ? *fixed_ : pkg::daily_reward::systemClock()) + moved_;
}

bool ProgramClock::moveForward(std::int64_t seconds) {
    // The range of seconds is tested first, which keeps the subtraction from overflowing. At the
    // last allowed second only a move of 0 still passes.
    if (seconds < 0 || seconds > kMaxMove || unixSeconds() > kMaxUnixSeconds - seconds) return false;
    moved_ += seconds;
    return true;
}

DailyRewardClock::DailyRewardClock(engine::Runtime& runtime, ProgramClock& clock) : runtime_(runtime) {
    listener_ = runtime.scenes().sceneLoaded.add([this, &clock](const std::string&) {
        // Set before the first frame of the scene, when the buttons first read their timers.
        for (auto* service : runtime_.world().findObjectsOfType<pkg::daily_reward::DailyRewardService>(true)) {
            service->clock = [&clock] { return clock.unixSeconds(); };
        }
    });
}

// The listener captures this, so it must be removed while the runtime still exists.
DailyRewardClock::~DailyRewardClock() { runtime_.scenes().sceneLoaded.remove(listener_); }

std::optional<std::int64_t> parseUnixSeconds(const std::string& text) { return digits(text, 0, ProgramClock::kMaxUnixSeconds); }

std::optional<std::int64_t> parseClockMove(const std::string& text) {
    if (text.empty() || text[0] != '+') return std::nullopt;
    return digits(text, 1, ProgramClock::kMaxMove);
}

}  // namespace app

namespace app {

void addClockCommand(PlaySession& play, ProgramClock& clock) {
    play.addCommand("clock", [&clock](const std::vector<std::string>& args, std::ostream& out) -> std::string {
        const std::optional<std::int64_t> move = args.size() == 1 ? parseClockMove(args[0]) : std::nullopt;
        if (!move) return "usage: clock +SECONDS (0 to " + std::to_string(ProgramClock::kMaxMove) + ")";
        if (!clock.moveForward(*move)) return "the clock cannot go past Unix second " + std::to_string(ProgramClock::kMaxUnixSeconds);
        out << "clock: Unix second " << clock.unixSeconds() << "\n";
        return {};
    });
}

}  // namespace app
