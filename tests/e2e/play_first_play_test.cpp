// The very first play of story mission 1 through the program, on a profile `offroad` makes
// itself: the on-foot lesson, the friend's call answered by a drag, the typed dialogue, the walk
// to the car and the driving lesson up to the steering hint; then the next load of that profile.
#include "tests/e2e/program_fixture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// A line being typed: the whole of it, or (not `whole`) a growing start of it.
struct Typed {
    const char* text;
    const char* line;
    bool whole;
};

// What a player does, then what the `screen` after it shows and does not show. A name stands
// for its panel or button line, or a text's line as `name: "value"`.
struct Step {
    const char* play;
    std::vector<std::string> shows;
    std::vector<std::string> hides;
    std::vector<Typed> typed = {};
};

const std::vector<Step>& firstPlay() {
    static const std::vector<Step> steps = {
        {"wait 3",  // only the joystick, with its hint
         {"JoyStickTut", "GlowJoyStick", R"(JoyStickTutCaption: "MOVE WITH THE JOYSTICK")", "PasueButton"},
         {"PunchButtonChar", "JumpButtonChar", "SitButtonChar", "SprintButtonChar", "RaceBtnJeep", "EnterButton", "CallPanel"}},
        {"drag JoyStick 0 60 0.5",
         {"CharCameraSwipeLeft", R"(CharCameraSwipeLeftCaption: "SWIPE LEFT TO LOOK")"},
         {"JoyStickTut", "GlowJoyStick"}},
        {"drag LookArea -200 0", {R"(CharCameraSwipeRightCaption: "SWIPE RIGHT TO LOOK")"}, {"CharCameraSwipeLeft"}},
        {"drag LookArea 200 0\nwait 0.3", {}, {"CharCameraSwipeRight", "PunchButtonChar"}},  // the punch 0.6 s on
        {"wait 0.5", {"PunchButtonChar", "PunchGlow", R"(PunchButtonTutCaption: "TAP TO PUNCH")"}, {"JumpButtonChar"}},
        {"tap PunchButtonChar", {"JumpButtonChar", "JumpGlow", R"(JumpButtonTutCaption: "TAP TO JUMP")"}, {"PunchButtonTut", "SitButtonChar"}},
        {"tap JumpButtonChar", {"SitButtonChar", "SitGlow", R"(SitButtonTutCaption: "TAP TO CROUCH")"}, {"JumpButtonTut", "SprintButtonChar"}},
        {"tap SitButtonChar", {"SprintButtonChar", "SprintGlow", R"(SprintButtonTutCaption: "TAP TO SPRINT")"}, {"SitButtonTut"}},
        {"tap SprintButtonChar\nwait 1.3", {"PunchButtonChar", "SprintButtonChar"}, {"SprintButtonTut", "CallPanel"}},  // the call 1.5 s on
        {"wait 0.3",  // the first call, with its hint; the character held, the mission's heads-up hidden
         {"CallPanel", R"(CallerText: "FRIEND CALLING")", R"(TutCallText: "DRAG THE PHONE TO ANSWER")"},
         {"JoyStickBase", "PunchButtonChar", "PasueButton", "MissionTimerParent", "objectivePanel"}},
        {"drag CallIcon 60 0\nwait 0.3",
         {"SplitScreen"},
         {"CallPanel", "TutCallText", "DialougeTextChar2"},
         {{"DialougeTextChar1", "MORNING! ARE YOU UP?", false}}},
        {"wait 0.3", {"SplitScreen"}, {"DialougeTextChar2"}, {{"DialougeTextChar1", "MORNING! ARE YOU UP?", false}}},
        {"wait 0.6", {}, {"DialougeTextChar2"}, {{"DialougeTextChar1", "MORNING! ARE YOU UP?", true}}},
        {"wait 2.2", {}, {}, {{"DialougeTextChar1", "MORNING! ARE YOU UP?", true}, {"DialougeTextChar2", "JUST GOT UP. WHAT'S UP?", false}}},
        {"wait 0.3", {}, {}, {{"DialougeTextChar2", "JUST GOT UP. WHAT'S UP?", false}}},
        {"wait 3.3",  // the next exchange: the friend's new line, the player's last one still up
         {},
         {},
         {{"DialougeTextChar1", "A ROCK FELL ON THE FARM ROAD.", true}, {"DialougeTextChar2", "JUST GOT UP. WHAT'S UP?", true}}},
        {"wait 8.5", {}, {}, {{"DialougeTextChar1", "GREAT, I'LL WAIT THERE.", true}, {"DialougeTextChar2", "ON MY WAY. SEE YOU SOON!", true}}},
        {"wait 1", {"SplitScreen"}, {"DialougeTextChar1", "DialougeTextChar2"}},  // the talk over, both texts cleared
        {"wait 1.5",  // the split screen closed 17.3 s after the answer: to the car
         {"JoyStickBase", "PunchButtonChar", "PasueButton", "MissionTimerParent", R"(ObjText: "WALK TO THE JEEP")"},
         {"SplitScreen"}},
        {"drag JoyStick 90 85 1.9", {"EnterButton", "EnterInCarText", R"(EnterInCarCaption: "GET IN THE CAR")"}, {"RaceBtnJeep"}},
        {"tap EnterButton\nwait 6.5",  // seated: the race and brake buttons with their hints, no steering yet
         {"RaceBtnJeep", "BreakBtnJeep", "RaceGlow", R"(RaceTextCaption: "PRESS TO DRIVE")", R"(GasTextCaption: "PRESS TO BRAKE")"},
         {"EnterButton", "EnterInCarText", "LeftBtnJeep", "RightBtnJeep", "LeftRightJeepText"}},
        {"press RaceBtnJeep\nwait 0.2", {"RaceBtnJeep"}, {"RaceText", "GasText", "RaceGlow", "LeftRightJeepText"}},  // steering 0.35 s on
        {"wait 0.3",
         {"LeftBtnJeep", "RightBtnJeep", "LeftJeepGlow", "RightJeepGlow", R"(LeftRightJeepTextCaption: "PRESS LEFT AND RIGHT TO STEER")"},
         {}},
        {"release RaceBtnJeep\ntap LeftBtnJeep", {"LeftBtnJeep", "RightBtnJeep"}, {"LeftRightJeepText", "LeftJeepGlow", "RightJeepGlow"}},
    };
    return steps;
}

// The reply of each command, in order, keyed by the command as echoed.
std::vector<std::pair<std::string, std::vector<std::string>>> replies(const std::string& out) {
    std::vector<std::pair<std::string, std::vector<std::string>>> all;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("> ", 0) == 0) {
            all.push_back({line.substr(2), {}});
        } else if (!all.empty()) {
            const auto start = line.find_first_not_of(' ');
            all.back().second.push_back(start == std::string::npos ? std::string() : line.substr(start));
        }
    }
    return all;
}

// A screen line for `name`: the name alone, or followed by its label or value.
const std::string* lineFor(const std::vector<std::string>& screen, const std::string& name) {
    for (const std::string& line : screen) {
        if (line == name) return &line;
        if (line.rfind(name, 0) == 0 && line.size() > name.size() && (line[name.size()] == ' ' || line[name.size()] == ':'))
            return &line;
    }
    return nullptr;
}

// The value of `text: "value"` on the screen, or nothing when the text is not shown.
std::optional<std::string> valueOf(const std::vector<std::string>& screen, const std::string& text) {
    const std::string* line = lineFor(screen, text);
    const std::string head = text + ": \"";
    if (!line || line->rfind(head, 0) != 0 || line->back() != '"') return std::nullopt;
    return line->substr(head.size(), line->size() - head.size() - 1);
}

std::string commandsOf(const std::vector<Step>& steps) {
    std::string script;
    for (const Step& s : steps) script += std::string(s.play) + "\nscreen\n";
    return script + "prefs\nquit\n";
}

class FirstPlay : public PlayScript {
protected:
    // A data directory `offroad` makes itself, as on a player's first start.
    ProgramRun playStoryOne(const std::string& script) {
        return run("play --quiet --data-dir " + data().string() + " --mode story --mission 1 --script " + writeScript(script).string());
    }
};

TEST_F(FirstPlay, AFreshProfileLearnsToWalkTakesTheCallAndLearnsToDrive) {
    const std::vector<Step>& steps = firstPlay();
    const ProgramRun run = playStoryOne(commandsOf(steps));
    // On a failed command the play goes on: the steps below say where it went wrong.
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output.find("\n! "), std::string::npos) << "a command failed:\n" << run.output;

    const auto all = replies(run.output);
    std::map<std::string, std::size_t> typedSoFar;  // how much of each text's line was seen last
    std::size_t step = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].first != "screen") continue;
        ASSERT_LT(step, steps.size());
        const Step& s = steps[step++];
        const std::vector<std::string>& screen = all[i].second;
        SCOPED_TRACE(std::string("after: ") + s.play);
        for (const std::string& name : s.shows) EXPECT_NE(lineFor(screen, name), nullptr) << name << " not shown";
        for (const std::string& name : s.hides) EXPECT_EQ(lineFor(screen, name), nullptr) << name << " still shown";
        for (const Typed& t : s.typed) {
            const std::string line = t.line;
            const std::optional<std::string> shown = valueOf(screen, t.text);
            ASSERT_TRUE(shown.has_value()) << t.text << " not shown";
            if (t.whole) {
                EXPECT_EQ(*shown, line) << t.text;
            } else {
                EXPECT_FALSE(shown->empty()) << t.text;
                EXPECT_LT(shown->size(), line.size()) << t.text << " typed whole already";
                EXPECT_EQ(line.rfind(*shown, 0), 0u) << t.text << ": \"" << *shown << "\" does not start the line";
                EXPECT_GT(shown->size(), typedSoFar[t.text]) << t.text << " did not grow";
            }
            typedSoFar[t.text] = t.whole ? 0 : shown->size();
        }
    }
    EXPECT_EQ(step, steps.size());

    ASSERT_FALSE(all.empty());
    ASSERT_EQ(all[all.size() - 2].first, "prefs");
    const std::vector<std::string>& prefs = all[all.size() - 2].second;
    for (const char* key : {"JostickTutEnd", "DragCamera", "ActiveCharCont", "TutorialChar", "IsPhoneFistTime", "EnterFirstTime",
                            "LeftRightTut", "ActiveRaceAndGas", "TutorialCar"}) {
        EXPECT_NE(std::find(prefs.begin(), prefs.end(), std::string(key) + " = 1"), prefs.end()) << key;
    }
}

// The same profile loaded again: no lesson, and the friend calls 2.5 s after the first joystick
// drag, with no hint this time.
TEST_F(FirstPlay, TheNextLoadSkipsTheLessonAndTheFriendCallsAfterTheFirstDrag) {
    const std::vector<Step>& steps = firstPlay();
    std::string lesson;
    for (const Step& s : steps) {
        lesson += std::string(s.play) + "\n";
        if (std::string(s.play).rfind("drag CallIcon", 0) == 0) break;
    }
    const ProgramRun first = playStoryOne(lesson + "wait 18\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;

    const ProgramRun next = playStoryOne("wait 3\nscreen\ndrag JoyStick 0 60 0.5\nwait 1.5\nscreen\nwait 1.5\nscreen\nquit\n");
    ASSERT_EQ(next.exitCode, 0) << next.output << next.errors;
    const auto all = replies(next.output);
    std::vector<const std::vector<std::string>*> screens;
    for (const auto& [command, reply] : all) {
        if (command == "screen") screens.push_back(&reply);
    }
    ASSERT_EQ(screens.size(), 3u) << next.output;
    for (const char* name : {"PunchButtonChar", "SprintButtonChar"}) EXPECT_NE(lineFor(*screens[0], name), nullptr) << name;
    for (const char* name : {"JoyStickTut", "CallPanel"}) EXPECT_EQ(lineFor(*screens[0], name), nullptr) << name;
    EXPECT_EQ(lineFor(*screens[1], "CallPanel"), nullptr) << "called before 2.5 s";
    EXPECT_NE(lineFor(*screens[2], "CallPanel"), nullptr);
    EXPECT_NE(lineFor(*screens[2], "MissionTimerParent"), nullptr) << "a later call keeps the mission timer";
    EXPECT_EQ(lineFor(*screens[2], "TutCallText"), nullptr) << "the drag hint is for the first call only";
}

}  // namespace
