// The program end to end: every story mission and the open world built from the game's content
// and driven by a play script, as a player at a terminal would.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;
namespace fs = std::filesystem;

// The options text is pasted unquoted into the shell command that play() builds, so it may hold
// several words. The mode text must appear somewhere in what the script prints.
struct BuildCase {
    const char* name;
    const char* options;
    const char* mode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BuildCase. Without it a failing case would be shown as the raw bytes of three pointers.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface is used because PlayScript already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class EveryBuild : public PlayScript, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(EveryBuild, BuildsAndReportsTheScene) {
    const BuildCase& c = GetParam();
    // The wait has to come first: until a frame has run, `state` answers "built: not yet", as the
    // last test here shows.
    ProgramRun run = play(c.options, "wait 2\nscreen\nstate\nprefs\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.mode), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("car: Jeep(Clone) at"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("player: Character(Clone) at"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("horse: Horse(Clone)"), std::string::npos) << run.output;  // every build has one
    // The name must match what the program prints letter for letter, so changing the spelling here
    // alone fails the test.
    EXPECT_NE(run.output.find("PasueButton"), std::string::npos) << run.output;  // the interface is up
    EXPECT_EQ(run.output.find("built: loading"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("JeepCoveredDistance"), std::string::npos) << run.output;  // the odometer stores
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryBuild,
                         ::testing::Values(BuildCase{"Story1", "--mode story --mission 1", "mode: story, mission 1"},
                                           BuildCase{"Story2", "--mode story --mission 2", "mode: story, mission 2"},
                                           BuildCase{"Story3", "--mode story --mission 3", "mode: story, mission 3"},
                                           BuildCase{"Story4", "--mode story --mission 4", "mode: story, mission 4"},
                                           BuildCase{"OpenWorld", "--mode openworld", "mode: open world"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScript, BadCommandsAreReportedAndTheSessionGoesOn) {
    // Three lines fail in different ways: a missing button, an unknown command and a negative
    // time. The `state` after them shows that the later lines still run, although the exit code
    // remembers the errors.
    ProgramRun run = play("--mode openworld", "wait 1\ntap NoSuchButton\nfly away\nwait -1\nstate\nquit\n");
    EXPECT_EQ(run.exitCode, 3);  // the script had errors
    EXPECT_NE(run.output.find("! nothing named 'NoSuchButton' is on screen"), std::string::npos);
    EXPECT_NE(run.output.find("! unknown command 'fly'"), std::string::npos);
    EXPECT_NE(run.output.find("! usage: wait SECONDS"), std::string::npos);
    EXPECT_NE(run.output.find("mode: open world"), std::string::npos);  // still running after the errors
}

TEST_F(PlayScript, DistancesSurviveARestartOfTheProgram) {
    ASSERT_EQ(play("--mode openworld", "wait 3\nquit\n").exitCode, 0);
    // Both runs share data(), and play() fills the store only when that directory is absent. This
    // script lets no time pass before `prefs`, so the distance must come from what the first run
    // stored.
    ProgramRun second = play("--mode openworld", "prefs\nquit\n");
    EXPECT_NE(second.output.find("JeepCoveredDistance = "), std::string::npos) << second.output;
}

TEST_F(PlayScript, CommentsByteOrderMarkAndControlBytesInAScript) {
    // The literal is split after \x01 because a hex escape takes every hex digit that follows, and
    // the B of Button is one.
    ProgramRun run = play("--mode openworld",
                          "\xEF\xBB\xBFwait 1 # a second\n"
                          "   # an indented comment\n"
                          "\tstate\t# after a tab\n"
                          "tap Pasue\x01" "Button\x1B[2J\n"
                          "quit\n");
    EXPECT_EQ(run.exitCode, 3);  // only the tap failed
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
    // byte order mark left in the echo would fail it.
    EXPECT_EQ(run.output.rfind("> wait 1\n", 0), 0u) << run.output;  // the mark and the comment are gone
    EXPECT_EQ(run.output.find("comment"), std::string::npos) << run.output;  // comments are not echoed
    EXPECT_NE(run.output.find("> state\nscene: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("> tap Pasue\\x01Button\\x1B[2J\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("! nothing named 'Pasue\\x01Button\\x1B[2J'"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\x1B'), std::string::npos);
}

// A store anyone may have edited cannot act on the terminal or fake a line through `prefs`.
TEST_F(PlayScript, ControlBytesInStoredKeysAndValuesAreShownEscaped) {
    {
        // The block ends the store's life before the program opens the same file. As the directory
        // now exists, play() adds no entry of its own.
        engine::Log log;
        fs::create_directories(data());
        auto store = engine::PrefStore::openFile(data() / "prefs.db", log);
        // The newline and two spaces imitate the start of another entry in the listing. Escaped as
        // \x0A, they stay inside the quotes of this one.
        store->setString("Evil\x1B[2JKey", "ring\x07\n  Fake = 1");
    }
    ProgramRun run = play("--mode openworld", "prefs\nquit\n");
    EXPECT_NE(run.output.find("  Evil\\x1B[2JKey = \"ring\\x07\\x0A  Fake = 1\"\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\x1B'), std::string::npos);
    EXPECT_EQ(run.output.find('\x07'), std::string::npos);
}

TEST_F(PlayScript, ALineLongerThanFourKibibytesEndsTheScriptUnread) {
    ProgramRun run = play("--mode openworld", "state\nwait 1 " + std::string(5000, '1') + "\nprefs\nquit\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("! line 2 is longer than 4096 bytes"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("> prefs"), std::string::npos) << "nothing after the long line runs";
    // Five ones in a row occur only in the long line, so no part of it may be echoed, not even in
    // the error.
    EXPECT_EQ(run.output.find("11111"), std::string::npos);
}

TEST_F(PlayScript, StateBeforeTheFirstFrameSaysTheSceneIsNotBuilt) {
    ProgramRun run = play("--mode story --mission 2", "state\nwait 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto first = run.output.find("built: not yet");
    EXPECT_NE(first, std::string::npos) << run.output;
    EXPECT_LT(first, run.output.find("> wait 1"));
    // Searching from first + 1 skips the first answer, so a match would mean the scene was still
    // not built after a second of play.
    EXPECT_EQ(run.output.find("built: not yet", first + 1), std::string::npos) << run.output;
}

}  // namespace
