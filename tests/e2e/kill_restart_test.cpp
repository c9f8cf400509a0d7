// The demo killed with SIGKILL part way through, then the program started again on the same data
// directory: it opens, keeps the progress that was committed, reads every save and plays on.
#include "tests/e2e/program_fixture.h"

#include "app/demo_steps.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;
namespace fs = std::filesystem;

// A kill point is a moment of the game, not of the clock: an event line or a file that appears in
// the data directory just then. The game is the same every run, so a row kills at the same place in
// the release build and under the sanitizers, however their speeds differ, and a row whose moment
// never comes fails instead of testing nothing.
struct KillPoint {
    const char* name;
    const char* event;    // a line of events.log, or null
    const char* created;  // then the first file made whose name starts so, or null: at once
    // What was committed by then at the latest: the scene switch after the last mission won.
    int completedAtLeast;
    int xpAtLeast;
    std::size_t savesAtLeast;  // the cars' saves are first written when the menu is first left
};

void PrintTo(const KillPoint& k, std::ostream* os) { *os << k.name; }

struct Progress {
    int unlocked = 0, completed = 0, xp = 0;
};

// The menu's progress in a `state` report, or nothing when the report was cut off before it.
std::optional<Progress> progressIn(std::string_view report) {
    const auto missions = report.find("unlocked missions: "), xp = report.find(", xp: ");
    if (missions == std::string_view::npos || xp == std::string_view::npos) return std::nullopt;
    const std::string text(report);
    Progress p;
    char end = 0;
    const char* story = "unlocked missions: %d of 4 (%d completed)";
    if (std::sscanf(text.c_str() + missions, story, &p.unlocked, &p.completed) != 2 ||
        std::sscanf(text.c_str() + xp, ", xp: %d%c", &p.xp, &end) != 2 || end != '\n') {
        return std::nullopt;
    }
    return p;
}

// The furthest progress of the `--- after` reports whole in the demo's output.
Progress lastReported(const std::string& out) {
    Progress last;
    for (auto at = out.find("--- after "); at != std::string::npos; at = out.find("--- after ", at + 1)) {
        const auto end = out.find("\n\n", at);  // a report ends with an empty line
        if (end == std::string::npos) break;
        if (auto p = progressIn(std::string_view(out).substr(at, end + 1 - at))) last = *p;
    }
    return last;
}

struct KilledDemo {
    std::string output;  // what reached the pipe
    bool killed = false;  // by our SIGKILL, before it had finished
};

// `offroad demo` on `data`, killed the moment `at` shows up there. The demo's output reaches the
// pipe in blocks, so only the reports that had been flushed are seen.
KilledDemo demoKilledAt(const fs::path& data, const KillPoint& at) {
    KilledDemo result;
    fs::create_directories(data);  // watched before the program makes anything in it
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    int out[2];
    if (watch < 0 || ::inotify_add_watch(watch, data.c_str(), IN_CREATE | IN_MODIFY) < 0 ||
        ::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot watch " << data;
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execl(OFFROAD_BINARY, "offroad", "demo", "--quiet", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);

    const std::string line = at.event ? std::string("\t") + at.event + "\n" : std::string();
    bool eventSeen = !at.event;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    bool sent = false;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p[2] = {{out[0], POLLIN, 0}, {watch, POLLIN, 0}};
        if (::poll(p, sent ? 1 : 2, 100) <= 0) continue;
        if (p[0].revents) {
            char buffer[4096];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;  // it has died or ended
            result.output.append(buffer, static_cast<std::size_t>(n));
        }
        if (sent || !p[1].revents) continue;
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t i = 0; i < n && !sent;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + i);
            const std::string_view name = e->len ? e->name : "";
            i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            if (!eventSeen) {
                eventSeen = name == "events.log" && e2e::readFile(data / "events.log").find(line) != std::string::npos;
                if (!eventSeen || at.created) continue;
            } else if (!(e->mask & IN_CREATE) || name.rfind(at.created, 0) != 0) {
                continue;
            }
            ::kill(pid, SIGKILL);
            sent = true;
        }
    }
    if (!sent) ::kill(pid, SIGKILL);  // out of time: nothing is left running
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out[0]);
    ::close(watch);
    result.killed = sent && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}

class KillRestartTest : public PlayScript, public ::testing::WithParamInterface<KillPoint> {
protected:
    ProgramRun playOn(const std::string& script) {
        return run("play --quiet --clock " + std::to_string(app::kDemoClock) + " --data-dir " + data().string() +
                   " --script " + writeScript(script).string());
    }
};

TEST_P(KillRestartTest, TheNextRunKeepsTheCommittedProgressReadsTheSavesAndPlaysOn) {
    const KillPoint& at = GetParam();
    const KilledDemo demo = demoKilledAt(data(), at);
    ASSERT_TRUE(demo.killed) << "the demo ended before " << at.name << ":\n" << demo.output;

    // Read before the next run, which would write again a save it cannot read back.
    std::size_t saves = 0;
    for (const auto& entry : fs::directory_iterator(data())) {
        if (entry.path().extension() != ".save") continue;
        ++saves;
        ProgramRun dump = run("save-dump '" + entry.path().string() + "'");
        EXPECT_EQ(dump.exitCode, 0) << entry.path() << ": " << dump.errors;
    }
    EXPECT_GE(saves, at.savesAtLeast);

    // The lock died with it, and the store opens with nothing to report.
    ProgramRun restart = playOn("wait 1\nstate\nquit\n");
    ASSERT_EQ(restart.exitCode, 0) << restart.errors;
    EXPECT_EQ(restart.errors, "");
    const auto from = restart.output.find("> state\n"), to = restart.output.find("> quit");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << restart.output;
    const auto now = progressIn(std::string_view(restart.output).substr(from, to - from));
    ASSERT_TRUE(now) << restart.output;
    // Completed missions and xp only grow; coins do not (the garage spends them).
    const Progress seen = lastReported(demo.output);
    EXPECT_GE(now->completed, std::max(at.completedAtLeast, seen.completed)) << restart.output;
    EXPECT_GE(now->xp, std::max(at.xpAtLeast, seen.xp)) << restart.output;

    // The last mission the stored progress unlocked loads; one still locked would start mission 1.
    const std::string mission = std::to_string(now->unlocked);
    ProgramRun onward = playOn("tap ModeButton\ntap StoryModeButton\ntap MissionButton" + mission +
                               "\ntap StartMissionButton\nwait 8\nstate\nquit\n");
    EXPECT_EQ(onward.exitCode, 0) << onward.errors;
    e2e::findInOrder(onward.output, {"scene: Terrain\n", ("mode: story, mission " + mission + "\n").c_str()});
}

INSTANTIATE_TEST_SUITE_P(
    Points, KillRestartTest,
    ::testing::Values(
        // The store's file has only just been made: nothing in it yet.
        KillPoint{"StoreJustCreated", nullptr, "prefs.db", 0, 0, 0},
        // Stuck in the mud in the first play, its lessons' keys being set frame by frame.
        KillPoint{"InTheFirstPlay", "Mud", nullptr, 0, 0, 3},
        // Mission 2 won, its reward not yet taken back to the menu.
        KillPoint{"MissionWonOnItsResultScreen", "Mission_2_Completed", nullptr, 1, 1, 3},
        // A wood mission under way in the open world, after a check-point mission won in it.
        KillPoint{"InAnOpenWorldMission", "StartedWoodNearPiles(Clone)", nullptr, 4, 4, 3},
        // The car bought and painted in the garage, its save being replaced as the menu is left.
        KillPoint{"WhileTheBoughtCarIsSaved", "SelectedPickup(Clone)", "Pickup(Clone)Custom.save.", 4, 7, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
