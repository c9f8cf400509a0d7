#include "app/monkey_rules.h"

#include "engine/core/runtime.h"

namespace app {

struct RuleBook::State {};

RuleBook::RuleBook(engine::Runtime& runtime) : runtime_(runtime), state_(std::make_unique<State>()) {}
RuleBook::~RuleBook() = default;

void RuleBook::afterFrame() {}
void RuleBook::onLog(const engine::LogLine&) {}
void RuleBook::afterCommand(std::string_view, bool, double) {}

std::span<const std::string_view> RuleBook::names() { return {}; }

void RuleBook::breakRule(std::string_view rule, std::string detail) {
    if (!broken_) broken_ = BrokenRule{std::string(rule), std::move(detail), runtime_.time().frameCount()};
}

std::string GameRecord::differenceFrom(const GameRecord&) const { return {}; }

GameRecord readGameRecord(engine::Runtime&) { return {}; }

}  // namespace app
