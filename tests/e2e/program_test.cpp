// The program's command line and its storage as a newcomer and a hostile tester meet them:
// options refused rather than ignored, storage problems shown on stderr, one program per data
// directory, preferences that cannot be stored reported, output that cannot be written failing.
#include "tests/e2e/program_fixture.h"

#include "engine/prefs/data_dir.h"
#include "engine/prefs/pref_store.h"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;
namespace fs = std::filesystem;

// Counts newline characters, so a last line with no newline after it is left out: "a\nb" gives 1.
// BadDataDirTest relies on this to demand exactly one complete line on stderr.
std::size_t countLines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

struct CommandLine {
    const char* name;
    // The words reach the program through a shell, so a row can use shell syntax: '' passes an
    // empty argument, `< /` makes a directory standard input and `<&-` closes it.
    const char* args;  // "DIR" stands for the test's data directory
    int exitCode;
    // A fragment looked for anywhere in stderr, so the wording around it may change without
    // breaking the row.
    const char* says;  // on stderr
    // Rows that leave this out expect the usage. A false only skips that check; it does not demand
    // that the usage is absent.
    bool showsUsage = true;  // a refusal of the command line ends with the usage
};

// GoogleTest finds this by argument-dependent lookup and names the row in its failure reports,
// rather than dumping the struct's bytes. It has to stay in the same namespace as the struct.
void PrintTo(const CommandLine& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public PlayScript, public ::testing::WithParamInterface<CommandLine> {};

TEST_P(CommandLineTest, IsTakenOrRefusedWithTheReason) {
    const CommandLine& c = GetParam();
    std::string args = c.args;
    // Only the first DIR in a row is replaced. The text after it stays, so DIR.save becomes a file
    // beside the data directory, not one inside it. PlayScript has not created data() at this
    // point.
    if (auto at = args.find("DIR"); at != std::string::npos) args.replace(at, 3, data().string());
    // The local variable hides the fixture's method of the same name from its own declarator on,
    // so the call needs `this->`.
    ProgramRun run = this->run(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    if (c.showsUsage) {
        // The newline in front requires the usage to start a line of its own after the reason, so
        // a "usage:" on the very first line of stderr would not count.
        EXPECT_NE(run.errors.find("\nusage: offroad "), std::string::npos) << run.errors;
    }
}

// The row names become the test names, so each must be unique and hold only letters, digits and
// underscores. The clock rows step just outside the accepted range at both ends: -1 lies one below
// 0, and 253402300800 one above the 253402300799 that the message gives.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLine{"OptionOfAnotherCommand", "save-dump x.save --mode story", 2, "--mode does not apply to save-dump"},
        CommandLine{"RunTakesNoWords", "run extra", 2, "usage: offroad run"},
        CommandLine{"SaveDumpTakesOneFile", "save-dump a b", 2, "usage: offroad save-dump FILE"},
        CommandLine{"DemoHasNoLength", "demo --seconds 3", 2, "--seconds does not apply to demo"},
        CommandLine{"EmptyDataDir", "run --data-dir ''", 2, "--data-dir needs a path"},
        CommandLine{"EmptyDataDirAfterEquals", "run --data-dir=", 2, "--data-dir needs a path"},
        CommandLine{"FlagWithAValue", "run --quiet=yes", 2, "--quiet takes no value"},
        CommandLine{"OptionTwice", "run --seconds 1 --seconds 2", 2, "--seconds is given twice"},
        CommandLine{"MissionInTheOpenWorld", "play --mode openworld --mission 2", 2, "the open world has none"},
        CommandLine{"MissionOutOfRange", "play --mission 7", 2, "--mission takes a story mission from 1 to 4"},
        CommandLine{"UnknownMode", "play --mode space", 2, "--mode is story or openworld"},
        CommandLine{"UnknownOption", "run --fast", 2, "unknown option --fast"},
        CommandLine{"UnknownCommand", "fly", 2, "unknown command 'fly'"},
        CommandLine{"NoCommand", "--quiet", 2, "", false},
        CommandLine{"BadValue", "run --seconds soon", 2, "--seconds takes a number"},
        CommandLine{"ClockNotANumber", "play --clock soon", 2, "--clock takes Unix seconds from 0 to 253402300799"},
        CommandLine{"ClockNegative", "run --clock -1", 2, "--clock takes Unix seconds"},
        CommandLine{"ClockFraction", "demo --clock=1.5", 2, "--clock takes Unix seconds"},
        CommandLine{"ClockSigned", "play --clock +5", 2, "--clock takes Unix seconds"},
        CommandLine{"ClockPastTheYear9999", "play --clock 253402300800", 2, "--clock takes Unix seconds"},
        CommandLine{"ClockOverflowing", "play --clock 99999999999999999999999", 2, "--clock takes Unix seconds"},
        CommandLine{"ClockEmpty", "play --clock ''", 2, "--clock takes Unix seconds"},
        CommandLine{"ClockWithoutValue", "play --clock", 2, "--clock needs a value"},
        CommandLine{"ClockOfAnotherCommand", "save-dump x.save --clock 5", 2, "--clock does not apply to save-dump"},
        CommandLine{"EmptySaveFile", "save-dump ''", 2, "save-dump needs a FILE, not an empty word"},
        CommandLine{"EmptySaveFileToWrite", "save-write '' < /dev/null", 2, "save-write needs a FILE"},
        CommandLine{"SaveWriteFromADirectory", "save-write DIR.save < /", 2, "standard input, which is a directory", false},
        CommandLine{"SaveWriteFromNothing", "save-write DIR.save <&-", 2, "standard input, which is closed", false},
        CommandLine{"HelpOnAnUnknownCommand", "help fly", 2, "unknown command 'fly'"},
        CommandLine{"HelpWithWordsToSpare", "help run now", 2, "help takes at most the name of a command"},
        CommandLine{"MissingScript", "play --script /nonexistent/script.txt --data-dir DIR", 2,
                    "cannot read the script /nonexistent/script.txt (No such file or directory)", false},
        CommandLine{"ScriptIsADirectory", "play --script / --data-dir DIR", 2, "cannot read the script / (it is a directory)", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScript, EqualsFormsMeanWhatTheSpacedOnesDo) {
    ProgramRun run = this->run("run --seconds=0.5 --quiet --data-dir=" + data().string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // A run has 60 frames to the second, so 0.5 s must give 30. Any other count would mean the
    // value after the equals sign was not the one used.
    EXPECT_NE(run.output.find("ran 30 frames"), std::string::npos) << run.output;
    // The store in the named directory shows that --data-dir= took its path too.
    EXPECT_TRUE(fs::exists(data() / "prefs.db"));
}

// Whatever goes wrong with the store at start-up is shown, and the session goes on.
struct BadDataDir {
    const char* name;
    // Gets a path that does not exist yet and sets up the broken state there before the program
    // starts. It may return another path, as the row with a file in the directory's place does,
    // and an empty one skips the test.
    std::function<fs::path(const fs::path& data)> make;  // returns the --data-dir to use
    const char* says;
};

void PrintTo(const BadDataDir& c, std::ostream* os) { *os << c.name; }

class BadDataDirTest : public PlayScript, public ::testing::WithParamInterface<BadDataDir> {};

TEST_P(BadDataDirTest, IsOneLineOnStderrAndTheSessionGoesOn) {
    const fs::path dataDir = GetParam().make(data());
    // unwritableDirectory returns an empty path where it finds nothing to test with. Without the
    // skip the command would end in a --data-dir that has no value.
    if (dataDir.empty()) GTEST_SKIP() << "no directory here refuses new files";
    ProgramRun run = this->run("run --seconds 1 --quiet --data-dir " + dataDir.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("ran 60 frames"), std::string::npos);
    EXPECT_NE(run.errors.find(GetParam().says), std::string::npos) << run.errors;
    // Exactly one line: a second warning about the same trouble fails the row just as silence
    // would.
    EXPECT_EQ(countLines(run.errors), 1u) << run.errors;
}

// Creates the data directory and lets `make` put something other than a healthy store where
// prefs.db belongs. It returns the directory, not the file, because that is what --data-dir takes.
fs::path withPrefs(const fs::path& data, const std::function<void(const fs::path&)>& make) {
    fs::create_directories(data);
    make(data / "prefs.db");
    return data;
}

// A directory no one may add files to, or nothing when there is none here. Root writes through
// permission bits, but not into /sys.
fs::path unwritableDirectory(const fs::path& d) {
    fs::create_directories(d);
    fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
    // Asks the system instead of trusting the mode just set, since for root the missing write bit
    // changes nothing. An ordinary user gets this directory back still read-only.
    if (::access(d.c_str(), W_OK) != 0) return d;
    fs::permissions(d, fs::perms::owner_all);
    // Here the failure is the wanted result: a refused mkdir shows that /sys takes no new entries.
    // If it succeeds, the probe is removed again and no directory is offered.
    if (::mkdir("/sys/offroad-probe", 0700) != 0) return "/sys";
    ::rmdir("/sys/offroad-probe");
    return {};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataDirTest,
    ::testing::Values(
        BadDataDir{"PrefsIsADirectory",
                   [](const fs::path& d) { return withPrefs(d, [](const fs::path& f) { fs::create_directory(f); }); },
                   "prefs.db (it is a directory)"},
        BadDataDir{"PrefsIsAFifo",
                   [](const fs::path& d) { return withPrefs(d, [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }); },
                   "prefs.db (it is a FIFO)"},
        BadDataDir{"PrefsIsADanglingLink",
                   [](const fs::path& d) {
                       // A relative link target is resolved from the directory the link is in, so
                       // this points to gone/prefs.db under the data directory, where nothing has
                       // created `gone`.
                       return withPrefs(d, [](const fs::path& f) { fs::create_symlink("gone/prefs.db", f); });
                   },
                   "whose directory is missing"},
        BadDataDir{"PrefsIsDamaged",
                   [](const fs::path& d) {
                       // 5000 bytes of 'x' do not begin with the header of an SQLite database, so
                       // the file is there and readable but is no store.
                       return withPrefs(d, [](const fs::path& f) { std::ofstream(f) << std::string(5000, 'x'); });
                   },
                   "moved it to"},
        BadDataDir{"PrefsLinksToANameWithControlBytes",
                   [](const fs::path& d) {
                       // The link's target holds an escape byte and a newline. Printed raw, the
                       // newline would split the message in two and break the one-line check, so
                       // the row expects both written out as \x1B and \x0A.
                       return withPrefs(d, [](const fs::path& f) { fs::create_symlink("gone\x1B[2J\n/prefs.db", f); });
                   },
                   "it links to gone\\x1B[2J\\x0A/prefs.db, whose directory is missing"},
        BadDataDir{"DataDirIsAFile",
                   [](const fs::path& d) {
                       // The file goes beside data(), in the test's own directory, which exists
                       // already. The path handed over as the data directory is therefore a
                       // regular file.
                       std::ofstream(d.parent_path() / "file") << "x";
                       return d.parent_path() / "file";
                   },
                   "cannot be created"},
        BadDataDir{"LockFileIsAPlantedLink",
                   [](const fs::path& d) {
                       fs::create_directories(d);
                       // The name comes from the lock class itself, so the link sits exactly where
                       // the program looks for its lock file. Its target, `elsewhere`, is never
                       // created by the test.
                       fs::create_symlink(d / "elsewhere", d / engine::DataDirectoryLock::kFileName);
                       return d;
                   },
                   "cannot be locked (instance.lock in it: it is a symbolic link); this session is kept in memory only"},
        BadDataDir{"DataDirCannotBeWritten", unwritableDirectory,
                   "cannot be written"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScript, ASecondProgramOnTheSameDataDirectoryExitsOne) {
    fs::create_directories(data());
    // The test process plays the first program. `held` has to stay in scope until the run below is
    // over, or there would be no one to collide with.
    auto held = engine::DataDirectoryLock::acquire(data());
    ASSERT_EQ(held.status(), engine::DataDirectoryLock::Status::Held);
    ProgramRun run = this->run("run --seconds 1 --data-dir " + data().string());
    EXPECT_EQ(run.exitCode, 1);
    // Compared whole, not searched: the refusal is this one line, and with the empty output below
    // it shows that nothing was printed to stdout before the program gave up.
    EXPECT_EQ(run.errors, "offroad: another offroad is using " + data().string() + "\n");
    EXPECT_TRUE(run.output.empty());
}

TEST_F(PlayScript, PreferencesThatCannotBeStoredAtTheEndAreReportedWithExitOne) {
    {
        // The inner block ends the store's life before the second connection opens the file, so
        // the test's own store is not in the way of the lock. `log` is declared first and so
        // outlives the store that was given it.
        engine::Log log;
        fs::create_directories(data());
        auto store = engine::PrefStore::openFile(data() / "prefs.db", log);
        store->setInt("Coin", 1);
    }
    // Another program holds the store's write lock for the whole run.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data() / "prefs.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. Other connections can then not write until the ROLLBACK, which comes only after the
    // program has exited.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // play() seeds a profile only when data() is missing. The block above has created it, so the
    // fixture does not try to write to the locked store itself.
    ProgramRun run = play("--mode openworld", "wait 1\nquit\n");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("could not be saved to " + (data() / "prefs.db").string()), std::string::npos)
        << run.errors;
}

TEST_F(PlayScript, DemoPlaysTheSameInAFreshDirectoryAndLeavesTheProfileAlone) {
    const fs::path home = dir / "home", tmp = dir / "tmp";
    fs::create_directories(home);
    fs::create_directories(tmp);
    // The variables stand before the command and so apply to it alone. They lead the home, data
    // and temporary directories into this test's directory, where anything left behind can be
    // seen.
    const std::string env = "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "share").string() +
                            " TMPDIR=" + tmp.string();
    ProgramRun first = run("demo --quiet", env);
    ProgramRun second = run("demo --quiet", env);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // Equal output over two runs means that nothing that differs between them, such as the time of
    // day or a temporary directory's name, may be printed.
    EXPECT_EQ(first.output, second.output);
    EXPECT_NE(first.output.find("=== 6. The open world: "), std::string::npos);
    // `share` is not created beforehand, so even an empty data directory made under it would fail
    // this check.
    EXPECT_TRUE(fs::is_empty(home)) << "the player's profile was touched";
    EXPECT_TRUE(fs::is_empty(tmp)) << "the demo's directory was left behind";
}

// `play` driven through pipes, as another program or a player at a terminal drives it.
class LivePlay {
public:
    // Connects the child's stdin and stdout to two pipes and leaves its stderr as the test's own.
    // If a pipe cannot be made, pid_ stays -1 and started() reports false.
    explicit LivePlay(const std::string& args) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        // `exec` makes the shell replace itself with the program, so pid_ is the program's own
        // process. Otherwise kill() could end just the shell and leave the program running.
        const std::string command = std::string("exec ") + OFFROAD_BINARY + " " + args;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(in[0]);
            ::close(in[1]);
            ::close(out[0]);
            ::close(out[1]);
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        // The parent keeps one end of each pipe and has closed the child's ends. With its own copy
        // of the output's write end still open, readUntil would never see the end of the output.
        toProgram_ = in[1];
        fromProgram_ = out[0];
    }
    ~LivePlay() {
        // Killed before the pipes close, so the program does not meet the end of its input and
        // leave in an orderly way first.
        kill();
        if (toProgram_ >= 0) ::close(toProgram_);
        if (fromProgram_ >= 0) ::close(fromProgram_);
    }
    // A copy would close the same descriptors and kill the same process a second time.
    LivePlay(const LivePlay&) = delete;
    LivePlay& operator=(const LivePlay&) = delete;

    // Says that the fork worked, not that the program could be executed: a failed exec shows only
    // as an output that ends early.
    bool started() const { return pid_ > 0; }
    bool send(const std::string& line) {
        const std::string text = line + "\n";
        // A partly written line counts as a failure, because the program would get a broken
        // command.
        return ::write(toProgram_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // Everything printed so far once `marker` has appeared, or after 10 s without it.
    std::string readUntil(const std::string& marker) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The search covers everything read since the start, so a marker that has already been
        // printed returns at once. A caller who waits for a second answer needs a different
        // marker.
        while (printed_.find(marker) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fromProgram_, POLLIN, 0};
            // Waits in slices of 100 ms, so the deadline is looked at again even when the program
            // prints nothing.
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fromProgram_, buffer, sizeof buffer);
            // The output has ended or cannot be read. What has arrived is still returned, so
            // callers must check for the marker themselves.
            if (n <= 0) break;
            printed_.append(buffer, static_cast<std::size_t>(n));
        }
        return printed_;
    }
    // SIGKILL cannot be caught, so the program gets no chance to save on its way out. Waiting for
    // it afterwards means it is gone, and its files are let go, when this returns.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // Makes a second call do nothing, as when the destructor follows a test that has already
        // killed the program.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int toProgram_ = -1, fromProgram_ = -1;
    std::string printed_;
};

// The stored keys as `prefs` prints them.
std::string printedPrefs(const fs::path& file) {
    engine::Log log;
    std::ostringstream out;
    for (const engine::PrefEntry& e : engine::PrefStore::openFile(file, log)->entries()) {
        // The indent, the " = " and the quotes around strings must match the `prefs` command to
        // the character, since the results are compared whole: a Coin of 1 gives "  Coin = 1".
        out << "  " << e.key << " = ";
        if (e.kind == engine::PrefEntry::Kind::Int) out << e.intValue;
        if (e.kind == engine::PrefEntry::Kind::Float) out << e.floatValue;
        if (e.kind == engine::PrefEntry::Kind::String) out << '"' << e.stringValue << '"';
        out << "\n";
    }
    return out.str();
}

// Between commands no frame runs. The answer to one command arrives before the next is asked
// for, and what the game wrote is committed while the program waits, so a kill there loses no
// more than half a second of it.
TEST_F(PlayScript, WhileWaitingForACommandTheAnswerIsOutAndPreferencesAreCommitted) {
    LivePlay play("play --mode openworld --quiet --data-dir " + data().string());
    ASSERT_TRUE(play.started());
    ASSERT_TRUE(play.send("wait 1"));
    ASSERT_TRUE(play.send("prefs"));
    // Deliberately no command: the complaint about it can only come after the answer to `prefs`,
    // so it marks where that answer ends.
    ASSERT_TRUE(play.send("end-of-answer"));
    const std::string printed = play.readUntil("! unknown command 'end-of-answer'");
    // The first pair of spaces is taken as the indent of the first stored key, and the complaint
    // ends the list. Another indented line printed before the answer would shift the start and
    // spoil the comparison.
    const auto from = printed.find("  "), to = printed.find("! unknown command");
    ASSERT_NE(to, std::string::npos) << "the answer never arrived: " << printed;
    ASSERT_NE(from, std::string::npos) << printed;
    const std::string inMemory = printed.substr(from, to - from);
    // Shows that the game itself has written something, so that the comparison below is not
    // between two empty lists.
    EXPECT_NE(inMemory.find("JeepCoveredDistance = "), std::string::npos) << inMemory;

    // More than twice the half second within which writes are to be committed, which leaves room
    // for a slow machine. No command is sent meanwhile, so the stored values should not move on.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    play.kill();
    EXPECT_EQ(printedPrefs(data() / "prefs.db"), inMemory);
}

TEST_F(PlayScript, RunsFromAWorkingDirectoryThatWasRemoved) {
    const fs::path gone = dir / "gone";
    fs::create_directories(gone);
    // The second argument goes in front of the program's path, so it can hold shell commands as
    // well as variables. The shell enters the directory, removes it and starts the program from
    // there; the closing && joins the two parts.
    ProgramRun run = this->run("run --seconds 0.1 --quiet --data-dir " + data().string(),
                               "cd " + gone.string() + " && rmdir " + gone.string() + " &&");
    EXPECT_EQ(run.exitCode, 0) << run.errors;  // it aborted
    EXPECT_NE(run.output.find("ran 6 frames"), std::string::npos) << run.output;
}

// A $TMPDIR that is not there does not put the demo's directory where it was started (there, a
// removed working directory, making it failed).
TEST_F(PlayScript, DemoWithAMissingTmpdirUsesTheSystemsTemporaryDirectory) {
    const fs::path gone = dir / "gone";
    fs::create_directories(gone);
    // TMPDIR stands after the last &&, directly before the program, so it is set for the program
    // and not for the cd and rmdir.
    ProgramRun run = this->run("demo --quiet", "cd " + gone.string() + " && rmdir " + gone.string() +
                                                   " && TMPDIR=" + (dir / "no-such-tmp").string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("=== 6. The open world: "), std::string::npos);
}

// A command whose output cannot be written fails, whatever it is.
class FullOutputTest : public PlayScript, public ::testing::WithParamInterface<const char*> {};

TEST_P(FullOutputTest, ExitsNonZero) {
    std::ofstream(dir / "a.save.json") << "{}";
    // Builds the save that the save-dump row reads, by way of the program's own save-write. It is
    // made for every row, though the others do not use it.
    ASSERT_EQ(run("save-write " + (dir / "a.save").string() + " < " + (dir / "a.save.json").string()).exitCode, 0);
    std::string args = GetParam();
    // DIR stands for the test's whole directory here, not for its data directory as in
    // CommandLineTest, and each occurrence is replaced.
    for (auto at = args.find("DIR"); at != std::string::npos; at = args.find("DIR")) args.replace(at, 3, dir.string());
    // On Linux, /dev/full opens normally and refuses every write with "no space left", so the
    // failure comes when output is written and not when it is opened.
    ProgramRun run = this->run(args + " > /dev/full");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("cannot write the output"), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Commands, FullOutputTest,
                         ::testing::Values("--help", "save-dump DIR/a.save", "run --seconds 0 --quiet --data-dir DIR/data",
                                           "play --quiet --data-dir DIR/data < /dev/null"),
                         [](const auto& info) {
                             // Takes the first word and drops its dashes, which test names may not
                             // contain: "save-dump DIR/a.save" becomes "savedump". "--help" has no
                             // space, so find gives npos and substr keeps it whole, leaving
                             // "help". Two rows for the same command would clash.
                             std::string name = std::string(info.param).substr(0, std::string(info.param).find(' '));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
