#pragma once
// Runs the built `offroad` program as a player's shell would, each test in a fresh directory.

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

namespace e2e {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode;
    std::string output;
    std::string errors;  // what it wrote to stderr
};

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A PNG file's width and height from its header; zeros when it is not one.
inline std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& file) {
    const std::string bytes = readFile(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto at = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[i + k]);
        return v;
    };
    return {at(16), at(20)};
}

// The window's tests run on a virtual X display of their own, where Xvfb is installed: the
// prefix `onVirtualDisplay()` starts one for the command (scripts/with-xvfb).
inline bool haveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }
inline std::string onVirtualDisplay() { return std::string(OFFROAD_WITH_XVFB) + " --"; }

// Each step searched for after the one before; returns just past the last, or npos (with a
// failure naming the step) when one is missing or out of order.
inline std::size_t findInOrder(const std::string& out, std::initializer_list<const char*> steps) {
    std::size_t at = 0;
    for (const char* step : steps) {
        const std::size_t found = out.find(step, at);
        if (found == std::string::npos) {
            ADD_FAILURE() << "no '" << step << "' in order in\n" << out;
            return found;
        }
        at = found + 1;
    }
    return at;
}

// What a profile past the first play's lessons has stored as 1: the lesson keys, the winch and
// mud steps of mission 1, the first-run coins.
inline constexpr const char* kPastTheLessonsKeys[] = {
    "IsPhoneFistTime", "TutorialChar",   "ActiveCharCont", "DragCamera",       "JostickTutEnd", "TutorialCar", "TutorialWinch",
    "TutorialFourWheels", "EnterFirstTime", "LeftRightTut", "ActiveRaceAndGas", "MudStuck", "RewardFirstTime"};

// Runs the program through the shell, so `args` may hold redirections and `env` variables.
inline ProgramRun runOffroad(const std::string& args, const fs::path& errFile, const std::string& env = "") {
    std::string command = env + " " + std::string(OFFROAD_BINARY) + " " + args + " 2>" + errFile.string();
    ProgramRun run{-1, {}, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readFile(errFile);
    fs::remove(errFile);
    return run;
}

class PlayScript : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "offroad-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path data() const { return dir / "data"; }
    ProgramRun run(const std::string& args, const std::string& env = "") { return runOffroad(args, dir / "stderr", env); }
    fs::path writeScript(const std::string& script) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file, std::ios::binary) << script;
        return file;
    }
    // A profile past the first play's lessons with `storyDone` story missions done, as a player
    // leaves it: the lesson keys, the winch and mud steps of mission 1, the first-run coins.
    void pastTheLessons(int storyDone) {
        fs::create_directories(data());
        engine::Log log;
        auto store = engine::PrefStore::openFile(data() / "prefs.db", log);
        for (const char* key : kPastTheLessonsKeys) store->setInt(key, 1);
        store->setInt("StoryModeMission", storyDone);
    }
    // A fresh profile that has had the first-run coins, with `keys` stored as given (a profile
    // that has had the friend's first call, which lets the player into the car, is
    // {{"IsPhoneFistTime", 1}}).
    void seedProfile(std::initializer_list<std::pair<const char*, int>> keys) {
        fs::create_directories(data());
        engine::Log log;
        auto store = engine::PrefStore::openFile(data() / "prefs.db", log);
        store->setInt("RewardFirstTime", 1);
        for (const auto& [key, value] : keys) store->setInt(key, value);
    }
    ProgramRun play(const std::string& options, const std::string& script) {
        // A fresh profile that has had the first-run coin grant, so the coins read are the play's.
        if (!fs::exists(data())) {
            fs::create_directories(data());
            engine::Log log;
            engine::PrefStore::openFile(data() / "prefs.db", log)->setInt("RewardFirstTime", 1);
        }
        return run("play " + options + " --quiet --data-dir " + data().string() + " --script " +
                   writeScript(script).string());
    }
};

}  // namespace e2e
