// The program end to end: every story mission and the open world built from the game's content
// and driven by a play script, as a player at a terminal would.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode;
    std::string output;
};

ProgramRun runOffroad(const std::string& args) {
    std::string command = std::string(OFFROAD_BINARY) + " " + args + " 2>/dev/null";
    ProgramRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class PlayScript : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("offroad-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ProgramRun play(const std::string& options, const std::string& script) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        return runOffroad("play " + options + " --quiet --data-dir " + (dir / "data").string() + " --script " +
                          file.string());
    }
};

struct BuildCase {
    const char* options;
    const char* mode;
    const char* horse;  // what `state` says about the horse
};

class EveryBuild : public PlayScript, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(EveryBuild, BuildsAndReportsTheScene) {
    const BuildCase& c = GetParam();
    ProgramRun run = play(c.options, "wait 2\nscreen\nstate\nprefs\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.mode), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("car: Jeep(Clone) at"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("player: Character(Clone) at"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.horse), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("PasueButton"), std::string::npos) << run.output;  // the interface is up
    EXPECT_EQ(run.output.find("built: loading"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("JeepCoveredDistance"), std::string::npos) << run.output;  // the odometer stores
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryBuild,
                         ::testing::Values(BuildCase{"--mode story --mission 1", "mode: story, mission 1", "horse: none"},
                                           BuildCase{"--mode story --mission 2", "mode: story, mission 2", "horse: Horse(Clone)"},
                                           BuildCase{"--mode story --mission 3", "mode: story, mission 3", "horse: Horse(Clone)"},
                                           BuildCase{"--mode story --mission 4", "mode: story, mission 4", "horse: Horse(Clone)"},
                                           BuildCase{"--mode openworld", "mode: open world", "horse: Horse(Clone)"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PlayScript, BadCommandsAreReportedAndTheSessionGoesOn) {
    ProgramRun run = play("--mode openworld", "wait 1\ntap NoSuchButton\nfly away\nwait -1\nstate\nquit\n");
    EXPECT_EQ(run.exitCode, 3);  // the script had errors
    EXPECT_NE(run.output.find("! nothing named 'NoSuchButton' is on screen"), std::string::npos);
    EXPECT_NE(run.output.find("! unknown command 'fly'"), std::string::npos);
    EXPECT_NE(run.output.find("! usage: wait SECONDS"), std::string::npos);
    EXPECT_NE(run.output.find("mode: open world"), std::string::npos);  // still running after the errors
}

TEST_F(PlayScript, DistancesSurviveARestartOfTheProgram) {
    ASSERT_EQ(play("--mode openworld", "wait 3\nquit\n").exitCode, 0);
    ProgramRun second = play("--mode openworld", "prefs\nquit\n");
    EXPECT_NE(second.output.find("JeepCoveredDistance = "), std::string::npos) << second.output;
}

TEST_F(PlayScript, UnreadableScriptAndBadOptions) {
    EXPECT_EQ(runOffroad("play --script " + (dir / "missing.txt").string()).exitCode, 2);
    EXPECT_EQ(runOffroad("play --mission 7").exitCode, 2);
    EXPECT_EQ(runOffroad("play --mode space").exitCode, 2);
    EXPECT_EQ(runOffroad("fly").exitCode, 2);
}

}  // namespace
