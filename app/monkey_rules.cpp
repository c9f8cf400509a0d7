/*
 * Runs the per-frame rule checks over one runtime in a fixed order and keeps only the first
 * failure, whether it comes from a frame check, a logged error line or a slow command. All three
 * paths end in breakRule, which stamps the failure with the frame count saved at the last check.
 * The second half flattens the stored progress into a GameRecord of numbers and one text line per
 * car, so two records can be compared and their first difference told in words.
 */
#include "app/monkey_rules.h"

#include "app/monkey_rules_checks.h"
#include "engine/core/runtime.h"

#include <array>
#include <cstdio>

namespace app {

namespace {

// breakRule takes its rule as free text, so the names written out in onLog and afterCommand must
// match entries here.
constexpr std::array<std::string_view, 12> kNames = {
    "no error line",
    "commands answer",
    "a way on",
    "car controls with the driver",
    "player with the car",
    "player with the horse",
    "no driverless driving",
    "above the ground",
    "inside the world",
    "topmost panel takes the taps",
    "coins by pay and price",
    "progress never goes down",
};

// Wall seconds a play command may take; a true hang is the player's watchdog's to end.
constexpr double kCommandSeconds = 20.0;

}  // namespace

struct RuleBook::State {
    std::int64_t frames = 0;  // afterFrame calls: the rules' own clock, which a pause does not stop
    std::int64_t frameCount = 0;  // the runtime's frame count at the last check
    rules::WayOn wayOn;
    rules::Seat seat;
    rules::Ground ground;
    rules::Panels panels;
    rules::Progress progress;
};

RuleBook::RuleBook(engine::Runtime& runtime) : runtime_(runtime), state_(std::make_unique<State>()) {
    state_->frameCount = runtime_.time().frameCount();
    rules::startProgress(runtime_, state_->progress);
}
// Defined here because unique_ptr can only delete State where the type is complete.
RuleBook::~RuleBook() = default;

void RuleBook::afterFrame() {
    if (broken_) return;
    State& s = *state_;
    const std::int64_t frame = ++s.frames;
    // Saved before the checks, so a rule broken below reports this frame.
    s.frameCount = runtime_.time().frameCount();
    rules::Verdict v = rules::checkWayOn(runtime_, frame, s.wayOn);
    // A later check runs only while the earlier ones hold; after a failure none runs again, so
    // state left behind by a skipped check is never read by another check.
    if (!v) v = rules::checkSeat(runtime_, s.seat);
    if (!v) v = rules::checkGround(runtime_, frame, s.ground);
    if (!v) v = rules::checkPanels(runtime_, frame, s.panels);
    if (!v) v = rules::checkStore(runtime_, frame, s.progress);
    if (v) breakRule(v->rule, std::move(v->detail));
}

void RuleBook::onLog(const engine::LogLine& line) {
    // An error logged between two checks carries the earlier one's frame: after a check at frame
    // 120 it reports 120.
    if (line.level == engine::LogLevel::Error) breakRule("no error line", "an error line: " + line.text);
}

void RuleBook::afterCommand(std::string_view line, bool, double wallSeconds) {
    // A refused command answered with its "!" line: that is an answer.
    if (wallSeconds <= kCommandSeconds) return;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", wallSeconds);
    breakRule("commands answer", "'" + std::string(line) + "' took " + seconds + " s of wall time");
}

std::span<const std::string_view> RuleBook::names() { return kNames; }

RuleBook::Figures RuleBook::figures() const { return {state_->frames, state_->wayOn.longest}; }

void RuleBook::breakRule(std::string_view rule, std::string detail) {
    // The frame of the last check, not the runtime's own: a line logged as the runtime ends comes
    // after it is gone.
    if (!broken_) broken_ = BrokenRule{std::string(rule), std::move(detail), state_->frameCount};
}

std::string GameRecord::differenceFrom(const GameRecord& other) const {
    const auto figure = [](const char* what, int mine, int theirs) {
        return std::string(what) + ": " + std::to_string(mine) + " here, " + std::to_string(theirs) + " there";
    };
    if (coins != other.coins) return figure("coins", coins, other.coins);
    if (xp != other.xp) return figure("xp", xp, other.xp);
    if (storyProgress != other.storyProgress) return figure("story progress", storyProgress, other.storyProgress);
    // Runs to the end of the longer list: with two cars here and three there, car 2 reads
    // "nothing" on this side.
    for (std::size_t i = 0; i < bought.size() || i < other.bought.size(); ++i) {
        const std::string mine = i < bought.size() ? bought[i] : "nothing";
        const std::string theirs = i < other.bought.size() ? other.bought[i] : "nothing";
        if (mine != theirs) return "car " + std::to_string(i) + ": " + mine + " here, " + theirs + " there";
    }
    return {};
}

GameRecord readGameRecord(engine::Runtime& runtime) {
    const rules::Stored stored = rules::readStored(runtime);
    const rules::OwnedItems items = rules::readOwnedItems(runtime);
    GameRecord record{stored.coins, stored.xp, stored.story, {}};
    const auto& lists = rules::itemListNames();
    const auto& cars = rules::carKeys();
    for (std::size_t i = 0; i < stored.cars.size() && i < cars.size(); ++i) {
        const rules::CarStored& car = stored.cars[i];
        std::string line = cars[i].name + (car.bought ? " bought" : " locked");
        for (int t = 0; t < 4; ++t) line += std::string(", ") + rules::kTrackNames[t] + " " + std::to_string(car.levels[t]);
        for (std::size_t l = 0; i < items.size() && l < items[i].size() && l < lists.size(); ++l) {
            // Empty lists add no text, so gaining a first item changes the line.
            if (items[i][l].empty()) continue;
            line += ", " + std::string(lists[l]);
            for (std::int32_t item : items[i][l]) line += " " + std::to_string(item);
        }
        // Changing the equipped car alters two lines; differenceFrom reports the lower index.
        if (stored.equipped == static_cast<int>(i)) line += ", equipped";
        record.bought.push_back(std::move(line));
    }
    return record;
}

}  // namespace app
