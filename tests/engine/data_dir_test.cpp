/*
 * Checks where saved data goes and who may use that place: choosing the directory, creating it,
 * locking it and tying it to a Runtime. The choice falls from the command line through
 * XDG_DATA_HOME and HOME to a folder below the current directory. The file tests work in a new
 * temporary directory that is deleted afterwards. The lock tests expect one holder per directory,
 * with the lock freed when the holder lets go or is killed.
 */
#include "engine/prefs/data_dir.h"

#include "engine/core/application.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

// An unset commandLine means the option was not given, which differs from an empty path, though
// both end up at the next rung. In env, a missing name and an empty value are likewise separate
// cases.
struct Rung {
    const char* shows;
    std::optional<fs::path> commandLine;
    std::map<std::string, std::string> env;
    fs::path expected;  // relative: below the current directory
};

TEST(DataDirTest, ResolvesEachRungOfTheLadder) {
    const Rung rungs[] = {
        {"--data-dir beats the environment", fs::path("/tmp/d"), {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/tmp/d"},
        {"a relative --data-dir is kept as given", fs::path("saves"), {{"HOME", "/h"}}, "saves"},
        {"an empty --data-dir is no choice", fs::path(""), {{"XDG_DATA_HOME", "/x"}}, "/x/offroad"},
        {"XDG_DATA_HOME beats HOME", std::nullopt, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/offroad"},
        {"an empty XDG_DATA_HOME is unset", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/offroad"},
        {"a relative XDG_DATA_HOME is ignored", std::nullopt, {{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}},
         "/h/.local/share/offroad"},
        {"HOME alone", std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/offroad"},
        {"an empty HOME is unset", std::nullopt, {{"HOME", ""}}, "offroad-data"},
        {"nothing at all", std::nullopt, {}, "offroad-data"},
    };
    for (const Rung& r : rungs) {
        // Stands in for the process environment, so the outcome does not depend on the machine
        // running the test. A missing name gives nullopt, a name set to "" gives an empty string.
        const auto getenv = [&](const char* name) -> std::optional<std::string> {
            const auto it = r.env.find(name);
            return it == r.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        // A command-line path is expected exactly as given, even a relative "saves". The fallback
        // "offroad-data" comes back joined to the current directory.
        const fs::path expected =
            r.expected.is_absolute() || r.commandLine ? r.expected : fs::current_path() / r.expected;
        EXPECT_EQ(engine::resolveDataDirectory(r.commandLine, getenv), expected) << r.shows;
    }
}

class EnsureDirectoryTest : public ::testing::Test {
protected:
    fs::path dir;
    Log log;

    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place and creates the directory, so it needs a writable
        // string and the pattern holds the real name afterwards.
        std::string pattern = (fs::temp_directory_path() / "data_dir_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(EnsureDirectoryTest, CreatesMissingParentsAndAcceptsAnExistingDirectory) {
    const fs::path target = dir / "share" / "offroad";
    EXPECT_TRUE(engine::ensureDirectory(target, log));
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(engine::ensureDirectory(target, log));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EnsureDirectoryTest, AFileInTheWayFailsWithOneError) {
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // ensureDirectory looks at it.
    std::ofstream(dir / "offroad") << "not a directory";
    EXPECT_FALSE(engine::ensureDirectory(dir / "offroad", log));
    // A path that runs through a file cannot be created either.
    EXPECT_FALSE(engine::ensureDirectory(dir / "offroad" / "below", log));
    EXPECT_EQ(log.count(LogLevel::Error, "offroad"), 2u);  // one per call
    EXPECT_TRUE(fs::is_regular_file(dir / "offroad"));
}

using Lock = engine::DataDirectoryLock;

TEST_F(EnsureDirectoryTest, OneLockPerDirectoryUntilItsHolderLetsGo) {
    // Held in an optional so that reset() can release it halfway through the test.
    std::optional<Lock> first(Lock::acquire(dir));
    ASSERT_EQ(first->status(), Lock::Status::Held) << first->reason();
    // The same process is refused too, so two locks in one program exclude each other just as two
    // programs do.
    Lock second = Lock::acquire(dir);
    EXPECT_EQ(second.status(), Lock::Status::Busy);
    EXPECT_NE(second.reason().find(Lock::kFileName), std::string::npos);
    // Locking does not create the directory; a missing one counts as Unwritable, not Busy.
    EXPECT_EQ(Lock::acquire(dir / "share").status(), Lock::Status::Unwritable);  // missing
    first.reset();
    EXPECT_EQ(Lock::acquire(dir).status(), Lock::Status::Held);
}

TEST_F(EnsureDirectoryTest, AKilledHolderLeavesNoStaleLock) {
    // The child sends one byte through this pipe after trying the lock, so the parent does not
    // test it too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Lock lock = Lock::acquire(dir);
        const char held = lock.status() == Lock::Status::Held ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        pause();  // until killed
        // Leaves without returning into the test framework, whose teardown in the child would
        // delete the directory the parent still uses.
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes read() return 0 instead of
    // blocking forever.
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(Lock::acquire(dir).status(), Lock::Status::Busy);
    // SIGKILL gives the child no chance to run a destructor, so the lock must go with the process.
    // Waiting for the child first makes sure it has ended before the lock is tried again.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(Lock::acquire(dir).status(), Lock::Status::Held);
}

TEST_F(EnsureDirectoryTest, ADirectoryThatCannotBeWrittenCannotBeLocked) {
    // Root writes through permission bits, so it gets a directory no one may add files to.
    fs::path readOnly = dir / "ro";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // access() returning 0 means the permission bits did not stop this user, as with root. The
    // next check tries a real mkdir, because access() can say yes where creation still fails.
    if (::access(readOnly.c_str(), W_OK) == 0) readOnly = "/sys";
    if (::access(readOnly.c_str(), W_OK) == 0 && ::mkdir((readOnly / "offroad-probe").c_str(), 0700) == 0) {
        ::rmdir((readOnly / "offroad-probe").c_str());
        GTEST_SKIP() << "no directory here refuses new files";
    }
    const Lock lock = Lock::acquire(readOnly);
    EXPECT_EQ(lock.status(), Lock::Status::Unwritable);
    EXPECT_FALSE(lock.reason().empty());
    // Named through dir because readOnly may point at /sys by now.
    fs::permissions(dir / "ro", fs::perms::owner_all);
}

}  // namespace

namespace {

// A runtime given no data directory (every test's) keeps its files where nothing else does, and
// takes them away with it: no test writes into the directory it runs in, nor into another's.
TEST(DataDirTest, ARuntimeWithoutADataDirectoryKeepsItsFilesInAScratchDirectoryOfItsOwn) {
    const fs::path before = engine::Application::persistentDataPath();
    fs::path outerPath, innerPath;
    {
        // The nested scopes make the runtimes end in reverse order, so each path can be checked
        // right after its runtime is gone. The current path behaves like a stack: inner, then
        // outer, then whatever was set before.
        engine::Runtime outer;
        outerPath = engine::Application::persistentDataPath();
        ASSERT_TRUE(fs::is_directory(outerPath));
        EXPECT_NE(outerPath, fs::current_path());
        {
            engine::Runtime inner;
            innerPath = engine::Application::persistentDataPath();
            EXPECT_NE(innerPath, outerPath);
            // Leaves a file behind so that removal has to cope with a directory that is not empty.
            std::ofstream(innerPath / "Jeep(Clone)Custom.save") << "{}";
        }
        EXPECT_FALSE(fs::exists(innerPath)) << "removed with its runtime, files and all";
        EXPECT_EQ(engine::Application::persistentDataPath(), outerPath) << "the outer runtime's place is given back";
    }
    EXPECT_FALSE(fs::exists(outerPath));
    EXPECT_EQ(engine::Application::persistentDataPath(), before);
}

TEST(DataDirTest, ARuntimeWithADataDirectoryKeepsItsFilesThere) {
    // The process id in the name keeps test runs going on at the same time apart.
    const fs::path dir = fs::temp_directory_path() / ("offroad-data-dir-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        engine::RuntimeOptions options;
        options.dataDirectory = dir;
        engine::Runtime runtime(options);
        EXPECT_EQ(engine::Application::persistentDataPath(), dir);
    }
    EXPECT_TRUE(fs::is_directory(dir)) << "a player's directory is never removed";
    // The runtime leaves a directory it was given in place, so the test has to remove it.
    fs::remove_all(dir);
}

}  // namespace
