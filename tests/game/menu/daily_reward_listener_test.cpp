// The daily-reward click listener in the menu scene, on a clock the test sets: what each click
// logs and pays, and that a clock set back or forward never pays twice.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/log.h"
#include "game/menu/daily_reward_listener.h"
#include "packages/daily_reward/daily_reward_service.h"

#include <climits>
#include <cstdint>

namespace {

using menutest::MenuSceneTest;
using pkg::daily_reward::DailyRewardService;

// Clicks the reward service directly and checks coins and log entries against a clock held in a
// plain variable. The fixture starts the menu, takes the service from it and points its clock at
// `now`, so a test moves time by assigning that member before the next click. Payment is judged by
// the coins, since the log line also appears for a button that pays nothing. The last test builds
// its own runtime without the menu scene.
constexpr std::int64_t kDay = 24 * 60 * 60;

class DailyReward : public MenuSceneTest {
protected:
    std::int64_t now = 1'800'000'000;  // Unix seconds
    DailyRewardService* service = nullptr;

    void SetUp() override {
        MenuSceneTest::SetUp();
        // Written before the menu starts, so that the coin figures checked here come from the
        // clicks alone.
        runtime.prefs().setInt("RewardFirstTime", 1);
        startMenu();
        service = DailyRewardService::instance();
        ASSERT_NE(service, nullptr);
        service->clock = [this] { return now; };
    }
    std::size_t logged(const char* fragment) { return runtime.log().count(engine::LogLevel::Info, fragment); }
};

TEST_F(DailyReward, OnlyTheFirstButtonPaysOnceItsTimeRanOut) {
    service->click(0);
    EXPECT_EQ(logged("RewardButton Clicked -> Time expired: True"), 1u);
    EXPECT_EQ(logged("give the reward"), 1u);
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(menu->Cointext->text, "1000");

    service->click(3);
    EXPECT_EQ(logged("RewardButton3 Clicked -> Time expired: True"), 1u);
    EXPECT_EQ(logged("give the reward"), 2u);
    EXPECT_EQ(coins(), 1000) << "another button pays nothing";
}

TEST_F(DailyReward, ABeforeTheTimeRanOutClickLogsTheTimeLeft) {
    service->timers[0].durationSeconds = 2 * kDay;
    service->click(0);
    // The first click starts a wait of 172800 s. Moving on by 172800 - 93784 = 79016 s leaves
    // 93784 s, which is 1 day and 02:03:04; one more day leaves 7384 s.
    now += 2 * kDay - (kDay + 2 * 3600 + 3 * 60 + 4);
    service->click(0);
    EXPECT_EQ(logged("RewardButton Clicked -> Time expired: False"), 1u);
    EXPECT_EQ(logged("Wait 1.02:03:04"), 1u);
    now += kDay;
    service->click(0);
    EXPECT_EQ(logged("Wait 02:03:04"), 1u) << "under a day: no day count";
    EXPECT_EQ(coins(), 1000);
}

TEST_F(DailyReward, AClockSetBackOrForwardNeverPaysTwice) {
    struct Row {
        const char* shows;
        std::int64_t shift;  // seconds from the first paid click
        int paidSoFar;
    } rows[] = {
        {"the same moment", 0, 1},
        {"the clock set back a day", -kDay, 1},
        {"set back far before the epoch", -now - 10 * kDay, 1},
        {"a day later: the next reward", kDay, 2},
        {"back to the first click's time", 0, 2},
        {"years ahead", 40 * 365 * kDay, 3},
        {"and back again", kDay, 3},
    };
    // Shifts count from this saved moment, not from the row before, since the loop overwrites
    // `now`. After the payment at +1 day, going back to 0 must not open that day's reward again.
    const std::int64_t start = now;
    service->click(0);
    ASSERT_EQ(coins(), 1000);
    for (const Row& row : rows) {
        now = start + row.shift;
        service->click(0);
        service->click(0);  // a second click at the same time pays nothing
        EXPECT_EQ(coins(), row.paidSoFar * 1000) << row.shows;
    }
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Error, ""), 0u);
}

TEST_F(DailyReward, TheRewardSaturatesAtTheMaximum) {
    // Adding 1000 to this balance would overflow int, so the sum has to stop at INT_MAX.
    runtime.prefs().setInt("Coin", INT_MAX - 5);
    service->click(0);
    EXPECT_EQ(coins(), INT_MAX);
}

TEST(DailyRewardWithoutMenu, PaysStraightIntoTheWallet) {
    engine::Runtime runtime;
    auto& go = engine::GameObject::create("DailyReward");
    auto& service = go.addComponent<DailyRewardService>();
    service.timers = {{"RewardButton"}, {"RewardButton1"}};
    // Timers and clock are in place before the step and the click; the 1000 coins then go onto the
    // stored 5.
    service.clock = [] { return std::int64_t{1'800'000'000}; };
    go.addComponent<DailyRewardListener>();
    runtime.prefs().setInt("Coin", 5);
    runtime.step(1.0f / 60.0f);
    service.click(0);
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 1005);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Info, "give the reward"), 1u);
}

}  // namespace
