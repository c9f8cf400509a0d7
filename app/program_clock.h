#pragma once
// The program's wall clock: the runtime's pacing clock and the calendar time the daily reward
// reads, both moved forward together by `clock +SECONDS`, so a day can pass in a script. With a
// fixed start (--clock) the calendar stands still between moves, so a run prints the same twice.

#include "engine/core/runtime.h"

#include <cstdint>
#include <optional>

namespace app {

class ProgramClock final : public engine::WallClock {
public:
    static constexpr std::int64_t kMaxUnixSeconds = 253402300799;  // the last second of year 9999
    static constexpr std::int64_t kMaxMove = 100LL * 366 * 24 * 60 * 60;

    explicit ProgramClock(std::optional<std::int64_t> fixedUnixSeconds = std::nullopt);

    double now() override;
    void sleepFor(double seconds) override;

    std::int64_t unixSeconds() const;
    // Refuses (false) a move past kMaxUnixSeconds, so the calendar never overflows.
    bool moveForward(std::int64_t seconds);

private:
    std::optional<std::int64_t> fixed_;
    std::int64_t moved_ = 0;
};

// Sets every daily-reward service a scene builds to read `clock`, for as long as it lives.
class DailyRewardClock {
public:
    DailyRewardClock(engine::Runtime& runtime, ProgramClock& clock);
    ~DailyRewardClock();
    DailyRewardClock(const DailyRewardClock&) = delete;
    DailyRewardClock& operator=(const DailyRewardClock&) = delete;

private:
    engine::Runtime& runtime_;
    engine::ListenerId listener_;
};

class PlaySession;
//   clock +SECONDS   the wall clock moves forward (the daily reward's timers with it)
void addClockCommand(PlaySession& play, ProgramClock& clock);

// Parses "UNIX_SECONDS" (digits only) within 0..kMaxUnixSeconds.
std::optional<std::int64_t> parseUnixSeconds(const std::string& text);
// Parses "+SECONDS" within 0..kMaxMove.
std::optional<std::int64_t> parseClockMove(const std::string& text);

}  // namespace app
