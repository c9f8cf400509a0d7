// The HUD's buttons lie apart: seated in the car and on foot again, no button of the HUD is
// covered where a finger taps it, so every one of them can be pressed.
#include "tests/e2e/program_fixture.h"

#include <iterator>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// The `buttons:` lines of the `screen` numbered `nth` from 0.
std::string buttonsOf(const std::string& out, std::size_t nth) {
    std::size_t at = out.find("> screen\n");
    for (std::size_t i = 0; i < nth && at != std::string::npos; ++i) at = out.find("> screen\n", at + 1);
    if (at == std::string::npos) return {};
    const std::size_t from = out.find("\nbuttons:\n", at);
    if (from == std::string::npos) return {};
    const std::size_t to = out.find("\n> ", from + 1);
    return out.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST_F(PlayScript, SeatedAndOnFootNoHudButtonCoversAnother) {
    const struct {
        const char* step;
        const char* gesture;
        const char* expected; // a button the screen must list
    } steps[] = {
        {"seated", "wait 2\ndrag JoyStick 90 120 1\nwait 0.5\ntap EnterButton\nwait 4.6", "  slipButton"},
        {"on foot", "tap ExitButton\nwait 5", "  EnterButton"},
    };
    std::string script;
    for (const auto& step : steps) script += std::string(step.gesture) + "\nscreen\n";
    const ProgramRun run = play("--mode openworld", script + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        SCOPED_TRACE(step.step);
        const std::string buttons = buttonsOf(run.output, i);
        ASSERT_NE(buttons.find(step.expected), std::string::npos) << run.output;
        EXPECT_EQ(buttons.find("(covered by"), std::string::npos) << buttons;
    }
}

}  // namespace
