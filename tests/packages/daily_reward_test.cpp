/*
 * Drives a reward button and its countdown service with a hand-set wall clock and stepped frames.
 * A test moves the clock, clicks or restarts a timer, steps the runtime and then reads the label,
 * the icons and the recorded clicks. The two kinds of time are separate: the wall clock decides
 * how much of the wait is left, while frame time decides when the label is redrawn. Timer starts
 * live in preferences on a temporary directory, so the game can be closed and reopened with its
 * waits intact.
 */
#include "packages/daily_reward/daily_reward_service.h"
#include "packages/daily_reward/timer_button.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LogLevel;
using pkg::daily_reward::ButtonId;
using pkg::daily_reward::DailyRewardService;
using pkg::daily_reward::formatRemaining;
using pkg::daily_reward::TimerButton;

// Waits are counted in whole seconds, 86400 for the day and 3600 for the hour.
constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kHour = 60 * 60;
constexpr std::int64_t kT0 = 1'700'000'000;  // a wall-clock second in 2023

// A menu with the service (a day on id 0, an hour on id 1) and one timer button on id 0,
// on a data directory, so the runtime can be restarted on the same preference file.
class DailyRewardTest : public ::testing::Test {
protected:
    fs::path dir;
    // The service's clock reads this member at each call, so an assignment counts from the next
    // reading. startGame leaves it alone, which lets a test choose the time at which the game
    // reopens.
    std::int64_t now = kT0;
    std::optional<engine::Runtime> runtime;
    // These pointers refer to objects of the current runtime. startGame destroys that runtime and
    // sets them again, so a copy taken before it must not be used after.
    DailyRewardService* service = nullptr;
    TimerButton* timer = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    GameObject* lockIcon = nullptr;
    GameObject* yesImage = nullptr;
    // Each click's id and whether its timer had run out when pressed. startGame does not empty the
    // list.
    std::vector<std::pair<ButtonId, bool>> clicks;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "daily_reward_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        startGame();
    }
    void TearDown() override {
        // Closing the runtime commits the preferences, so the directory has to exist until that is
        // done.
        runtime.reset();
        fs::remove_all(dir);
    }

    // Closes the game (preferences committed) and starts it again with a fresh menu.
    void startGame(ButtonId buttonId = 0) {
        runtime.reset();
        runtime.emplace(engine::RuntimeOptions{dir});
        // Stays alive until the function returns, so the button's fields are filled in within the
        // same scope that creates its component.
        engine::BuildScope build;
        auto& holder = GameObject::create("DailyReward");
        service = &holder.addComponent<DailyRewardService>();
        service->timers = {{"RewardButton", kDay}, {"RewardButton1", kHour}};
        service->clock = [this] { return now; };
        service->setClickListener([this](ButtonId id, bool expired) { clicks.emplace_back(id, expired); });

        auto& buttonObject = GameObject::create("RewardButton", &holder.transform());
        button = &buttonObject.addComponent<engine::Button>();
        label = &GameObject::create("Time", &buttonObject.transform()).addComponent<engine::Text>();
        lockIcon = &GameObject::create("Lock", &buttonObject.transform());
        yesImage = &GameObject::create("Yes", &buttonObject.transform());
        timer = &buttonObject.addComponent<TimerButton>();
        // The id picks the entry in service->timers, whereas checkName forms the key of the
        // claimed flag: "Other" gives "Othercalaim".
        timer->id = buttonId;
        timer->checkName = "RewardButton";
        timer->completionText = "CLAIM";
        timer->timeLabel = label;
        timer->lockIcon = lockIcon;
        timer->yesImage = yesImage;
    }

    // Frames of 1/8 s: exact in float, so the 0.3 s refresh falls on the third frame.
    void step(int frames = 1, float dt = 0.125f) { runtime->stepFrames(frames, dt); }
};

// A timer with no stored start counts as run out, so a new player does not wait for the first
// reward.
TEST_F(DailyRewardTest, NeverStartedTimerOffersTheRewardAtOnce) {
    step();
    EXPECT_TRUE(timer->isExpired());
    EXPECT_EQ(label->text, "CLAIM");
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(timer->refreshing());
}

TEST_F(DailyRewardTest, ClickRestartsARunOutTimerBeforeTellingTheListener) {
    step();
    // Starts as true so that the check below also fails if the listener is never called.
    bool expiredWhenHeard = true;
    service->setClickListener([&](ButtonId id, bool expired) {
        clicks.emplace_back(id, expired);
        expiredWhenHeard = service->isExpired(id);
    });
    button->onClick.invoke();
    // The listener gets the state from before the click, true, even though the service already
    // answers false by then.
    ASSERT_EQ(clicks, (std::vector<std::pair<ButtonId, bool>>{{0, true}}));
    EXPECT_FALSE(expiredWhenHeard) << "the timer was restarted before the listener ran";
    EXPECT_EQ(timer->remainingSeconds(), kDay);
    // The click redraws the label itself; no frame has been stepped since.
    EXPECT_EQ(label->text, "1.00:00:00");
    EXPECT_TRUE(timer->refreshing());

    now += 5 * kHour;
    button->onClick.invoke();  // still running: reported, not restarted
    EXPECT_EQ(clicks.back(), (std::pair<ButtonId, bool>{0, false}));
    // Five hours into the day 68400 seconds are left. Had the second click restarted the timer,
    // this would read 86400.
    EXPECT_EQ(timer->remainingSeconds(), kDay - 5 * kHour);
}

TEST_F(DailyRewardTest, TimerRunsOutAcrossARestartOfTheGame) {
    step();
    button->onClick.invoke();  // claims the first reward, the day starts at kT0
    ASSERT_FALSE(timer->isExpired());

    // One second short of the full day. The service is built anew below, so only the stored start
    // can tell it that the wait is nearly over.
    now = kT0 + kDay - 1;
    startGame();
    step();
    EXPECT_FALSE(timer->isExpired());
    EXPECT_EQ(label->text, "00:00:01");

    now = kT0 + kDay;
    step(4);  // the next periodic refresh sees the time run out
    EXPECT_TRUE(timer->isExpired());
    EXPECT_EQ(label->text, "CLAIM");
    EXPECT_TRUE(button->interactable);

    // Drops the click that claimed the first reward, which was recorded before the restart.
    clicks.clear();
    button->onClick.invoke();
    EXPECT_EQ(clicks, (std::vector<std::pair<ButtonId, bool>>{{0, true}}));
}

TEST_F(DailyRewardTest, LabelCountsDownEveryThreeTenthsOfUnscaledTime) {
    timer->restartTimer();
    step();
    ASSERT_EQ(label->text, "1.00:00:00");
    Time::setTimeScale(0.0f);  // a paused game still counts down
    // 86400 - 90 = 86310 seconds, which is 23:58:30. The label shows it only at the next refresh,
    // so the first check after this still expects the old text.
    now += 90;
    step();  // 0.25 s since the refresh at start
    EXPECT_EQ(label->text, "1.00:00:00");
    step();  // 0.375 s
    EXPECT_EQ(label->text, "23:58:30");
    // With neither flag stored, both images stay shown while the timer runs.
    EXPECT_TRUE(lockIcon->activeSelf());
    EXPECT_TRUE(yesImage->activeSelf());
}

TEST_F(DailyRewardTest, RefreshStopsWhenRunOutAndRestartsWithTheTimer) {
    timer->restartTimer();
    now += kDay;
    step(4);
    ASSERT_EQ(label->text, "CLAIM");
    ASSERT_FALSE(timer->refreshing());
    // Marker text that a refresh would overwrite. The ten frames below make 1.25 s, enough for
    // several 0.3 s refreshes.
    label->text = "untouched";
    step(10);
    EXPECT_EQ(label->text, "untouched") << "no refresh while run out";

    service->restartTimer(0);  // started from elsewhere: the button hears of it
    EXPECT_EQ(label->text, "1.00:00:00");
    EXPECT_TRUE(timer->refreshing());
}

TEST_F(DailyRewardTest, RestartResetsARunningTimerToItsFullLength) {
    timer->restartTimer();
    now += 10 * kHour;
    ASSERT_EQ(timer->remainingSeconds(), 14 * kHour);
    timer->restartTimer();
    EXPECT_EQ(timer->remainingSeconds(), kDay);
    EXPECT_EQ(timer->remainingText(), "1.00:00:00");
}

TEST_F(DailyRewardTest, EachIdKeepsItsOwnTimer) {
    // Id 1 runs out exactly one hour after this start. Id 0 starts only then, so after a further
    // hour it still has 23 of its 24 hours left.
    service->restartTimer(1);
    now += kHour;
    EXPECT_TRUE(service->isExpired(1));
    EXPECT_TRUE(service->isExpired(0)) << "id 0 was never started";
    service->restartTimer(0);
    now += kHour;
    EXPECT_EQ(service->remainingSeconds(0), kDay - kHour);
    EXPECT_EQ(service->timerName(1), "RewardButton1");
}

TEST_F(DailyRewardTest, ClockSetBackNeverGivesNegativeOrLongerWaits) {
    timer->restartTimer();
    for (std::int64_t back : {std::int64_t{1}, kHour, 30 * kDay, kT0}) {  // up to the clock reading 0
        // A clock earlier than the stored start counts as no time passed, so the wait is capped at
        // the full day instead of growing by the amount the clock went back.
        now = kT0 - back;
        EXPECT_EQ(timer->remainingSeconds(), kDay) << back;
        EXPECT_FALSE(timer->isExpired()) << back;
        EXPECT_EQ(timer->remainingText(), "1.00:00:00") << back;
    }
    // This holds only because reading the timer under the wrong clock leaves the stored start at
    // kT0.
    now = kT0 + kDay;  // the clock put right: the wait made before still counts
    EXPECT_TRUE(timer->isExpired());
}

// One stored start text, with the seconds that should remain and the number of warnings it should
// log.
struct StoredStartCase {
    const char* what;
    std::string stored;
    std::int64_t remaining;
    std::size_t warnings;
};

TEST_F(DailyRewardTest, StoredStartFromAnOlderOrDamagedInstallIsSafe) {
    // Text that cannot be read as a number counts as run out, so a damaged entry does not block
    // the reward. The far-past row is a valid 64-bit number, but a plain now - start on it would
    // overflow.
    const std::vector<StoredStartCase> rows = {
        {"not a number: run out, one warning", "yesterday", 0, 1},
        {"trailing garbage: run out, one warning", "1700000000x", 0, 1},
        {"too large for 64 bits: run out, one warning", "99999999999999999999999", 0, 1},
        {"far in the future (a clock that was wrong): the whole day", "9000000000000000000", kDay, 0},
        {"far in the past: run out", "-9223372036854775807", 0, 0},
        {"an hour ago: the rest of the day", std::to_string(kT0 - kHour), kDay - kHour, 0},
    };
    for (const auto& row : rows) {
        startGame();
        // Written before the first step, and over the previous row's text, which is still in the
        // preference file after startGame.
        Prefs::setString(DailyRewardService::storageKey("RewardButton"), row.stored);
        step(5);
        EXPECT_EQ(timer->remainingSeconds(), row.remaining) << row.what;
        // startGame made a new runtime, so its log holds this row's warnings alone.
        EXPECT_EQ(runtime->log().count(LogLevel::Warning, "daily reward"), row.warnings) << row.what;
    }
}

TEST_F(DailyRewardTest, ClaimedAndLockFlagsDecideWhatTheButtonShows) {
    struct Row {
        const char* what;
        int claimed;
        int lock;
        bool labelShown, lockShown, yesShown;
    };
    const std::vector<Row> rows = {
        {"neither flag (the game writes none)", 0, 0, true, true, true},
        {"lock flag set: no lock icon", 0, 1, true, false, true},
        {"claimed: label and yes image hidden", 1, 0, false, true, false},
    };
    for (const auto& row : rows) {
        startGame();
        // Another button than the first: the first one's claimed flag is the lock flag itself.
        timer->checkName = "RewardButton3";
        // The lock flag has one fixed key, whatever checkName is. Zeros are written too, because
        // preferences outlive startGame: the 1 from the second row would otherwise still hold in
        // the third.
        Prefs::setInt("RewardButtoncalaim", row.lock);
        Prefs::setInt(timer->claimedKey(), row.claimed);
        timer->restartTimer();
        step();
        EXPECT_EQ(label->gameObject().activeSelf(), row.labelShown) << row.what;
        EXPECT_EQ(lockIcon->activeSelf(), row.lockShown) << row.what;
        EXPECT_EQ(yesImage->activeSelf(), row.yesShown) << row.what;
    }
}

TEST_F(DailyRewardTest, ClaimedFlagKeepsTheRefreshGoingAfterTheTimeIsUp) {
    timer->checkName = "Other";
    // The claimed flag of this button, stored under its checkName followed by "calaim".
    Prefs::setInt("Othercalaim", 1);
    timer->restartTimer();
    now += kDay;
    step(4);
    EXPECT_TRUE(timer->isExpired());
    EXPECT_TRUE(timer->refreshing());
    // Running out normally ends the refresh and shows the completion text; with the claimed flag
    // set, neither happens.
    EXPECT_NE(label->text, "CLAIM");
}

TEST_F(DailyRewardTest, ListenerIsReplacedAndSkippedOnceItsObjectIsGone) {
    struct Listener : engine::Behaviour {
        int heard = 0;
        void onRewardClick(ButtonId, bool) { ++heard; }
    };
    auto& first = GameObject::create("First").addComponent<Listener>();
    auto& second = GameObject::create("Second").addComponent<Listener>();
    // The service holds one listener, so the next call takes the place of this one, just as this
    // one takes the place of the fixture's lambda.
    service->setClickListener(first, &Listener::onRewardClick);
    service->setClickListener(second, &Listener::onRewardClick);
    step();
    button->onClick.invoke();
    EXPECT_EQ(first.heard, 0);
    EXPECT_EQ(second.heard, 1);
    EXPECT_TRUE(clicks.empty()) << "the fixture's listener was replaced";

    GameObject::destroy(&second.gameObject());
    button->onClick.invoke();  // nobody is told, nothing breaks
    step();
    // The clock has not moved since the first click restarted the timer, so the day is still
    // running.
    EXPECT_FALSE(timer->isExpired());
}

TEST_F(DailyRewardTest, ButtonWithAnUnknownIdReportsOnceAndStaysIdle) {
    // The service has entries for ids 0 and 1 only.
    startGame(7);
    step(10);
    button->onClick.invoke();
    step(10);
    EXPECT_EQ(runtime->log().count(LogLevel::Error, "daily reward button 'RewardButton': no timer with id 7"), 1u);
    // Unlike a timer that was never started, an unknown id does not count as run out, so this
    // button offers no reward.
    EXPECT_FALSE(timer->isExpired());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DailyRewardTest, ButtonWithoutAServiceReportsOnce) {
    GameObject::destroy(&service->gameObject());
    // Has no engine Button beside it, which is why the test calls click() directly. The count
    // below names this object, so a report from the fixture's own button is not included.
    auto& lone = GameObject::create("LoneButton").addComponent<TimerButton>();
    step(10);
    lone.click();
    EXPECT_EQ(runtime->log().count(LogLevel::Error, "daily reward button 'LoneButton': no daily-reward service"), 1u);
    EXPECT_FALSE(lone.isExpired());
}

TEST(FormatRemainingTest, HoursMinutesSecondsWithDaysInFront) {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit, so a mixed-up field would show. The
    // smallest 64-bit value has no positive counterpart, so it must be clamped to zero rather than
    // negated.
    const std::vector<std::pair<std::int64_t, const char*>> rows = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3600, "01:00:00"},
        {86399, "23:59:59"},               // the last second before a whole day
        {86400, "1.00:00:00"},             // a whole day brings the day count in
        {90061, "1.01:01:01"},
        {10 * 86400 + 5, "10.00:00:05"},   // days are not padded
        {-5, "00:00:00"},                  // never negative
        {std::numeric_limits<std::int64_t>::min(), "00:00:00"},
    };
    for (const auto& [seconds, text] : rows) EXPECT_EQ(formatRemaining(seconds), text) << seconds;
}

}  // namespace
