#pragma once
// The random player: `offroad monkey` plays seeded random gestures on whatever is on screen, as
// a finger would, checks the rule book after every frame and stops at the first broken rule with
// the gesture log as a `play` script that replays it.

#include "app/monkey_rules.h"
#include "game/core/mode_selection.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

class PlaySession;

// splitmix64: the same numbers on every standard library, which std's distributions are not.
class MonkeyRandom {
public:
    explicit MonkeyRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A whole number from lo to hi, both included.
    std::int64_t between(std::int64_t lo, std::int64_t hi);

private:
    std::uint64_t state_;
};

// One gesture for the controls on screen now, as a play command line. `held` are the names the
// monkey has a finger down on (a press it has not released); the pick updates it.
std::string pickGesture(MonkeyRandom& random, PlaySession& play, engine::Runtime& runtime,
                        std::vector<std::string>& held);

struct MonkeyOptions {
    std::uint64_t firstSeed = 0;
    std::uint64_t lastSeed = 0;
    double seconds = 60.0;  // game seconds per seed, over all its launches
    std::optional<std::filesystem::path> dataDir;
    std::optional<ModeSelection::GameModes> mode;
    std::optional<int> mission;  // 0-based
    std::int64_t clock = 0;      // Unix seconds the calendar starts at
    bool quiet = false;
    std::optional<std::filesystem::path> log;  // the gesture log is also written here
    // A test's own rule, checked after every command beside the rule book's, or alone without it.
    std::function<std::optional<BrokenRule>(engine::Runtime&)> extraRule;
    bool ruleBook = true;
};

// "N" or "A-B" (A not above B); nothing when it is neither.
std::optional<std::pair<std::uint64_t, std::uint64_t>> parseSeeds(const std::string& text);

// Plays every seed; 0 when every rule held, 1 at the first broken one (reported on `out`).
int monkeyCommand(const MonkeyOptions& options, std::ostream& out);

}  // namespace app
