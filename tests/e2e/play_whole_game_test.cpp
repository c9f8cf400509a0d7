// The whole game as the demo plays it: in one session, one program run a step on the same profile
// with what each step must have stored, and twice from the same fresh directory to the same end.
#include "tests/e2e/program_fixture.h"

#include "app/demo_steps.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;
using e2e::findInOrder;

// What the profile holds after each step of the demo, in order.
struct AfterStep {
    // The balance, not the step's earnings: the second mission takes 2560 to 3370, its 750 reward
    // and 60 time bonus.
    int coins;
    // Stays at 4 once the story is through, while the later steps go on changing coins and xp.
    int storyDone;  // "StoryModeMission"
    int xp;
    // Read only by the test that runs one step at a time; an empty list asks for nothing.
    std::vector<const char*> events;  // logged during the step
};
// One row for each of app::demoSteps(), matched by position: a step added, removed or moved there
// needs the same change here, and the coins and xp of every later row adjusted, as they are
// running totals.
const AfterStep kAfter[] = {
    {2000, 0, 0, {}},
    {2560, 1, 1, {"Mud", "Stone_Pull_Area", "Mission_1_Completed"}},
    {3370, 2, 2, {"Mission_2_Bridge", "Mission_2_CarToe", "Mission_2_Completed"}},
    {4430, 3, 3, {"Mission_3_BuggyAttached", "Mission_3_Completed"}},
    {5990, 4, 4, {"Mission_4_Cmplt"}},
    {7570, 4, 7, {"StartedCheckPointsNorthRoad(Clone)", "StartedWoodNearPiles(Clone)", "WoodNearPiles(Clone)Cmplt",
                  "StartedTrolleyYard(Clone)", "TrolleyYard(Clone)Cmplt"}},
    {5870, 4, 7, {"Main_Garage_Btn", "SelectedPickup(Clone)"}},  // 800 the car, 900 its engine and paint
    {5870, 4, 7, {}},
};

// Running totals read from the profile, kept from one step to the next so that a step's own share
// can be told apart.
struct Distances {
    float car, onFoot, horse;
};

class WholeGame : public PlayScript {
protected:
    std::string demo() { return "demo --quiet --data-dir " + data().string(); }
    // Runs a single step as its own program, on the demo's clock and on the shared data directory,
    // which is how progress passes from one run to the next.
    ProgramRun step(const app::DemoStep& s) {
        return run("play --quiet --clock " + std::to_string(app::kDemoClock) + " --data-dir " + data().string() +
                   " --script " + writeScript(s.script).string());
    }
    std::unique_ptr<engine::PrefStore> prefs() {
        // Static, so the log outlives the store returned; a local one would be destroyed on
        // return.
        static engine::Log log;
        return engine::PrefStore::openFile(data() / "prefs.db", log);
    }
    std::string events() const { return e2e::readFile(data() / "events.log"); }
};

TEST_F(WholeGame, TheDemoPlaysEveryStepAndReportsTheProgressAfterEach) {
    const ProgramRun run = this->run(demo());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // The newline before "! " ties the mark to the start of a line, where a failed command is
    // reported.
    EXPECT_EQ(run.output.find("\n! "), std::string::npos) << "every command did what it says:\n" << run.output;
    EXPECT_EQ(run.errors, "") << "no warning on the way";
    const auto& steps = app::demoSteps();
    ASSERT_EQ(steps.size(), std::size(kAfter));
    std::size_t at = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].title);
        const std::string report = "--- after " + steps[i].title + "\n";
        // The search goes on from the previous report, so the reports must also come in the steps'
        // order.
        at = run.output.find(report, at);
        ASSERT_NE(at, std::string::npos) << run.output;
        // The closing newline keeps an expected xp of 1 from matching 12.
        const std::string coins = "coins: " + std::to_string(kAfter[i].coins) + ", xp: " + std::to_string(kAfter[i].xp) + "\n";
        const std::string completed = "(" + std::to_string(kAfter[i].storyDone) + " completed)";
        // The block ends at the first blank line; the + 1 keeps the newline that the coins text
        // ends on. With no blank line, npos + 1 wraps to 0 and the count becomes huge, so the
        // block runs to the end of the output.
        const std::string block = run.output.substr(at, run.output.find("\n\n", at) + 1 - at);
        EXPECT_NE(block.find(coins), std::string::npos) << block;
        EXPECT_NE(block.find(completed), std::string::npos) << block;
    }
    findInOrder(run.output, {"--- after The garage", "equipped car: 1 HAULER (Pickup(Clone))", "> drive-to-target 60 HouseTrigger",
                             "drove to HouseTrigger in ", "car: Pickup(Clone) at ", "car looks: paint 3,"});
}

// The demo's steps one program run each, on one profile: each starts from what the one before
// stored, and leaves its coins, progress, distances and events behind.
TEST_F(WholeGame, TheStepsPlayedOneRunAtATimeStoreWhatEachEarned) {
    const auto& steps = app::demoSteps();
    Distances before{0, 0, 0};
    // How much of the event log earlier steps wrote. The log grows over the runs, so without this
    // offset an event from an old step could satisfy a later one.
    std::size_t eventsSeen = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].title);
        const ProgramRun run = step(steps[i]);
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
        // Opened after the program has exited and closed at the end of the pass, before the next
        // run uses the same file.
        const auto store = prefs();
        // A missing balance reads as -1, which no row expects; for the two below, a missing key
        // counts as 0.
        EXPECT_EQ(store->getInt("Coin", -1), kAfter[i].coins);
        EXPECT_EQ(store->getInt("StoryModeMission", 0), kAfter[i].storyDone);
        EXPECT_EQ(store->getInt("Xp", 0), kAfter[i].xp);
        const Distances now{store->getFloat("JeepCoveredDistance", 0), store->getFloat("CharCoveredDistance", 0),
                            store->getFloat("HorseCoveredDistance", 0)};
        // Totals may stand still in a step that does not use that way of travel, but never fall.
        EXPECT_GE(now.car, before.car);
        EXPECT_GE(now.onFoot, before.onFoot);
        EXPECT_GE(now.horse, before.horse);
        const std::string logged = events().substr(eventsSeen);
        for (const char* event : kAfter[i].events) {
            EXPECT_NE(logged.find(std::string("\t") + event + "\n"), std::string::npos) << event << "\n" << logged;
        }
        eventsSeen += logged.size();
        // These checks are picked by title, so a step renamed in the demo must be renamed here for
        // its check to run.
        if (steps[i].title == "Story mission 1") {
            EXPECT_GT(now.car, 0.05f) << "driven to the friend's house";
        } else if (steps[i].title == "Story mission 3") {
            EXPECT_GT(now.horse, before.horse + 0.05f) << "ridden to the town";
        } else if (steps[i].title == "A drive in the bought car") {
            EXPECT_GT(now.car, before.car + 0.03f);
        }
        before = now;
    }
}

// The car's pose in the drive step's report, in metres.
bool carPose(const std::string& transcript, double pose[3]) {
    // The escaped brackets are literal; the three groups capture x, y and z, each with an optional
    // minus sign. The first such line in the transcript is the one used.
    const std::regex line(R"(car: Pickup\(Clone\) at \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\))");
    std::smatch m;
    if (!std::regex_search(transcript, m, line)) return false;
    // m[0] holds the whole match, so the coordinates start at m[1].
    for (int i = 0; i < 3; ++i) pose[i] = std::stod(m[i + 1].str());
    return true;
}

TEST_F(WholeGame, TheSameScriptTwiceFromTheSameFreshDirectoryEndsTheSame) {
    const ProgramRun first = run(demo());
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // Copied out before the directory is deleted; the temporary store is closed by the end of this
    // statement.
    const std::vector<engine::PrefEntry> stored = prefs()->entries();
    // Without this the second run would carry on from the first one's coins and missions.
    std::filesystem::remove_all(data());
    const ProgramRun second = run(demo());
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    const std::vector<engine::PrefEntry> again = prefs()->entries();

    ASSERT_EQ(stored.size(), again.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(stored[i].key);
        EXPECT_EQ(stored[i].key, again[i].key);
        EXPECT_EQ(stored[i].intValue, again[i].intValue);
        // Distances are sums of floats and get a small tolerance; whole numbers and strings must
        // be equal.
        EXPECT_NEAR(stored[i].floatValue, again[i].floatValue, 1e-4f);
        EXPECT_EQ(stored[i].stringValue, again[i].stringValue);
    }
    double a[3], b[3];
    ASSERT_TRUE(carPose(first.output, a) && carPose(second.output, b)) << first.output;
    EXPECT_LT(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 0.01) << "the bought car ends within a centimetre";
}

}  // namespace
