#include "app/program.h"

#include "app/save_commands.h"
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/prefs/data_dir.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

namespace app {

namespace {

constexpr const char* kUsage =
    "usage: offroad COMMAND [options]\n"
    "  run --seconds N      play the start scene headless for N seconds of game time\n"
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

int runCommand(const Options& o) {
    auto dataDir = engine::resolveDataDirectory(o.dataDir, engine::processEnvironment);
    engine::Log bootLog;
    if (!engine::ensureDirectory(dataDir, bootLog)) {
        for (auto& line : bootLog.lines()) std::cerr << line.text << "\n";
        return 1;
    }
    engine::Runtime runtime(engine::RuntimeOptions{dataDir});
    const bool quiet = o.quiet;
    runtime.log().setCapacity(10000);
    runtime.log().setSink([quiet](const engine::LogLine& line) {
        if (quiet && line.level == engine::LogLevel::Info) return;
        std::cerr << "[" << engine::toString(line.level) << "] " << line.text << "\n";
    });
    content::registerContent(runtime);
    runtime.loadSceneNow(0);
    play(runtime, o.seconds, o.realtime);
    std::cout << "ran " << runtime.time().frameCount() << " frames (" << runtime.time().time()
              << " s of game time) in scene '" << runtime.scenes().activeSceneName() << "'\n";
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
