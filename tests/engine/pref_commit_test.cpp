// The runtime's preference-commit policy: at most one commit per half second of wall time,
// forced at a scene switch, a pause and the end; a failing final commit retried, then reported.
// The wall clock is a fake that the frames advance, so nothing here sleeps.
#include "engine/core/behaviour.h"
#include "engine/core/file_writer.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

// One frame at 60 per second, so the half-second commit interval is 30 frames long.
constexpr float kFrame = 1.0f / 60.0f;

// Time stands still unless a test adds to t or the runtime sleeps through this clock, which makes
// each wait exact and countable.
class FakeClock final : public engine::WallClock {
public:
    double t = 0.0;
    int sleeps = 0;
    std::function<void()> onSleep;  // lets a row change the world while close() waits

    double now() override { return t; }
    void sleepFor(double seconds) override {
        t += seconds;
        ++sleeps;
        // Called last, so the callback already sees the new time and a count that includes this
        // sleep.
        if (onSleep) onSleep();
    }
};

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "pref_commit_test.XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why it gets the string's own buffer. On
        // failure path stays empty, and SetUp checks for that.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code reports file system errors there instead of throwing
        // them out of a destructor.
        fs::remove_all(path, ec);
    }
    fs::path path;
};

class PrefCommitTest : public ::testing::Test {
protected:
    // The order of these members matters: they are destroyed from last to first, so the runtime
    // goes while the clock it points to and its directory still exist.
    TempDir dir;
    FakeClock clock;
    std::unique_ptr<engine::Runtime> runtime;

    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.dataDirectory = dir.path, .wallClock = &clock});
        runtime->scenes().add("First", [] {});
        runtime->scenes().add("Second", [] {});
        // Scenes are numbered in the order they were added: this loads First, and index 1 is
        // Second.
        runtime->loadSceneNow(0);
    }

    // A frame of game time that takes as long on the wall clock.
    void frame() {
        // The clock moves before the step, so the commit check inside the step sees the time at
        // the end of this frame. Tests that want no wall time to pass call step directly.
        clock.t += kFrame;
        runtime->step(kFrame);
    }
    // What a second connection finds in the file: only what was committed.
    int stored(const char* key) {
        Log other;
        // Returns -1 for a key that was never committed. The separate log keeps messages of this
        // second connection out of the runtime's own.
        return engine::PrefStore::openFile(dir.path / "prefs.db", other)->getInt(key, -1);
    }
};

TEST_F(PrefCommitTest, AWriteEveryFrameIsCommittedAtMostTwiceASecondAndLagsAtMostHalfASecond) {
    // Starting at -1, the answer for a missing key, keeps a frame without a stored value from
    // counting as a commit.
    int commits = 0, last = -1;
    for (int i = 1; i <= 180; ++i) {  // three seconds
        runtime->prefs().setInt("Frame", i);
        frame();
        const int now = stored("Frame");
        if (now != last) ++commits;
        last = now;
        EXPECT_GE(now, i - 30) << "frame " << i << ": more than half a second of writes is uncommitted";
    }
    // With the first commit in frame 1 and 30 frames between commits, they fall in frames 1, 31,
    // 61, 91, 121 and 151, which makes six. The lower bound catches commits that come too rarely.
    EXPECT_LE(commits, 6);
    EXPECT_GE(commits, 5);
}

TEST_F(PrefCommitTest, FramesWithoutWritesDoNotCommitAndTheFirstWriteAfterAQuietSpellGoesAtOnce) {
    runtime->prefs().setInt("Coin", 1);
    frame();
    // One second without writes, twice the interval, so the next write is already due when it
    // arrives.
    for (int i = 0; i < 60; ++i) frame();
    runtime->prefs().setInt("Coin", 2);
    frame();
    EXPECT_EQ(stored("Coin"), 2);
}

// Stops time from inside a frame, in its fixed step or its update, as a pause menu's code would.
class Pauser : public engine::Behaviour {
public:
    // Chooses the callback that stops time: fixedUpdate when true, update when false.
    bool inFixedStep = false;
    void fixedUpdate() override {
        if (inFixedStep) Time::setTimeScale(0.0f);
    }
    void update() override {
        if (!inFixedStep) Time::setTimeScale(0.0f);
    }
};

// A pause button as the game's HUD has one: a tap stops time.
void tapAPauseButton(engine::Runtime& r) {
    auto& canvasObject = engine::GameObject::create("Canvas");
    canvasObject.addComponent<engine::RectTransform>();
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    auto& rect = engine::RectTransform::create("PauseButton", &canvas.transform());
    rect.setSizeDelta({200, 200});
    rect.gameObject().addComponent<engine::Image>();
    rect.gameObject().addComponent<engine::Button>().onClick.add([] { Time::setTimeScale(0.0f); });
    // No step follows, so the commit that the test looks for has to happen within this call.
    engine::UiDriver(r).tap(rect);
    // Without this check a tap that missed the button would look like a missing commit.
    EXPECT_EQ(r.time().timeScale(), 0.0f) << "the tap did not reach the button";
}

struct ForcedCommit {
    const char* name;
    // The event under test; it must leave the pending write committed by the time it returns.
    std::function<void(engine::Runtime&)> act;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const ForcedCommit& c, std::ostream* os) { *os << c.name; }

class ForcedCommitTest : public PrefCommitTest, public ::testing::WithParamInterface<ForcedCommit> {};

TEST_P(ForcedCommitTest, CommitsAtOnceInsideTheInterval) {
    runtime->prefs().setInt("Coin", 1);
    frame();  // the first commit: the interval starts now
    runtime->prefs().setInt("Coin", 2);
    runtime->step(kFrame);  // no wall time passed: not due
    ASSERT_EQ(stored("Coin"), 1);
    // The rows that call step do so without moving the clock, so the interval cannot run out and
    // only a forced commit can store the 2.
    GetParam().act(*runtime);
    EXPECT_EQ(stored("Coin"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ForcedCommitTest,
    ::testing::Values(
        ForcedCommit{"SceneSwitchOutsideAFrame", [](engine::Runtime& r) { r.loadSceneNow(1); }},
        ForcedCommit{"SceneSwitchAtAFramesEnd",
                     [](engine::Runtime& r) {
                         r.scenes().loadScene(1);
                         r.step(kFrame);
                     }},
        // The game pauses by stopping time; the frame that stops it commits.
        ForcedCommit{"Pause",
                     [](engine::Runtime& r) {
                         r.time().setTimeScale(0.0f);
                         r.step(kFrame);
                     }},
        ForcedCommit{"PauseInAnUpdate",
                     [](engine::Runtime& r) {
                         engine::GameObject::create("Menu").addComponent<Pauser>();
                         r.step(kFrame);
                     }},
        ForcedCommit{"PauseInAFixedStep",
                     [](engine::Runtime& r) {
                         engine::GameObject::create("Menu").addComponent<Pauser>().inFixedStep = true;
                         // 0.05 s is three ordinary frames in one. A single short frame might not
                         // reach a fixed step, and then fixedUpdate would never stop time.
                         r.step(0.05f);  // owes fixed steps
                     }},
        ForcedCommit{"PauseFromAButtonTap", tapAPauseButton},
        ForcedCommit{"QuitRequest",
                     [](engine::Runtime& r) {
                         r.requestQuit();
                         r.step(kFrame);
                     }},
        ForcedCommit{"Close", [](engine::Runtime& r) { EXPECT_TRUE(r.close()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefCommitTest, AFramePausedAlreadyDoesNotForceACommit) {
    runtime->time().setTimeScale(0.0f);
    runtime->prefs().setInt("Coin", 1);
    frame();  // the pause begins (and the first write would go anyway)
    runtime->prefs().setInt("Coin", 2);
    // Time was already stopped before this frame and the wall clock has not moved, so neither the
    // start of a pause nor the interval calls for a commit.
    runtime->step(kFrame);
    EXPECT_EQ(stored("Coin"), 1);
}

// Another program holds the write lock, so commits fail until it lets go.
class FinalCommitTest : public PrefCommitTest {
protected:
    // The competing connection; null while no lock is held.
    sqlite3* other = nullptr;

    void holdWriteLock() {
        ASSERT_EQ(sqlite3_open((dir.path / "prefs.db").c_str(), &other), SQLITE_OK);
        // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write and
        // block nobody until then.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void releaseWriteLock() {
        // Makes a second call harmless: a test may release the lock itself, and TearDown calls
        // this again.
        if (!other) return;
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    }
    // Runs before the fixture's members are destroyed, so the lock is gone when the runtime shuts
    // down and the directory is removed.
    void TearDown() override { releaseWriteLock(); }
};

TEST_F(FinalCommitTest, AFailingCommitIsRetriedUntilItGoesThrough) {
    runtime->prefs().setInt("Coin", 1);
    frame();
    holdWriteLock();
    runtime->prefs().setInt("Coin", 2);
    clock.onSleep = [&] {
        // The lock goes during the third sleep, so the attempt after it succeeds and close sleeps
        // exactly three times.
        if (clock.sleeps == 3) releaseWriteLock();
    };
    EXPECT_TRUE(runtime->close());
    EXPECT_EQ(clock.sleeps, 3);
    EXPECT_EQ(stored("Coin"), 2);
    EXPECT_EQ(runtime->log().count(LogLevel::Error, "are lost"), 0u);
}

TEST_F(FinalCommitTest, ACommitThatKeepsFailingIsReportedAfterABoundedTime) {
    runtime->prefs().setInt("Coin", 1);
    frame();
    holdWriteLock();
    runtime->prefs().setInt("Coin", 2);
    runtime->prefs().setInt("Xp", 5);
    // From here only sleepFor moves the clock, so the difference after close is the total time
    // spent waiting between attempts.
    const double start = clock.t;
    EXPECT_FALSE(runtime->close());
    EXPECT_GE(clock.t - start, engine::PrefCommitSettings{}.finalRetrySeconds);
    // The 0.1 s of slack leaves room for a last wait that runs a little past the limit.
    EXPECT_LE(clock.t - start, engine::PrefCommitSettings{}.finalRetrySeconds + 0.1);
    // Two keys are waiting, Coin and Xp, so the message must count two changes.
    EXPECT_EQ(runtime->log().count(LogLevel::Error, "2 changes could not be saved to " + (dir.path / "prefs.db").string()),
              1u);
    releaseWriteLock();
    // The failed commit leaves the earlier value in place.
    EXPECT_EQ(stored("Coin"), 1);
}

TEST_F(FinalCommitTest, OneChangeThatCannotBeSavedIsOneChange) {
    runtime->prefs().setInt("Coin", 1);
    frame();
    holdWriteLock();
    runtime->prefs().setInt("Coin", 2);
    EXPECT_FALSE(runtime->close());
    // Expected once, although close keeps trying: repeated failures must not repeat the line. The
    // second message is the final report, and both use the singular.
    EXPECT_EQ(runtime->log().count(LogLevel::Error, "could not save 1 change to "), 1u);
    EXPECT_EQ(runtime->log().count(LogLevel::Error, "1 change could not be saved to "), 1u);
}

// A process killed at any frame keeps all but the last half second, and the store opens cleanly.
class KilledProcessTest : public ::testing::TestWithParam<int> {};

TEST_P(KilledProcessTest, LosesAtMostHalfASecondOfWrites) {
    const int killAfter = GetParam();
    TempDir dir;
    // The directory is made before the fork so both processes know its path. The child builds its
    // own runtime, so no open database connection is carried across the fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        FakeClock clock;
        engine::Runtime runtime(engine::RuntimeOptions{.dataDirectory = dir.path, .wallClock = &clock});
        for (int i = 1; i <= killAfter; ++i) {
            runtime.prefs().setInt("Frame", i);
            runtime.prefs().setInt("FrameTwice", 2 * i);  // committed together with Frame or not at all
            clock.t += kFrame;
            runtime.step(kFrame);
        }
        // The kill also skips the child's copy of dir, whose destructor would delete the files the
        // parent is about to read.
        raise(SIGKILL);  // no destructor, no final commit
        // Reached only if raise fails. The child then ends without a signal, and the parent's
        // check on the status fails the test.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Shows that the child reached its own kill and did not stop early, for example on an
    // exception.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    Log log;
    auto store = engine::PrefStore::openFile(dir.path / "prefs.db", log);
    const int frame = store->getInt("Frame", 0);
    // For 95 frames, commits in frames 1, 31, 61 and 91 would leave 91, well above the limit of
    // 65. For 1 or 2 the limit is negative, so even an empty store would pass.
    EXPECT_GE(frame, killAfter - 30);  // 30 frames: half a second at 60 per second
    EXPECT_LE(frame, killAfter);
    // Both keys are written in each frame, so a mismatch would mean that only part of a commit
    // survived.
    EXPECT_EQ(store->getInt("FrameTwice", 0), 2 * frame);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledProcessTest, ::testing::Values(1, 2, 30, 31, 59, 95),
                         [](const auto& info) { return "AfterFrame" + std::to_string(info.param); });

// The in-process kill a test player uses in place of a signal: what a killed process leaves.
// A car saves in its teardown, as the game's cars do on the way out.
class SavesOnTheWayOut : public engine::Behaviour {
public:
    void onDisable() override {
        engine::Runtime::current().prefs().setInt("Teardown", 1);
        engine::Runtime::current().files().write(engine::Runtime::current().dataDirectory() / "teardown.save", "late");
    }
};

TEST_F(PrefCommitTest, AKillKeepsWhatWasCommittedAndHandedOverButNothingAfter) {
    engine::GameObject::create("Car").addComponent<SavesOnTheWayOut>();
    runtime->prefs().setInt("Committed", 1);
    runtime->files().write(dir.path / "early.save", "early");
    frame();
    runtime->prefs().setInt("Pending", 1);
    runtime->step(kFrame);  // no wall time passed: not due
    runtime->kill();
    runtime.reset();

    EXPECT_EQ(stored("Committed"), 1);
    EXPECT_EQ(stored("Pending"), -1);
    EXPECT_EQ(stored("Teardown"), -1);
    EXPECT_TRUE(fs::exists(dir.path / "early.save"));
    EXPECT_FALSE(fs::exists(dir.path / "teardown.save"));
}

// Lines written while the runtime opens its store reach the program's sink.
struct BadStore {
    const char* name;
    // Puts something unusable at the store's path before the runtime starts.
    std::function<void(const fs::path& file)> make;
    // A part of the one message expected for it.
    const char* says;
};

void PrintTo(const BadStore& c, std::ostream* os) { *os << c.name; }

class StartUpLogTest : public ::testing::TestWithParam<BadStore> {};

TEST_P(StartUpLogTest, ReachesTheSinkGivenInTheOptions) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.db";
    GetParam().make(file);
    std::vector<std::string> printed;
    // The sink is handed over in the options because the line is written during construction, too
    // early for a sink set afterwards. The vector is declared first so that it outlives the
    // runtime that writes to it.
    engine::Runtime runtime(engine::RuntimeOptions{
        .dataDirectory = dir.path,
        .logSink = [&](const engine::LogLine& line) { printed.push_back(line.text); },
    });
    // Must stop the test on failure, since the next check reads the first element.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find(GetParam().says), std::string::npos) << printed[0];
    EXPECT_EQ(runtime.log().lines().size(), 1u);
}

// Each row leaves something other than a usable database at the path. The damaged one is 4096
// letters x, which lack the header that SQLite expects, and its message names the file ending in
// .corrupt.
INSTANTIATE_TEST_SUITE_P(
    Stores, StartUpLogTest,
    ::testing::Values(BadStore{"Directory", [](const fs::path& f) { fs::create_directory(f); }, "it is a directory"},
                      BadStore{"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "it is a FIFO"},
                      BadStore{"DanglingLink",
                               [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone" / "prefs.db", f); },
                               "whose directory is missing"},
                      BadStore{"Damaged", [](const fs::path& f) { std::ofstream(f) << std::string(4096, 'x'); },
                               "prefs.db.corrupt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefCommitOptionsTest, ADirectoryThatCannotBeWrittenKeepsPreferencesInMemory) {
    TempDir dir;
    // The directory itself is writable here; the option alone turns storage off. The write must
    // still be readable from memory, with no file created and nothing logged.
    engine::Runtime runtime(engine::RuntimeOptions{.dataDirectory = dir.path, .storePreferences = false});
    runtime.prefs().setInt("Coin", 3);
    runtime.step(kFrame);
    EXPECT_FALSE(runtime.prefs().persistent());
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 3);
    EXPECT_TRUE(fs::is_empty(dir.path));
    EXPECT_TRUE(runtime.log().lines().empty());
}

}  // namespace
