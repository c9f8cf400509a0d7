#pragma once
// The rules the game must keep whatever the order of play. The random player (`offroad monkey`)
// checks them after every frame; each rule is small, named and cheap, so together they cost a
// few microseconds a frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
struct LogLine;
}  // namespace engine

namespace app {

// The first rule a game broke: its name (one of RuleBook::names()) and what was seen.
struct BrokenRule {
    std::string rule;
    std::string detail;
    std::int64_t frame = 0;  // the runtime's frame count when it broke
};

// Follows one runtime from its start to its end; a program that starts again makes a new one.
class RuleBook {
public:
    explicit RuleBook(engine::Runtime& runtime);
    ~RuleBook();
    RuleBook(const RuleBook&) = delete;
    RuleBook& operator=(const RuleBook&) = delete;

    // Called at the end of every frame (the caller hooks it to the runtime's frame observer).
    void afterFrame();
    // Every line the runtime logs, as its sink sees it.
    void onLog(const engine::LogLine& line);
    // A play command has returned: the line sent, whether it was refused ("!") and the wall
    // seconds it took.
    void afterCommand(std::string_view line, bool refused, double wallSeconds);

    // The first broken rule, kept once found; nothing while every rule holds.
    const std::optional<BrokenRule>& broken() const { return broken_; }

    // Every rule's name, in the order they are checked.
    static std::span<const std::string_view> names();

    // What the rules have seen so far: frames checked, and the longest stretch (in frames) a
    // scene went without offering a way on.
    struct Figures {
        std::int64_t frames = 0;
        std::int64_t longestWithoutWayOn = 0;
    };
    Figures figures() const;

private:
    struct State;
    void breakRule(std::string_view rule, std::string detail);

    engine::Runtime& runtime_;
    std::optional<BrokenRule> broken_;
    std::unique_ptr<State> state_;  // the rules' own memory between frames
};

// What a player keeps between runs of the program: read from the runtime's preferences and the
// game's save files as the game reads them.
struct GameRecord {
    int coins = 0;
    int xp = 0;
    int storyProgress = 0;
    std::vector<std::string> bought;  // one line per car: its bought flag, upgrades and items

    bool operator==(const GameRecord&) const = default;
    // The first difference from `other`, as a line a player could read; empty when the same.
    std::string differenceFrom(const GameRecord& other) const;
};

GameRecord readGameRecord(engine::Runtime& runtime);

}  // namespace app
