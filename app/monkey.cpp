/*
 * Plays random gestures against the game, seed after seed, and stops at the first broken rule. For
 * each seed, monkeyCommand picks a data directory and playSeed loops: choose a gesture, log it,
 * execute it, then ask the rules whether something broke. The log is a play script that repeats
 * the run. A copy of it is kept in a global crash report, entered before each command runs, so
 * that the signal handler can still print it when a command crashes or hangs. CrashGuard installs
 * that handler for the length of the whole run.
 */
#include "app/monkey.h"

#include "app/play_program.h"
#include "app/play_session.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr unsigned kHangSeconds = 60;  // wall seconds one command may take before it counts as hung
constexpr std::uint64_t kMaxSeeds = 100000;
constexpr const char* kStoredRule = "what is stored reads back as the same game after a quit or a kill";

// What a crash or a hang prints, kept up to date outside the handler so the handler only
// writes bytes out (write(2) is all it may call).
struct CrashReport {
    // 1 << 20 is 1048576 bytes, reserved up front because a signal handler must not allocate.
    static constexpr std::size_t kSize = 1 << 20;
    char head[4096] = {};   // the seed and the command line that replays it
    std::size_t headLength = 0;
    char log[kSize] = {};   // the gesture log so far
    // Written by the running program and read by a handler that can interrupt it at any point,
    // hence volatile.
    volatile std::size_t logLength = 0;
    volatile bool truncated = false;
    char logFile[4096] = {};  // where --log writes the script; empty without one
};
// Global because a signal handler receives only the signal number and has no other way to reach
// the data.
CrashReport crashReport;

void writeAll(const char* text, std::size_t length, int fd = STDOUT_FILENO) {
    while (length > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
        // error drops the rest, as there is nowhere left to report it.
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0) return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}
void writeText(const char* text) { writeAll(text, std::strlen(text)); }

extern "C" void onFatalSignal(int signal) {
    const char* name = signal == SIGSEGV ? "SIGSEGV"
                       : signal == SIGABRT ? "SIGABRT"
                       : signal == SIGFPE  ? "SIGFPE"
                       : signal == SIGBUS  ? "SIGBUS"
                                           : "SIGALRM";
    // The 60 in this text is typed out, since nothing is formatted in the handler. It has to be
    // changed together with kHangSeconds.
    writeText(signal == SIGALRM ? "\nmonkey: broken rule: the program never hangs (a command ran past 60 s of wall time)\n"
                                : "\nmonkey: broken rule: the program never crashes (");
    if (signal != SIGALRM) {
        writeText(name);
        writeText(")\n");
    }
    writeAll(crashReport.head, crashReport.headLength);
    writeText("--- the gesture log as a play script (the last command is the one that did not return):\n");
    writeAll(crashReport.log, crashReport.logLength);
    if (crashReport.truncated) writeText("# (the log is longer than the crash report keeps)\n");
    writeText("--- end of the script\n");
    // The file comes after the printed report, so a path that cannot be opened costs nothing
    // already written. An empty name means no file is wanted.
    if (crashReport.logFile[0] != '\0') {
        const int fd = ::open(crashReport.logFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            writeAll(crashReport.log, crashReport.logLength, fd);
            ::close(fd);
        }
    }
    ::_exit(1);
}

class CrashGuard {
public:
    CrashGuard() {
        // A stack that overflowed has no room for the handler: it runs on a stack of its own.
        stack_.ss_sp = stackBytes_;
        stack_.ss_size = sizeof stackBytes_;
        stack_.ss_flags = 0;
        ::sigaltstack(&stack_, &previousStack_);
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESETHAND puts the default action back on entry, so a second fault of the same kind
        // inside the handler ends the process instead of looping. SA_ONSTACK is what makes the
        // handler use the stack set above.
        action.sa_flags = SA_RESETHAND | SA_ONSTACK;
        for (int i = 0; i < kSignals; ++i) ::sigaction(kWatched[i], &action, &previous_[i]);
    }
    // The alarm is cancelled first. Were it still pending once the earlier handlers are back, it
    // could end the process by the default action of SIGALRM.
    ~CrashGuard() {
        ::alarm(0);
        for (int i = 0; i < kSignals; ++i) ::sigaction(kWatched[i], &previous_[i], nullptr);
        ::sigaltstack(&previousStack_, nullptr);
    }

private:
    // Static, so all guards would share these bytes: keep to one guard at a time.
    alignas(16) static inline char stackBytes_[64 * 1024];
    stack_t stack_{}, previousStack_{};
    static constexpr int kSignals = 5;
    static constexpr int kWatched[kSignals] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGALRM};
    struct sigaction previous_[kSignals] {};
};

// Starts the report for a new seed. Setting the length to 0 is enough to drop the last seed's log,
// since readers go by the length and not by a terminating zero.
void setCrashHead(const std::string& head) {
    crashReport.headLength = std::min(head.size(), sizeof crashReport.head);
    std::memcpy(crashReport.head, head.data(), crashReport.headLength);
    crashReport.logLength = 0;
    crashReport.truncated = false;
}

void appendCrashLog(const std::string& text) {
    const std::size_t at = crashReport.logLength;
    // Text that does not fit is left out whole, so the kept script does not break off inside a
    // command. Text that fills the buffer exactly still fits.
    if (at + text.size() > CrashReport::kSize) {
        crashReport.truncated = true;
        return;
    }
    std::memcpy(crashReport.log + at, text.data(), text.size());
    crashReport.logLength = at + text.size();  // only after the bytes are there
}

// A seed's own data directory, removed when the seed is done.
class FreshDirectory {
public:
    FreshDirectory() {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec || base.empty()) base = "/tmp";
        std::string pattern = (base / "offroad-monkey-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the writable string. If it fails, path_
        // stays empty, which the caller tests for and the destructor respects.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~FreshDirectory() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, perhaps while the other still uses it.
    FreshDirectory(const FreshDirectory&) = delete;
    FreshDirectory& operator=(const FreshDirectory&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Totals {
    std::uint64_t seeds = 0;
    std::int64_t frames = 0;
    std::int64_t gestures = 0;
    std::int64_t scenes = 0;
    std::int64_t missions = 0;
};

std::string replayLine(const MonkeyOptions& o) {
    std::string line = "offroad play";
    if (o.mode) line += o.mode == ModeSelection::GameModes::StoryMode ? " --mode story" : " --mode openworld";
    // The option counts missions from 0 and the command line from 1: a stored 2 is written as
    // --mission 3.
    if (o.mission) line += " --mission " + std::to_string(*o.mission + 1);
    line += " --clock " + std::to_string(o.clock) + " --frame-clock --rules --data-dir \"$(mktemp -d)\" --script ";
    line += o.log ? o.log->string() : std::string("FILE");
    return line;
}

struct SeedResult {
    std::optional<BrokenRule> broken;
    std::string log;  // the play script
};

SeedResult playSeed(const MonkeyOptions& o, std::uint64_t seed, const fs::path& dataDir, Totals& totals) {
    SeedResult result;
    result.log = "# offroad monkey --seed " + std::to_string(seed) + " played this; replay it on a fresh data directory:\n# " +
                 replayLine(o) + "\n";
    setCrashHead("seed: " + std::to_string(seed) + "\n");
    // The heading goes into the crash log as well, so a script printed by the handler also carries
    // its replay line.
    appendCrashLog(result.log);

    MonkeyRandom random(seed);
    // Handed to pickGesture by reference and kept from one gesture to the next. The GameRecord
    // named held inside the loop hides it, so the call has to stay above that declaration.
    std::vector<std::string> held;
    std::unique_ptr<RuleBook> rules;
    std::optional<BrokenRule> earlier;  // broken in a runtime that has since ended
    // What the files held as the program started again, before the game read them: the game it
    // starts must be that one.
    std::optional<GameRecord> stored;
    // Seconds become frames at 60 a second, and adding 0.5 rounds to the nearest: 1.01 s is 60.6
    // frames and gives 61.
    const auto limit = static_cast<std::int64_t>(o.seconds * 60.0 + 0.5);
    std::int64_t frames = 0;
    std::int64_t launchBase = 0;  // the seed's frames before the program last started

    // What the commands print is read for their "!" lines, not shown.
    std::ostringstream printed;
    // Declared after the locals that its callbacks capture by reference, so it is destroyed before
    // them. Keep that order.
    PlayProgram program(PlayStart{.dataDir = dataDir,
                                  .out = &printed,
                                  .quiet = o.quiet,
                                  .clock = o.clock,
                                  .gameTimeCommits = true,
                                  .mode = o.mode,
                                  .mission = o.mission});
    program.onLaunch = [&](engine::Runtime& runtime) {
        // A new start replaces the rule book, so a rule broken in the old one is saved first. It
        // has to happen before launchBase moves: frame 50 of a runtime that started at 300 is
        // reported as 350.
        if (rules && rules->broken() && !earlier) {
            earlier = rules->broken();
            earlier->frame += launchBase;
        }
        launchBase = frames;
        rules = o.ruleBook ? std::make_unique<RuleBook>(runtime) : nullptr;
        // Taken only on a restart; launches() is still 0 during the first start, when there is no
        // earlier game to compare with.
        if (o.ruleBook && program.launches() > 0) stored = readGameRecord(runtime);
        ++totals.scenes;  // the scene it starts in
        runtime.frameObserver = [&rules, &frames, &totals](double, bool switched) {
            ++frames;
            if (switched) ++totals.scenes;
            if (rules) rules->afterFrame();
        };
    };
    program.onLog = [&rules](const engine::LogLine& line) {
        if (rules) rules->onLog(line);
    };
    auto broken = [&]() -> std::optional<BrokenRule> {
        if (earlier) return earlier;
        if (rules && rules->broken()) {
            // A copy, so that asking again does not add launchBase to the rule book's own record a
            // second time.
            BrokenRule now = *rules->broken();
            now.frame += launchBase;  // the seed's frame, over every start of the program
            return now;
        }
        return std::nullopt;
    };
    if (!program.launch()) {
        result.broken = BrokenRule{"the program starts", "the data directory " + dataDir.string() + " is in use", 0};
        return result;
    }
    bool resultShown = false;
    // The limit is looked at between commands, so the last one may run past it.
    while (frames < limit && !result.broken) {
        std::string line = pickGesture(random, program.play(), program.runtime(), held);
        const bool relaunch = line.starts_with("relaunch");
        // Logged before it runs: if the command does not return, it is the last line the handler
        // prints.
        appendCrashLog(line + "\n");
        // A quit stores what the game holds: coins, xp and progress come back as they were. (The
        // cars' files are written as the scene ends, so they are read only once stored.)
        std::optional<GameRecord> held;
        // Only the plain relaunch is compared with the running game. Other lines that begin with
        // the word set the flag above but are checked just against what the files held.
        if (line == "relaunch" && o.ruleBook) {
            held = readGameRecord(program.runtime());
            held->bought.clear();
        }

        printed.str({});
        const auto began = std::chrono::steady_clock::now();
        ::alarm(kHangSeconds);
        const bool going = program.execute(line);
        ::alarm(0);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ++totals.gestures;
        std::string entry = line + "\n";
        bool refused = false;
        std::istringstream lines(printed.str());
        for (std::string out; std::getline(lines, out);) {
            // Refusals are put in the log as "# " lines, so the log can still be played as a
            // script.
            if (!out.starts_with("!")) continue;
            refused = true;
            entry += "# " + out + "\n";
        }
        result.log += entry;
        // The command itself is already in the crash log, so only the notes are added. For "tap A"
        // the first 6 bytes, line break included, are skipped.
        if (entry.size() > line.size() + 1) appendCrashLog(entry.substr(line.size() + 1));

        if (rules) rules->afterCommand(line, refused, wall);
        result.broken = broken();
        if (!result.broken && o.extraRule) result.broken = o.extraRule(program.runtime());
        // Compares what the files held at the restart with the game that came up from them. The
        // check of held below goes further back, to the game before the quit.
        if (!result.broken && relaunch && going && stored) {
            const GameRecord after = readGameRecord(program.runtime());
            if (after != *stored) result.broken = BrokenRule{kStoredRule, after.differenceFrom(*stored), frames};
        }
        if (!result.broken && held && going) {
            GameRecord after = readGameRecord(program.runtime());
            after.bought.clear();
            if (after != *held) result.broken = BrokenRule{kStoredRule, after.differenceFrom(*held), frames};
        }
        // Dropped after each command, so that a record from one restart is not compared after a
        // later one.
        stored.reset();
        if (result.broken) break;
        const bool shown = going && program.play().findOnScreen("ResultTitle");
        // Counts the moment the title appears, not each gesture made while it stays up: shown,
        // shown, gone, shown makes 2.
        if (shown && !resultShown) ++totals.missions;
        resultShown = shown;
        if (!going) break;  // the game quit itself (its own exit button)
    }
    program.close();
    // Asked once more because the loop's last check came before the program was closed.
    if (!result.broken) result.broken = broken();
    totals.frames += frames;
    return result;
}

void report(std::ostream& out, std::uint64_t seed, const BrokenRule& broken, const std::string& log) {
    out << "monkey: broken rule: " << broken.rule << "\n"
        << "seed: " << seed << "\n"
        << "frame: " << broken.frame << "\n"
        << "detail: " << broken.detail << "\n"
        << "--- the gesture log as a play script:\n"
        << log << "--- end of the script\n";
}

}  // namespace

std::optional<std::pair<std::uint64_t, std::uint64_t>> parseSeeds(const std::string& text) {
    auto number = [](std::string_view digits, std::uint64_t& value) {
        // At most 18 digits, which always fit in 64 bits, so the sum below cannot overflow. An
        // empty part is refused, and so "-5" and "5-" are too.
        if (digits.empty() || digits.size() > 18) return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return true;
    };
    const std::string_view all = text;
    const auto dash = all.find('-');
    std::uint64_t a = 0, b = 0;
    if (dash == std::string_view::npos) {
        if (!number(all, a)) return std::nullopt;
        return std::pair{a, a};
    }
    // The order test comes before the subtraction, which would wrap round for unsigned numbers.
    // "1-100000" is accepted with a difference of 99999, while "0-100000" is one seed too many.
    if (!number(all.substr(0, dash), a) || !number(all.substr(dash + 1), b) || b < a || b - a >= kMaxSeeds) return std::nullopt;
    return std::pair{a, b};
}

int monkeyCommand(const MonkeyOptions& o, std::ostream& out) {
    CrashGuard guard;
    const std::string logFile = o.log ? o.log->string() : std::string();
    // Strictly less, to leave room for the terminating zero. A longer path is not copied, and the
    // handler then writes no file.
    if (logFile.size() < sizeof crashReport.logFile) std::memcpy(crashReport.logFile, logFile.c_str(), logFile.size() + 1);
    Totals totals;
    const bool several = o.lastSeed != o.firstSeed;
    for (std::uint64_t seed = o.firstSeed;; ++seed) {
        // Declared inside the loop, so each seed's directory is removed at the end of its pass,
        // after playSeed has closed the program that used it.
        std::optional<FreshDirectory> fresh;
        fs::path dir;
        if (o.dataDir) {
            // With several seeds each gets a folder of its own, such as seed-7, so that none
            // starts from the profile another left.
            dir = several ? *o.dataDir / ("seed-" + std::to_string(seed)) : *o.dataDir;
        } else {
            fresh.emplace();
            if (fresh->path().empty()) {
                out << "monkey: cannot make a temporary data directory (" << std::strerror(errno) << "); give one with --data-dir\n";
                return 1;
            }
            dir = fresh->path();
        }
        SeedResult result = playSeed(o, seed, dir, totals);
        ++totals.seeds;
        // Written again for each seed, so it ends up holding the last one played. After a broken
        // rule that is the failing seed, as the run stops there.
        if (o.log) std::ofstream(*o.log, std::ios::binary) << result.log;
        if (result.broken) {
            report(out, seed, *result.broken, result.log);
            return 1;
        }
        // Tested after the seed is played, so the last seed is included and a range of one runs
        // once.
        if (seed == o.lastSeed) break;
    }
    out << "monkey: " << totals.seeds << " seeds, " << totals.frames << " frames, " << totals.gestures << " gestures, "
        << totals.scenes << " scenes loaded, " << totals.missions << " missions finished, every rule kept\n";
    return 0;
}

}  // namespace app
