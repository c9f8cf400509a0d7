/*
 * Turns the command line into one of seven commands and an exit code. runProgram hands the words
 * to dispatch, which has parse check them against two constant tables and fill an Options value; a
 * command starts only once the whole line is accepted. Commands that play the game turn Options
 * into a PlayStart, and run, play and demo launch and close a PlayProgram from it. For these
 * three, 2 stands for a refused line or an unreadable script, 3 for a game that ended with errors
 * counted, and 1 for other failures, a failed close among them. Last, runProgram flushes the
 * output, and a failed flush turns success into failure.
 */
#include "app/program.h"

#include "app/command_input.h"
#include "app/demo_steps.h"
#include "app/monkey.h"
#include "app/play_program.h"
#include "app/play_session.h"
#include "app/program_clock.h"
#include "app/save_commands.h"
#include "app/snapshot_command.h"
#include "app/window_command.h"
#include "engine/core/runtime.h"
#include "engine/prefs/data_dir.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

namespace fs = std::filesystem;

// Goes to standard output when help is asked for or no command is given, and to standard error
// when a refusal has no known command to explain. It repeats what the tables below say, so a
// change there needs one here.
constexpr const char* kUsage =
    "usage: offroad COMMAND [options]\n"
    "  run [--seconds N]    play the start scene headless for N seconds of game time (default 5)\n"
    "  play [--mode story|openworld] [--mission 1-4] [--script FILE] [--rules]\n"
    "                       start in the menu (with --mode or --mission: in the gameplay scene)\n"
    "                       and read play commands (wait, screen, tap, press, release, hold, drag,\n"
    "                       touch, where, state, prefs, complete, walk-to-target, ride-to-target,\n"
    "                       drive-to-target, clock, snapshot, relaunch, quit) from the terminal or\n"
    "                       the script; snapshot FILE [W H] writes the screen as a PNG, off screen;\n"
    "                       --rules checks the monkey's rules every frame and stops at a broken one\n"
    "  window [--mode story|openworld] [--mission 1-4] [--script FILE] [--unpaced]\n"
    "                       play in a 1280x720 window in real time: a mouse click is a tap, a held\n"
    "                       drag a finger; closing the window quits; --script plays its commands\n"
    "                       (and click, mouse-drag, close: see app/window_command.h) as its input;\n"
    "                       --unpaced draws frame after frame without waiting for the clock\n"
    "  demo [--snapshots DIR [--snapshot-size WxH]]\n"
    "                       play the whole game in a fresh data directory and print what happened;\n"
    "                       --snapshots writes a picture at the end of each step (1920x1080)\n"
    "  monkey --seed N|A-B [--seconds S] [--mode story|openworld] [--mission 1-4] [--log FILE]\n"
    "         [--data-dir DIR] [--clock UNIX_SECONDS] [--quiet]\n"
    "                       a random player taps what is on screen for S game seconds (default\n"
    "                       60) per seed, checking the game's rules; at the first broken one it\n"
    "                       prints the rule and the play script that replays it, and exits 1\n"
    "  save-dump FILE       print a car save file as JSON\n"
    "  save-write FILE      write a car save file from JSON on stdin\n"
    "run, play, window and demo also take: --data-dir DIR  --quiet (no info lines)  --clock\n"
    "UNIX_SECONDS (the calendar the daily reward reads starts there and stands still but for\n"
    "`clock +SECONDS`); run, play and demo also: --realtime (60 frames per second of wall time; the\n"
    "window always plays so)  --frame-clock (wall time advances with the frames, 1/60 s each, so\n"
    "preferences are committed on the same frames every run: a `relaunch kill` loses the same\n"
    "changes; the monkey's replays use it). An option's value may follow it or an '=' (--mode=story).\n"
    "The window, snapshot and demo --snapshots draw texts in the font file OFFROAD_FONT names\n"
    "(DejaVu Sans when it is unset).\n";

// Each command with the options it takes; anything else given to it is refused, not ignored.
enum Command : unsigned { Run = 1, Play = 2, Demo = 4, SaveDump = 8, SaveWrite = 16, Monkey = 32, Window = 64 };
// The commands that share --realtime and --frame-clock. Window and Monkey are refused those two,
// so the table names them separately for the options they do take.
constexpr unsigned kGame = Run | Play | Demo;

// parse finds a row by name, checks the word count against it and shows its usage under a refusal;
// dispatch then switches on its command value.
struct CommandSpec {
    const char* name;
    Command command;
    std::size_t files;  // words after the command
    const char* usage;
};

// Options::command points into this array, which lasts for the whole run. A new row also needs a
// case in dispatch.
constexpr CommandSpec kCommands[] = {
    {"run", Run, 0, "usage: offroad run [--seconds N] [--data-dir DIR] [--realtime] [--quiet] [--clock UNIX_SECONDS] [--frame-clock]"},
    {"play", Play, 0,
     "usage: offroad play [--mode story|openworld] [--mission 1-4] [--script FILE] [--data-dir DIR] [--realtime] "
     "[--quiet] [--clock UNIX_SECONDS] [--frame-clock] [--rules]"},
    {"demo", Demo, 0,
     "usage: offroad demo [--data-dir DIR] [--realtime] [--quiet] [--clock UNIX_SECONDS] [--frame-clock] "
     "[--snapshots DIR] [--snapshot-size WxH]"},
    {"window", Window, 0,
     "usage: offroad window [--mode story|openworld] [--mission 1-4] [--script FILE] [--data-dir DIR] [--quiet] "
     "[--clock UNIX_SECONDS] [--unpaced]"},
    {"monkey", Monkey, 0,
     "usage: offroad monkey --seed N|A-B [--seconds S] [--mode story|openworld] [--mission 1-4] [--data-dir DIR] "
     "[--clock UNIX_SECONDS] [--log FILE] [--quiet]"},
    {"save-dump", SaveDump, 1, "usage: offroad save-dump FILE"},
    {"save-write", SaveWrite, 1, "usage: offroad save-write FILE < record.json"},
};

// commands is a mask of Command bits. For --seconds it is Run | Monkey, 1 + 32 = 33, so with play
// (2) the test 33 & 2 gives 0 and parse refuses the option.
struct OptionSpec {
    const char* name;
    // When true, the value is what follows '=' or else the next word, whatever it looks like:
    // --log --quiet names a log file called --quiet.
    bool takesValue;
    unsigned commands;
};

// A new option needs a branch in take as well: a name that take does not know is accepted there
// without anything being stored.
constexpr OptionSpec kOptions[] = {
    {"--data-dir", true, kGame | Monkey | Window}, {"--realtime", false, kGame}, {"--quiet", false, kGame | Monkey | Window},
    {"--seconds", true, Run | Monkey},    {"--mode", true, Play | Monkey | Window},       {"--mission", true, Play | Monkey | Window},
    {"--script", true, Play | Window},    {"--clock", true, kGame | Monkey | Window},       {"--frame-clock", false, kGame},
    {"--seed", true, Monkey},    {"--log", true, Monkey},     {"--rules", false, Play},  {"--unpaced", false, Window},
    {"--snapshots", true, Demo}, {"--snapshot-size", true, Demo},
};

// An empty optional means the option was not given, which the commands tell apart from a given
// value, for instance to pick a default of their own.
struct Options {
    const CommandSpec* command = nullptr;
    bool help = false;
    std::vector<std::string> files;
    std::optional<fs::path> dataDir;
    // This default is for run. The monkey plays 60 seconds instead, and dispatch uses secondsGiven
    // to know whether the 5 was typed or just left standing.
    double seconds = 5.0;
    bool realtime = false;
    bool quiet = false;
    bool frameClock = false;
    bool rules = false;
    bool unpaced = false;  // the window's frames as fast as they draw
    std::optional<ModeSelection::GameModes> mode;  // none, nor a mission: start in the menu
    std::optional<int> mission;  // 0-based
    std::optional<fs::path> script;
    std::optional<std::int64_t> clock;  // Unix seconds
    std::optional<std::pair<std::uint64_t, std::uint64_t>> seeds;  // the monkey's first and last
    bool secondsGiven = false;
    std::optional<fs::path> log;
    std::optional<fs::path> snapshots;  // the demo's pictures go there
    int snapshotWidth = 1920, snapshotHeight = 1080;
    // The size fields hold valid numbers either way, so this flag is what lets parse refuse a size
    // given without --snapshots.
    bool snapshotSizeGiven = false;
};

// Checks one option's value and stores it; false (with the reason on `err`) when it is bad.
bool take(Options& o, std::string_view name, const std::string& v, std::ostream& err) {
    if (name == "--data-dir" || name == "--script" || name == "--log" || name == "--snapshots") {
        if (v.empty()) {
            err << name << " needs a path, not an empty word";
            return false;
        }
        (name == "--data-dir" ? o.dataDir : name == "--log" ? o.log : name == "--snapshots" ? o.snapshots : o.script) = v;
    } else if (name == "--snapshot-size") {
        // The length and digit tests come before stoi, so it gets one to four digits and can
        // neither overflow nor throw. They also refuse signs and spaces, which stoi itself would
        // let through.
        auto side = [](std::string_view t, int& out) {
            if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string_view::npos) return false;
            out = std::stoi(std::string(t));
            return out >= 1 && out <= Snapshots::kMaxSide;
        };
        const std::string_view text = v;
        // Splits at the first x: 1920x1080 has it at index 4 and gives 1920 and 1080. A second x
        // stays in the height and fails the digit test.
        const std::size_t x = text.find('x');
        int w = 0, h = 0;
        if (x == std::string_view::npos || !side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) {
            err << "--snapshot-size takes WIDTHxHEIGHT, 1 to " << Snapshots::kMaxSide << " pixels each";
            return false;
        }
        o.snapshotWidth = w;
        o.snapshotHeight = h;
        o.snapshotSizeGiven = true;
    } else if (name == "--seed") {
        o.seeds = parseSeeds(v);
        if (!o.seeds) {
            err << "--seed takes a seed N or seeds A-B (A not above B, at most 100000 of them)";
            return false;
        }
    } else if (name == "--seconds") {
        char* end = nullptr;
        o.seconds = std::strtod(v.c_str(), &end);
        // strtod stops at the first character it cannot use, so end must have moved and must stand
        // on the terminating zero: 5s is refused for its s. Writing !(>= 0.0) instead of < 0.0
        // also refuses NaN, which compares false with everything; infinity fails the upper bound.
        if (end == v.c_str() || *end != '\0' || !(o.seconds >= 0.0) || o.seconds > 1e6) {
            err << "--seconds takes a number of seconds from 0 to 1000000";
            return false;
        }
        o.secondsGiven = true;
    } else if (name == "--mode") {
        if (v != "story" && v != "openworld") {
            err << "--mode is story or openworld";
            return false;
        }
        o.mode = v == "story" ? ModeSelection::GameModes::StoryMode : ModeSelection::GameModes::OpenWorldMode;
    } else if (name == "--mission") {
        if (v.size() != 1 || v[0] < '1' || v[0] > '4') {
            err << "--mission takes a story mission from 1 to 4";
            return false;
        }
        // Typed missions count from 1 and stored ones from 0, so '3' becomes 2.
        o.mission = v[0] - '1';
    } else if (name == "--clock") {
        o.clock = parseUnixSeconds(v);
        if (!o.clock) {
            err << "--clock takes Unix seconds from 0 to " << ProgramClock::kMaxUnixSeconds;
            return false;
        }
    } else if (name == "--realtime") {
        // The flags from here on ignore v, as parse has already refused a flag written with a
        // value.
        o.realtime = true;
    } else if (name == "--quiet") {
        o.quiet = true;
    } else if (name == "--frame-clock") {
        o.frameClock = true;
    } else if (name == "--rules") {
        o.rules = true;
    } else if (name == "--unpaced") {
        o.unpaced = true;
    }
    return true;
}

// Works in two passes, since options may stand before the command, as in --quiet run. The first
// only sorts the arguments into options and words; the second checks them against the command and
// lets take store the values. nullopt means a refusal was already printed. A result with help set
// or without a command is left to dispatch, which prints the usage.
std::optional<Options> parse(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    struct Given {
        const OptionSpec* spec;
        std::string value;
    };
    std::vector<Given> given;
    std::vector<std::string> words;
    std::string problem;  // the first thing wrong, reported once the command is known
    auto note = [&problem](std::string what) {
        if (problem.empty()) problem = std::move(what);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Does not end the loop: the rest of the line is still checked, and a problem found there
        // is refused ahead of the help.
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        // A lone dash counts as a word, and so does an empty argument, which is refused further
        // down as a command name, an extra word or a FILE.
        if (!a.starts_with("-") || a == "-") {
            words.push_back(a);
            continue;
        }
        // Without an '=' eq is npos and substr returns the whole argument. Only the first '='
        // splits, so --log=a=b has the value a=b.
        const auto eq = a.find('=');
        const std::string name = a.substr(0, eq);
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : kOptions) {
            if (name == s.name) spec = &s;
        }
        if (!spec) {
            note("unknown option " + name);
            continue;
        }
        // Compares table rows, not text, so --mode story followed by --mode=story is caught as a
        // repeat.
        for (const Given& g : given) {
            if (g.spec == spec) note(name + " is given twice");
        }
        std::string value;
        if (eq != std::string::npos) {
            if (!spec->takesValue) note(name + " takes no value");
            value = a.substr(eq + 1);
        } else if (spec->takesValue) {
            if (i + 1 >= args.size()) {
                note(name + " needs a value");
                break;
            }
            // Moving i past the value keeps the loop from reading it again as a word or an option.
            value = args[++i];
        }
        given.push_back({spec, std::move(value)});
    }

    // `help` alone or with the command to explain; the usage covers every command.
    const bool helpWord = !words.empty() && words[0] == "help";
    // In `help play` the command to explain is the second word; otherwise the command is the
    // first.
    const std::size_t commandAt = helpWord ? 1 : 0;
    if (commandAt < words.size()) {
        for (const CommandSpec& c : kCommands) {
            if (words[commandAt] == c.name) o.command = &c;
        }
    }
    // Refuses with the reason and the usage line of the command, or the whole usage without one.
    auto refuse = [&](const std::string& why) -> std::optional<Options> {
        err << "offroad: " << why << "\n";
        if (o.command) {
            err << o.command->usage << "\n";
        } else {
            err << kUsage;
        }
        return std::nullopt;
    };
    // Waits until the command has been looked up, so that the refusal can show that command's own
    // usage line.
    if (!problem.empty()) return refuse(problem);
    if (commandAt < words.size() && !o.command) return refuse("unknown command '" + words[commandAt] + "'");
    if (helpWord || o.help) {
        if (words.size() > commandAt + 1) return refuse("help takes at most the name of a command");
        o.help = true;
        return o;
    }
    if (!o.command) return o;  // no command: the caller prints the usage

    const CommandSpec& c = *o.command;
    // The help forms and a missing command have returned by now, so words[0] is the command and
    // the rest are its files.
    o.files.assign(words.begin() + 1, words.end());
    if (o.files.size() != c.files) {
        // A mismatch with zero expected words means at least one was given, so files[0] exists.
        if (c.files == 0) return refuse(std::string(c.name) + " takes no word '" + o.files[0] + "'");
        return refuse(std::string(c.name) + " takes one FILE");
    }
    for (const std::string& f : o.files) {
        if (f.empty()) return refuse(std::string(c.name) + " needs a FILE, not an empty word");
    }
    for (const Given& g : given) {
        // Comes before take, so an option the command does not have is refused for that reason,
        // even when its value is bad too.
        if (!(g.spec->commands & c.command)) return refuse(std::string(g.spec->name) + " does not apply to " + c.name);
        std::ostringstream why;
        if (!take(o, g.spec->name, g.value, why)) return refuse(why.str());
    }
    // A mission without a mode passes and leaves mode empty; only the pair with openworld
    // contradicts itself.
    if (o.mission && o.mode && *o.mode != ModeSelection::GameModes::StoryMode) {
        return refuse("--mission chooses a story mission; the open world has none");
    }
    if (c.command == Monkey && !o.seeds) return refuse("monkey needs --seed N or --seed A-B");
    if (o.snapshotSizeGiven && !o.snapshots) return refuse("--snapshot-size sizes the pictures of --snapshots DIR");
    return o;
}

// Steps the runtime for `seconds` of game time at 60 frames per second, as fast as it can or
// paced to the wall clock.
void play(engine::Runtime& runtime, double seconds, bool realtime) {
    constexpr float dt = 1.0f / 60.0f;
    // Rounds to the nearest frame: 5 s gives 300, 0.01 s gives 0.6 + 0.5 cut to 1, and 0.005 s
    // gives none. The largest value parse lets through is 60 million frames.
    const auto frames = static_cast<long>(seconds * 60.0 + 0.5);
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames && !runtime.hasQuit(); ++i) {
        runtime.step(dt);
        if (realtime) {
            // Advances a deadline instead of sleeping a fixed time, so the time step takes is not
            // added to the wait, and a late frame is made up by shorter waits after it.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
}

// dataDir is a parameter of its own because the demo may play in a temporary directory that
// Options knows nothing of. The initializers must keep the order in which PlayStart declares its
// members.
PlayStart playStart(const Options& o, fs::path dataDir) {
    return PlayStart{.dataDir = std::move(dataDir),
                     .realtime = o.realtime,
                     .quiet = o.quiet,
                     .clock = o.clock,
                     .gameTimeCommits = o.frameClock,
                     .rules = o.rules,
                     .mode = o.mode,
                     .mission = o.mission};
}

// Without --data-dir an empty optional goes in, and resolveDataDirectory chooses with the process
// environment at hand.
fs::path dataDirectoryOf(const Options& o) { return engine::resolveDataDirectory(o.dataDir, engine::processEnvironment); }

// The summary is printed before close, while the runtime is still there to be asked. With
// --seconds 0 the game is launched and closed without a step from play.
int runCommand(const Options& o) {
    PlayProgram program(playStart(o, dataDirectoryOf(o)));
    if (!program.launch()) return 1;
    engine::Runtime& runtime = program.runtime();
    play(runtime, o.seconds, o.realtime);
    std::cout << "ran " << runtime.time().frameCount() << " frames (" << runtime.time().time()
              << " s of game time) in scene '" << runtime.scenes().activeSceneName() << "'\n";
    return program.close() ? 0 : 1;
}

// Returns 2 when the script or the commands cannot be read, 1 when the game does not launch or
// close, 3 when it closed but counted errors, and 0 otherwise.
int playCommand(const Options& o) {
    // The script is opened before the data directory, so a wrong path touches nothing. A FIFO
    // or a terminal is fine (process substitution gives one); a directory is not.
    int fd = STDIN_FILENO;
    if (o.script) {
        // Opening a FIFO can block until a writer appears, and a signal during that wait makes
        // open fail with EINTR. Only that failure is tried again.
        while ((fd = ::open(o.script->c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR) {
        }
        struct stat st {};
        // errno is read right after the call that failed, before another call can change it. An
        // empty why means fstat has filled st, which the directory test below relies on.
        std::string why = fd < 0 ? std::strerror(errno) : ::fstat(fd, &st) != 0 ? std::strerror(errno) : "";
        if (why.empty() && S_ISDIR(st.st_mode)) why = "it is a directory";
        if (!why.empty()) {
            if (fd >= 0) ::close(fd);
            std::cerr << "offroad: cannot read the script " << o.script->string() << " (" << why << ")\n";
            return 2;
        }
    }
    // Closes the script on each return below. It is declared before program and input, so it is
    // destroyed after them and the descriptor outlives its readers. Standard input is not ours to
    // close.
    struct Closer {
        int fd;
        ~Closer() {
            if (fd != STDIN_FILENO) ::close(fd);
        }
    } closer{fd};
    PlayProgram program(playStart(o, dataDirectoryOf(o)));
    if (!program.launch()) return 1;
    if (!o.script) {
        std::cout << "play commands: wait SECONDS, screen, tap NAME, press NAME, release NAME, hold NAME SECONDS, "
                     "drag NAME DX DY [SECONDS], touch X Y [DX DY], where NAME, state, prefs, complete, walk-to-target SECONDS, "
                     "ride-to-target SECONDS, drive-to-target SECONDS, clock +SECONDS, relaunch [kill], quit\n";
    }
    // The callable asks program for its runtime at each call instead of keeping a reference from
    // this moment. input is the buffer behind commands, so it has to be declared first.
    CommandInput input(fd, [&program]() -> engine::Runtime& { return program.runtime(); }, std::cout);
    std::istream commands(&input);
    program.run(commands, o.script.has_value());
    // Closes before looking at read errors, so a script that breaks off halfway still gets its
    // game closed. A failed close gives 1 whatever else went wrong.
    const bool stored = program.close();
    if (!input.error().empty()) {
        std::cerr << "offroad: cannot read " << (o.script ? "the script " + o.script->string() : std::string("the commands"))
                  << " (" << input.error() << ")\n";
        return stored ? 2 : 1;
    }
    if (!stored) return 1;
    return program.errors() == 0 ? 0 : 3;
}

// A data directory of the demo's own, so it plays the same every time and never touches the
// player's profile; removed when the demo ends.
class DemoDirectory {
public:
    // A failure leaves path_ empty instead of throwing, so the caller has to test path() before
    // using it.
    DemoDirectory() {
        // An unusable $TMPDIR gives an empty path, which would put the directory where the demo
        // was started; the system's own temporary directory is the fallback instead.
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec || base.empty()) base = "/tmp";
        std::string pattern = (base / "offroad-demo-XXXXXX").string();
        // mkdtemp creates the directory and writes its real name over the six X, so it needs a
        // writable buffer, and pattern is the path afterwards.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~DemoDirectory() {
        std::error_code ec;
        // Nothing is removed when no directory was made. The error_code overload reports a failed
        // removal without throwing, which a destructor must not do.
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would delete the directory while the other object still names it.
    DemoDirectory(const DemoDirectory&) = delete;
    DemoDirectory& operator=(const DemoDirectory&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// "NN-title.png", the title in lower case with a dash for each run of other characters.
std::string demoPictureName(std::size_t number, const std::string& title) {
    // Number 3 with the title "Ride, then Drive" gives 03-ride-then-drive.png: the comma adds a
    // dash and the space after it adds none. The name already ends in a dash here, so leading
    // punctuation adds none either.
    std::string name = (number < 10 ? "0" : "") + std::to_string(number) + "-";
    for (const char c : title) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        if (word) {
            name += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        } else if (name.back() != '-') {
            name += '-';
        }
    }
    // Drops the dash left by trailing punctuation. A title without letters or digits leaves just
    // the number, as in 03.png.
    if (name.back() == '-') name.pop_back();
    return name + ".png";
}

// Plays the steps in one PlayProgram, so each starts from what the one before left behind. The
// directory, the pictures and the writer are declared before program and therefore outlive it;
// keep that order, as start.picture holds references to them.
int demoCommand(const Options& o) {
    std::optional<DemoDirectory> fresh;
    if (!o.dataDir) {
        fresh.emplace();
        if (fresh->path().empty()) {
            std::cerr << "offroad: cannot make a temporary data directory for the demo (" << std::strerror(errno)
                      << "); give one with --data-dir\n";
            return 1;
        }
    }
    // The same calendar every run, unless one is asked for: the daily reward reads it.
    Options played = o;
    if (!played.clock) played.clock = kDemoClock;
    std::optional<Snapshots> pictures;
    if (o.snapshots) {
        // Pictures that cannot be drawn are known before the demo plays, not at each of them.
        pictures.emplace();
        if (const std::string why = pictures->prepare(); !why.empty()) {
            std::cerr << "offroad: " << why << "; the demo's pictures cannot be made\n";
            return 1;
        }
        std::error_code ec;
        fs::create_directories(*o.snapshots, ec);
        if (ec || !fs::is_directory(*o.snapshots)) {
            std::cerr << "offroad: cannot make the directory for the pictures " << o.snapshots->string() << " ("
                      << (ec ? ec.message() : std::string("something else is there")) << ")\n";
            return 1;
        }
    }
    // fresh is set exactly when --data-dir was not given, so a directory the user named is used as
    // it is and not removed.
    PlayStart start = playStart(played, fresh ? fresh->path() : dataDirectoryOf(o));
    // A picture written, or the reason it could not be.
    auto writePicture = [&](engine::Runtime& runtime, int launch, const fs::path& file, std::ostream& out) -> std::string {
        std::string why = pictures->write(runtime, launch, file, o.snapshotWidth, o.snapshotHeight);
        if (why.empty()) out << "picture: " << file.string() << "\n";
        return why;
    };
    if (pictures) {
        // These files are called by the given name alone, without the step number that the
        // pictures at the end of a step carry.
        start.picture = [&](engine::Runtime& runtime, int launch, const std::string& name, std::ostream& out) -> std::string {
            const std::string why = writePicture(runtime, launch, *o.snapshots / (name + ".png"), out);
            return why.empty() ? why : "picture: " + why;
        };
    }
    PlayProgram program(std::move(start));
    if (!program.launch()) return 1;
    const std::vector<DemoStep>& steps = demoSteps();
    // When a step quits the game, its state and picture still come out, and the steps after it are
    // not played.
    for (std::size_t i = 0; i < steps.size() && !program.runtime().hasQuit(); ++i) {
        std::cout << "=== " << i + 1 << ". " << steps[i].title << ": " << steps[i].summary << " ===\n";
        std::istringstream script(pictures ? steps[i].script : withoutPicturePoints(steps[i].script));
        program.run(script, true);
        std::cout << "--- after " << steps[i].title << "\n";
        program.printState(std::cout);
        if (pictures) {
            const fs::path file = *o.snapshots / demoPictureName(i + 1, steps[i].title);
            if (const std::string why = writePicture(program.runtime(), program.launches(), file, std::cout); !why.empty()) {
                // A failed picture is handed to refuse and the demo goes on with the next step.
                program.play().refuse("snapshot: " + why);
            }
        }
        std::cout << "\n";
    }
    resetHandOverValues();
    if (!program.close()) return 1;
    return program.errors() == 0 ? 0 : 3;
}

// Relies on what parse has checked: seeds is set for the monkey and files has one entry for the
// save commands, so neither is tested again here.
int dispatch(const std::vector<std::string>& args) {
    auto options = parse(args, std::cerr);
    if (!options) return 2;
    const Options& o = *options;
    // The same text either way, but asking for help is a success, while leaving out the command is
    // a usage error.
    if (o.help || !o.command) {
        std::cout << kUsage;
        return o.help ? 0 : 2;
    }
    switch (o.command->command) {
        case Run: return runCommand(o);
        case Play: return playCommand(o);
        case Demo: return demoCommand(o);
        case Window: return windowCommand(playStart(o, dataDirectoryOf(o)), o.script, o.unpaced);
        case Monkey: return monkeyCommand(MonkeyOptions{.firstSeed = o.seeds->first,
                                                        .lastSeed = o.seeds->second,
                                                        .seconds = o.secondsGiven ? o.seconds : 60.0,
                                                        .dataDir = o.dataDir,
                                                        .mode = o.mode,
                                                        .mission = o.mission,
                                                        .clock = o.clock.value_or(kDemoClock),
                                                        .quiet = o.quiet,
                                                        .log = o.log,
                                                        .extraRule = {}},
                                          std::cout);
        case SaveDump: return saveDumpCommand(o.files[0], std::cout, std::cerr);
        case SaveWrite: {
            // A closed standard input or a directory there reads as nothing, which would pass for
            // an empty record.
            struct stat st {};
            // st starts zeroed, so after a failed fstat S_ISDIR is false and the message says the
            // input is closed.
            if (::fstat(STDIN_FILENO, &st) != 0 || S_ISDIR(st.st_mode)) {
                std::cerr << "offroad: save-write reads the JSON record from standard input, which "
                          << (S_ISDIR(st.st_mode) ? "is a directory" : "is closed") << "\n";
                return 2;
            }
            return saveWriteCommand(o.files[0], std::cin, std::cout, std::cerr);
        }
    }
    return 2;
}

}  // namespace

int runProgram(const std::vector<std::string>& args) {
    int code = dispatch(args);
    // Output that never arrived (a full disk, a closed pipe) is a failure, not a success.
    errno = 0;
    std::cout.flush();
    // fflush empties the stdio buffer, ferror still shows a write that failed earlier, and good()
    // covers the state of std::cout itself.
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    if (!flushed) {
        // errno was cleared before the flush, so a reason appears only if something has set it
        // since.
        std::cerr << "offroad: cannot write the output" << (errno ? std::string(" (") + std::strerror(errno) + ")" : "")
                  << "\n";
        // A failure code from the command itself is kept, as it says more than this one.
        if (code == 0) code = 1;
    }
    return code;
}

}  // namespace app
