// The shipped game, played as its demo plays it, keeps every rule of the random player's rule book.
#include "app/demo_steps.h"
#include "app/game_commands.h"
#include "app/game_state.h"
#include "app/monkey_rules.h"
#include "app/play_session.h"
#include "app/seek_commands.h"
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "game/core/hand_over.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(MonkeyRulesShippedTest, TheDemoKeepsEveryRule) {
    std::string pattern = (fs::temp_directory_path() / "offroad-rules-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    resetHandOverValues();
    {
        app::RuleBook* book = nullptr;
        engine::Runtime runtime({.dataDirectory = dir, .logSink = [&book](const engine::LogLine& line) {
                                     if (book) book->onLog(line);
                                 }});
        content::registerContent(runtime);
        // After a break the play goes on with a fresh book, so one run lists every fault it meets.
        std::ostringstream out;
        auto rules = std::make_unique<app::RuleBook>(runtime);
        std::vector<std::string> breaks;
        std::int64_t longest = 0;
        std::string stepTitle;
        book = rules.get();
        runtime.frameObserver = [&](double, bool) {
            rules->afterFrame();
            if (!rules->broken()) return;
            const auto& b = *rules->broken();
            const std::string line = stepTitle + ": " + b.rule + ": " + b.detail;
            if (breaks.empty() || breaks.back() != line) breaks.push_back(line);
            longest = std::max(longest, rules->figures().longestWithoutWayOn);
            rules = std::make_unique<app::RuleBook>(runtime);
            book = rules.get();
        };
        app::GameStateReport report(runtime);
        app::PlaySession play(runtime, out);
        play.setStateReporter([&report](std::ostream& os) { report.print(os); });
        app::addGameCommands(play);
        app::addSeekCommands(play);
        runtime.loadSceneNow(0);
        for (const app::DemoStep& step : app::demoSteps()) {
            stepTitle = step.title;
            std::istringstream script(step.script);
            play.run(script, true);
        }
        longest = std::max(longest, rules->figures().longestWithoutWayOn);
        // Within the limit a way on is held to, with room: the shipped game's longest stretch.
        EXPECT_LT(longest, 1500);
        EXPECT_EQ(breaks, std::vector<std::string>{});
        runtime.frameObserver = nullptr;
        book = nullptr;
        runtime.close();
    }
    resetHandOverValues();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
