// The whole game as the demo plays it, in one session on a fresh data directory at the demo's
// clock: the run's wall time, what a frame costs (the frames that built a scene apart, by
// scene), the worst frames with the step and command they were in, and peak memory. Exits 1
// when a play command failed, so a broken demo does not pass for a fast one.
#include "app/demo_steps.h"
#include "app/game_commands.h"
#include "app/game_state.h"
#include "app/play_session.h"
#include "app/program_clock.h"
#include "app/seek_commands.h"
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "game/core/hand_over.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// This thread's CPU time, so a frame the system took the core away in shows as such.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Frame {
    double ms;
    double cpuMs;  // at most: since the previous frame ended
    std::size_t step;
    const std::string* command;  // the play command it ran in
};

// Sorted in place; the value at fraction `q` of the way up.
double quantile(std::vector<double>& v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

}  // namespace

int main() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec || base.empty()) base = "/tmp";
    std::string pattern = (base / "offroad-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("full_game_bench: mkdtemp");
        return 1;
    }
    const fs::path dataDir = pattern;

    const std::vector<app::DemoStep>& steps = app::demoSteps();
    // Each step's commands, kept so every frame can point at the one it ran in.
    std::vector<std::vector<std::string>> commands(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Pictures are drawing, which this headless frame never does.
        std::istringstream script(app::withoutPicturePoints(steps[i].script));
        for (std::string line; std::getline(script, line);) commands[i].push_back(line);
    }
    const std::string outsideAStep = "(between steps)";

    std::vector<Frame> frames;
    std::map<std::string, std::vector<double>> builds;  // switch-frame costs by the scene built
    std::vector<std::string> failed;
    double menuLoadMs = 0.0, gameSeconds = 0.0;
    bool closed = false;
    const auto began = Clock::now();
    {
        app::ProgramClock clock(app::kDemoClock);
        engine::Runtime runtime(engine::RuntimeOptions{
            .dataDirectory = dataDir,
            .logSink =
                [](const engine::LogLine& line) {
                    if (line.level == engine::LogLevel::Info) return;
                    std::cerr << "[" << engine::toString(line.level) << "] " << line.text << "\n";
                },
            .logCapacity = 10000,
            .wallClock = &clock,
        });
        app::DailyRewardClock dailyReward(runtime, clock);
        content::registerContent(runtime);
        app::GameStateReport report(runtime);
        std::ostream null(nullptr);
        app::PlaySession play(runtime, null);
        play.setStateReporter([&report](std::ostream& out) { report.print(out); });
        app::addGameCommands(play);
        app::addSeekCommands(play);
        app::addClockCommand(play, clock);

        std::size_t step = 0;
        const std::string* command = &outsideAStep;
        double cpuBefore = 0.0;
        runtime.frameObserver = [&](double seconds, bool switched) {
            const double cpu = threadCpuMs();
            if (switched) {
                builds[std::string(runtime.scenes().activeSceneName())].push_back(seconds * 1e3);
            } else {
                frames.push_back({seconds * 1e3, cpu - cpuBefore, step, command});
            }
            cpuBefore = cpu;
        };
        const auto menuBegan = Clock::now();
        runtime.loadSceneNow(0);
        menuLoadMs = msSince(menuBegan);
        cpuBefore = threadCpuMs();

        // Line by line, as PlaySession::run does, so each frame knows its command.
        bool playing = true;
        for (step = 0; step < steps.size() && playing; ++step) {
            for (const std::string& line : commands[step]) {
                command = &line;
                const int errorsBefore = play.errors();
                playing = play.execute(line);
                if (play.errors() != errorsBefore) failed.push_back(steps[step].title + ": " + line);
                if (!playing) break;
            }
            play.releaseAll();
            command = &outsideAStep;
        }
        runtime.frameObserver = nullptr;
        resetHandOverValues();
        gameSeconds = runtime.time().time();
        closed = runtime.close();
    }
    const double wallSeconds = msSince(began) / 1e3;
    fs::remove_all(dataDir, ec);

    std::vector<Frame> worst = frames;
    const std::size_t shown = std::min<std::size_t>(5, worst.size());
    std::partial_sort(worst.begin(), worst.begin() + static_cast<long>(shown), worst.end(),
                      [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
    std::vector<double> costs;
    for (const Frame& f : frames) costs.push_back(f.ms);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    std::printf("%-36s %12.2f s   (target under 60 s)\n", "whole run, wall time", wallSeconds);
    std::printf("%-36s %12.1f s\n", "game time played", gameSeconds);
    std::printf("%-36s %12zu\n", "frames (not building a scene)", frames.size());
    std::printf("%-36s %12.3f ms\n", "frame cost, median", quantile(costs, 0.5));
    std::printf("%-36s %12.3f ms\n", "frame cost, 99th percentile", quantile(costs, 0.99));
    std::printf("%-36s %12.3f ms  (target under 1 ms)\n", "frame cost, worst", quantile(costs, 1.0));
    std::printf("%-36s %12.2f ms\n", "menu load before the first frame", menuLoadMs);
    for (auto& [scene, ms] : builds) {
        const std::string label = "scene build '" + scene + "' x" + std::to_string(ms.size());
        const double median = quantile(ms, 0.5);
        std::printf("%-36s %12.2f ms median, %.2f ms worst\n", label.c_str(), median, ms.back());
    }
    std::printf("%-36s %12.1f MB   (target under 100 MB)\n", "peak memory (max RSS)", double(usage.ru_maxrss) / 1024.0);
    std::printf("%-36s %12zu\n", "failed play commands", failed.size());
    std::printf("worst frames:\n");
    for (std::size_t i = 0; i < shown; ++i) {
        const Frame& f = worst[i];
        std::printf("  %8.3f ms (cpu <= %.3f ms)  step %zu (%s)  %s\n", f.ms, f.cpuMs, f.step + 1,
                    steps[std::min(f.step, steps.size() - 1)].title.c_str(), f.command->c_str());
    }
    for (const std::string& f : failed) std::printf("failed: %s\n", f.c_str());
    if (!closed) std::printf("preferences could not be stored at the end\n");
    return failed.empty() && closed ? 0 : 1;
}
