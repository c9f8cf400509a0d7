#include "app/program.h"

#include "app/game_state.h"
#include "app/play_session.h"
#include "app/save_commands.h"
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/prefs/data_dir.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"

#include <fstream>
#include <memory>

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

namespace app {

namespace {

constexpr const char* kUsage =
    "usage: offroad COMMAND [options]\n"
    "  run --seconds N      play the start scene headless for N seconds of game time\n"
    "  play [--mode story|openworld] [--mission 1-4] [--script FILE]\n"
    "                       start the gameplay scene and read play commands (wait, screen, tap,\n"
    "                       hold, drag, state, prefs, quit) from the terminal or the script\n"
    "  demo                 play a scripted session and print what happens\n"
    "  save-dump FILE       print a car save file as JSON\n"
    "  save-write FILE      write a car save file from JSON on stdin\n"
    "options: --data-dir DIR  --realtime (60 frames per second of wall time)  --quiet (no info lines)\n";

struct Options {
    std::string command;
    std::vector<std::string> positional;
    std::optional<std::filesystem::path> dataDir;
    double seconds = 5.0;
    bool realtime = false;
    bool quiet = false;
    ModeSelection::GameModes mode = ModeSelection::GameModes::StoryMode;
    int mission = 0;  // 0-based
    std::optional<std::filesystem::path> script;
};

std::optional<Options> parse(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                err << "offroad: " << a << " needs a value\n";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--data-dir") {
            auto v = value();
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--seconds") {
            auto v = value();
            if (!v) return std::nullopt;
            char* end = nullptr;
            o.seconds = std::strtod(v->c_str(), &end);
            if (end == v->c_str() || *end != '\0' || !(o.seconds >= 0.0) || o.seconds > 1e6) {
                err << "offroad: --seconds takes a number of seconds from 0 to 1000000\n";
                return std::nullopt;
            }
        } else if (a == "--mode") {
            auto v = value();
            if (!v) return std::nullopt;
            if (*v == "story") {
                o.mode = ModeSelection::GameModes::StoryMode;
            } else if (*v == "openworld") {
                o.mode = ModeSelection::GameModes::OpenWorldMode;
            } else {
                err << "offroad: --mode is story or openworld\n";
                return std::nullopt;
            }
        } else if (a == "--mission") {
            auto v = value();
            if (!v) return std::nullopt;
            if (v->size() != 1 || (*v)[0] < '1' || (*v)[0] > '4') {
                err << "offroad: --mission takes a story mission from 1 to 4\n";
                return std::nullopt;
            }
            o.mission = (*v)[0] - '1';
        } else if (a == "--script") {
            auto v = value();
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--help" || a == "-h") {
            o.command = "help";
        } else if (a.starts_with("--")) {
            err << "offroad: unknown option " << a << "\n" << kUsage;
            return std::nullopt;
        } else if (o.command.empty()) {
            o.command = a;
        } else {
            o.positional.push_back(a);
        }
    }
    return o;
}

// Steps the runtime for `seconds` of game time at 60 frames per second, as fast as it can or
// paced to the wall clock.
void play(engine::Runtime& runtime, double seconds, bool realtime) {
    constexpr float dt = 1.0f / 60.0f;
    const auto frames = static_cast<long>(seconds * 60.0 + 0.5);
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames && !runtime.hasQuit(); ++i) {
        runtime.step(dt);
        if (realtime) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
}

// The program's runtime: the data directory made, log lines printed, the game's content registered.
std::unique_ptr<engine::Runtime> makeRuntime(const Options& o) {
    auto dataDir = engine::resolveDataDirectory(o.dataDir, engine::processEnvironment);
    engine::Log bootLog;
    if (!engine::ensureDirectory(dataDir, bootLog)) {
        for (auto& line : bootLog.lines()) std::cerr << line.text << "\n";
        return nullptr;
    }
    auto runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{dataDir});
    const bool quiet = o.quiet;
    runtime->log().setCapacity(10000);
    runtime->log().setSink([quiet](const engine::LogLine& line) {
        if (quiet && line.level == engine::LogLevel::Info) return;
        std::cerr << "[" << engine::toString(line.level) << "] " << line.text << "\n";
    });
    content::registerContent(*runtime);
    return runtime;
}

// Starts the gameplay scene as the menu would hand it over: the menu scene first, so the sound
// service it creates lives on, then the gameplay scene for the chosen mode and mission.
void startGameplay(engine::Runtime& runtime, ModeSelection::GameModes mode, int mission) {
    ModeSelection::Modes = mode;
    PrefManager::MissionIndex = mission;
    PrefManager::isRestarted = false;
    if (runtime.scenes().activeSceneIndex() < 0) runtime.loadSceneNow(0);
    runtime.loadSceneNow(content::kGameplayScene);
}

int runCommand(const Options& o) {
    auto runtime = makeRuntime(o);
    if (!runtime) return 1;
    runtime->loadSceneNow(0);
    play(*runtime, o.seconds, o.realtime);
    std::cout << "ran " << runtime->time().frameCount() << " frames (" << runtime->time().time()
              << " s of game time) in scene '" << runtime->scenes().activeSceneName() << "'\n";
    return 0;
}

int playCommand(const Options& o) {
    std::ifstream scriptFile;
    if (o.script) {
        scriptFile.open(*o.script);
        if (!scriptFile) {
            std::cerr << "offroad: cannot read the script " << *o.script << "\n";
            return 2;
        }
    }
    auto runtime = makeRuntime(o);
    if (!runtime) return 1;
    startGameplay(*runtime, o.mode, o.mission);
    PlaySession session(*runtime, std::cout, o.realtime);
    session.setStateReporter(printGameState);
    if (o.script) {
        session.run(scriptFile, true);
    } else {
        std::cout << "play commands: wait SECONDS, screen, tap NAME, hold NAME SECONDS, drag NAME DX DY, state, "
                     "prefs, quit\n";
        session.run(std::cin, false);
    }
    return session.errors() == 0 ? 0 : 3;
}

int demoCommand(const Options& o) {
    auto runtime = makeRuntime(o);
    if (!runtime) return 1;
    PlaySession session(*runtime, std::cout, o.realtime);
    session.setStateReporter(printGameState);
    struct Stop {
        const char* title;
        ModeSelection::GameModes mode;
        int mission;
    };
    const Stop stops[] = {
        {"Story mission 1", ModeSelection::GameModes::StoryMode, 0},
        {"Story mission 2", ModeSelection::GameModes::StoryMode, 1},
        {"Story mission 3", ModeSelection::GameModes::StoryMode, 2},
        {"Story mission 4", ModeSelection::GameModes::StoryMode, 3},
        {"Open world", ModeSelection::GameModes::OpenWorldMode, 0},
    };
    for (const Stop& stop : stops) {
        std::cout << "=== " << stop.title << " ===\n";
        startGameplay(*runtime, stop.mode, stop.mission);
        session.wait(3.0);
        session.printScreen();
        printGameState(std::cout);
        std::cout << "\n";
    }
    resetHandOverValues();
    return 0;
}

}  // namespace

int runProgram(const std::vector<std::string>& args) {
    auto options = parse(args, std::cerr);
    if (!options) return 2;
    const Options& o = *options;
    if (o.command.empty() || o.command == "help") {
        std::cout << kUsage;
        return o.command.empty() ? 2 : 0;
    }
    if (o.command == "run") return runCommand(o);
    if (o.command == "play") return playCommand(o);
    if (o.command == "demo") return demoCommand(o);
    if (o.command == "save-dump" || o.command == "save-write") {
        if (o.positional.size() != 1) {
            std::cerr << "offroad: " << o.command << " takes one FILE\n";
            return 2;
        }
        if (o.command == "save-dump") return saveDumpCommand(o.positional[0], std::cout, std::cerr);
        return saveWriteCommand(o.positional[0], std::cin, std::cout, std::cerr);
    }
    std::cerr << "offroad: unknown command '" << o.command << "'\n" << kUsage;
    return 2;
}

}  // namespace app
