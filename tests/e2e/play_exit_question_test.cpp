// The exit question through the program: BACK on the main panel asks it over whatever the main
// panel has open, and its YES and NO take the finger there, not the panel beneath.
#include "tests/e2e/play_output.h"
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

struct OpenPanel {
    const char* name;
    const char* opens;       // taps from the main panel that leave the panel open there
    const char* panel;       // as `screen` lists it
    const char* lastButton;  // the panel's button drawn last
};

void PrintTo(const OpenPanel& c, std::ostream* os) { *os << c.name; }

class ExitQuestion : public PlayScript, public ::testing::WithParamInterface<OpenPanel> {};

TEST_P(ExitQuestion, IsAnsweredOverThePanelOpenOnTheMainPanel) {
    const OpenPanel& c = GetParam();
    const ProgramRun run = play("", std::string("wait 1\n") + c.opens +
                                        "screen\ntap BackButton\nscreen\ntap ExitNoButton\nscreen\n"
                                        "tap BackButton\ntap ExitButton\nstate\n");
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 0) << out << run.errors;
    EXPECT_EQ(out.find("! "), std::string::npos) << "every tap found its button:\n" << out;

    const std::string before = e2e::outputOf(out, "screen", 0), asked = e2e::outputOf(out, "screen", 1), answered = e2e::outputOf(out, "screen", 2);
    ASSERT_NE(before.find(std::string("  ") + c.panel + "\n"), std::string::npos) << "the panel is open:\n" << before;
    // Drawn over the panel: listed after its last button, in the order a finger finds them.
    const std::size_t last = asked.find(std::string("  ") + c.lastButton);
    ASSERT_NE(last, std::string::npos) << asked;
    EXPECT_NE(asked.find("  ExitButton \"YES\"\n", last), std::string::npos) << asked;
    EXPECT_NE(asked.find("  ExitNoButton \"NO\"\n", last), std::string::npos) << asked;
    EXPECT_EQ(answered, before) << "NO closed the question and touched nothing beneath it";
    EXPECT_EQ(out.find("> state"), std::string::npos) << "YES quit the game:\n" << out;
}

INSTANTIATE_TEST_SUITE_P(
    Panels, ExitQuestion,
    ::testing::Values(
        // Opened by the scene data; its steering choices lie under NO.
        OpenPanel{"Settings", "tap SettingsButton\n", "SettingsPanel", "SettingsCloseButton"},
        OpenPanel{"SettingsOnItsSoundTab", "tap SettingsButton\ntap SettingsTab2\n", "SettingsPanel", "SettingsCloseButton"},
        OpenPanel{"Profile", "tap ProfileButton\n", "ProfilePanel", "ProfileBackButton"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
