// The story-mission list through the real menu scene: what the stored progress unlocks and marks,
// the statistics in the result panel's formats, the choice handed over and the delayed loading.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/log.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/menu/mission_selection.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using menutest::eventCount;
using menutest::MenuSceneTest;
using menutest::shown;

// Drives the story-mission list from stored prefs to the loaded gameplay scene. Progress must be
// stored before the list is opened, since opening it is what sets locks, marks, statistics and
// PrefManager::MissionIndex. Most tests go through openList and the finger; the table tests build
// a fresh Runtime for each row and call the menu's methods directly. Missions count from 1 in pref
// keys, button names and events, but from 0 in MissionIndex and the list's arrays, so mission 3 is
// index 2.
class Missions : public MenuSceneTest {
public:
    // Points into the scene opened last. highlighted() reads it, so openList or the test itself
    // must set it first.
    MissionSelection* list = nullptr;

    // Takes the player's own route, main panel to modes to list, so a button missing on the way
    // fails here by name. It returns void because the ASSERT macros require that.
    void openList() {
        startMenu();
        tap("ModeButton");
        tap("StoryModeButton");
        list = menu->LevelSelection->getComponent<MissionSelection>();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(shown(menu->LevelSelection));
    }
    // Gives the index of the shown highlight, or -1 for none. A second highlight fails the test at
    // once, and the later index is returned.
    int highlighted() const {
        int found = -1;
        for (int i = 0; i < 4; ++i) {
            if (!shown(list->SelctionImages[i])) continue;
            EXPECT_EQ(found, -1) << "one highlight at a time";
            found = i;
        }
        return found;
    }
};

// The stored number is brought into 0..4 and becomes both the completed count and the index. One
// more mission is playable, up to 4, and the highlight stops at 3. Stored 2 thus gives missions 1
// and 2 completed, mission 3 playable and highlighted at index 2, and mission 4 locked.
TEST_F(Missions, StoredProgressUnlocksTheNextMissionAndMarksTheOnesBefore) {
    struct Row {
        int stored;
        int playable;   // missions 1..playable can be pressed
        int completed;  // missions 1..completed carry the mark and their statistics
        int index;      // MissionIndex after opening
        int highlight;
        bool warned;
    } rows[] = {
        {0, 1, 0, 0, 0, false},   // a fresh game: mission 1 only
        {1, 2, 1, 1, 1, false},
        {2, 3, 2, 2, 2, false},
        {4, 4, 4, 4, 3, false},   // all done: the index is one past, the last one is highlighted
        {-3, 1, 0, 0, 0, true},   // below the range reads as 0
        {99, 4, 4, 4, 3, true},   // beyond the range reads as 4
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        // Each row has its own prefs and log, so one row's warning cannot count in the next. The
        // fixture's finger is bound to the fixture's runtime, which is why the menu is driven by
        // calls below and not by taps.
        engine::Runtime fresh;
        content::registerContent(fresh);
        fresh.prefs().setInt("StoryModeMission", row.stored);
        // All four missions get figures, completed or not, so a "--KM" below is due to missing
        // completion and not to missing data. Mission 3 holds 4.5 and 185 seconds, shown as 4.5KM
        // and 00:03:05.
        for (int n = 1; n <= 4; ++n) {
            fresh.prefs().setFloat("MissionDistance" + std::to_string(n), 1.5f * static_cast<float>(n));
            fresh.prefs().setFloat("MissionTime" + std::to_string(n), 60.0f * static_cast<float>(n) + 5.0f);
        }
        // Set to true beforehand so that the false expected below proves the menu clears it.
        PrefManager::isRestarted = true;
        fresh.loadSceneNow(0);
        fresh.step(1.0f / 60.0f);
        UIManager& m = *UIManager::Instance;
        m.ModeButton();
        m.ModePanel->getComponent<ModeSelection>()->AssignEnums(0);
        // Must be fetched anew in each row, because the previous row's list went with its runtime.
        list = m.LevelSelection->getComponent<MissionSelection>();

        EXPECT_FALSE(PrefManager::isRestarted);
        EXPECT_EQ(PrefManager::MissionIndex, row.index);
        EXPECT_EQ(highlighted(), row.highlight);
        EXPECT_TRUE(shown(list->StartMissionBtn));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // i counts from 0 while the row holds counts, hence the plain less-than. With stored
            // 1, i = 0 is completed, i = 1 only playable, and i = 2 and 3 are locked.
            const bool playable = i < row.playable, completed = i < row.completed;
            EXPECT_EQ(list->MissionImages[i]->interactable, playable);
            EXPECT_EQ(shown(list->LockImages[i]), !playable);
            EXPECT_EQ(shown(list->MissionCompletedImages[i]), completed);
            EXPECT_EQ(shown(list->UnlockedTextObj[i]), playable && !completed);
            const std::string n = std::to_string(i + 1);
            static const char* const kDistances[] = {"1.5KM", "3.0KM", "4.5KM", "6.0KM"};
            EXPECT_EQ(list->MissionsDistanceText[i]->text, completed ? kDistances[i] : "--KM")
                << "not yet completed: the text set in the scene stays";
            if (completed) EXPECT_EQ(list->MissionTimeText[i]->text, "00:0" + n + ":05");
            else EXPECT_EQ(list->MissionTimeText[i]->text, "--:--:--");
        }
        // Completing mission 1 is reported as mission index 1 completing: the events lag by one.
        EXPECT_EQ(eventCount("StoryMission1Cmp"), row.completed >= 2 ? 1u : 0u);
        EXPECT_EQ(eventCount("StoryMission2Cmp"), row.completed >= 3 ? 1u : 0u);
        EXPECT_EQ(eventCount("StoryMission3Cmp"), row.completed >= 4 ? 1u : 0u);
        const auto debugOne = std::count_if(fresh.log().lines().begin(), fresh.log().lines().end(),
                                            [](const engine::LogLine& line) { return line.text == "1"; });
        EXPECT_EQ(debugOne, row.completed >= 2 ? 1 : 0) << "mission 1's completion is echoed to the debug log";
        EXPECT_EQ(fresh.log().count(engine::LogLevel::Warning, "\"StoryModeMission\""), row.warned ? 1u : 0u);
    }
}

// Hours, minutes and whole seconds are split from the total: 3725 is 1 hour, 2 minutes and 5
// seconds, and 125.4 loses its fraction to give 00:02:05. The distance is rounded with halves
// going up: 12.25 is exact in binary and must show 12.3, where printf's usual rounding to even
// would give 12.2.
TEST_F(Missions, StatisticsUseTheResultPanelsFormats) {
    struct Row {
        float distance, seconds;
        const char* distanceText;
        const char* timeText;
    } rows[] = {
        {3.5f, 125.4f, "3.5KM", "00:02:05"},
        {0.0f, 59.99f, "0.0KM", "00:00:59"},  // seconds are cut, not rounded
        {12.25f, 3725.0f, "12.3KM", "01:02:05"},
    };
    // No progress is stored, so mission 3 is still locked; ShowStats is called directly and fills
    // in its texts all the same.
    openList();
    for (const Row& row : rows) {
        runtime.prefs().setFloat("MissionDistance3", row.distance);
        runtime.prefs().setFloat("MissionTime3", row.seconds);
        list->ShowStats(2);
        EXPECT_EQ(list->MissionsDistanceText[2]->text, row.distanceText);
        EXPECT_EQ(list->MissionTimeText[2]->text, row.timeText);
    }
}

// Three rows hold a float that is no usable figure and two hold a value of another kind. The int 7
// is not converted to 7.0 but reads as the default 0, without a warning.
TEST_F(Missions, DamagedStoredValuesShowAsZeroAndNeverStopTheMenu) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* what;
        std::function<void(engine::PrefStore&, const std::string&)> damage;
        bool warned;  // a wrong kind reads as the default, which is no fault of the figure
    } rows[] = {
        {"negative", [](engine::PrefStore& p, const std::string& k) { p.setFloat(k, -40.0f); }, true},
        {"not a number", [nan](engine::PrefStore& p, const std::string& k) { p.setFloat(k, nan); }, true},
        {"infinite", [](engine::PrefStore& p, const std::string& k) { p.setFloat(k, INFINITY); }, true},
        {"text", [](engine::PrefStore& p, const std::string& k) { p.setString(k, "12.5"); }, false},
        {"an int", [](engine::PrefStore& p, const std::string& k) { p.setInt(k, 7); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Runtime fresh;
        content::registerContent(fresh);
        // All four missions count as completed, otherwise their scene texts would stay and the
        // damaged figures would not be read into them.
        fresh.prefs().setInt("StoryModeMission", 4);
        for (int n = 1; n <= 4; ++n) {
            row.damage(fresh.prefs(), "MissionDistance" + std::to_string(n));
            row.damage(fresh.prefs(), "MissionTime" + std::to_string(n));
        }
        // The mode screen passed on the way to the list decides its lock by Xp, so that value is
        // damaged too and must cause no error either.
        row.damage(fresh.prefs(), "Xp");
        fresh.loadSceneNow(0);
        fresh.step(1.0f / 60.0f);
        UIManager& m = *UIManager::Instance;
        m.ModeButton();
        m.ModePanel->getComponent<ModeSelection>()->AssignEnums(0);
        const MissionSelection& l = *m.LevelSelection->getComponent<MissionSelection>();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(l.MissionsDistanceText[i]->text, "0.0KM") << i;
            EXPECT_EQ(l.MissionTimeText[i]->text, "00:00:00") << i;
        }
        // Eight is four missions times two figures, one warning for each.
        EXPECT_EQ(fresh.log().count(engine::LogLevel::Warning, "shown as 0"), row.warned ? 8u : 0u);
        EXPECT_EQ(fresh.log().count(engine::LogLevel::Error, ""), 0u);
    }
}

// The text "3" is not parsed as a number, so only mission 1 is open, just as with nothing stored.
TEST_F(Missions, AWronglyTypedProgressReadsAsAFreshGame) {
    runtime.prefs().setString("StoryModeMission", "3");
    openList();
    EXPECT_TRUE(list->MissionImages[0]->interactable);
    EXPECT_FALSE(list->MissionImages[1]->interactable);
    EXPECT_EQ(PrefManager::MissionIndex, 0);
}

// The event goes out twice by design of the flow: once at the press, and once when the delayed
// step shows the loading panel. Code that counts these events must expect two for a choice made in
// the list.
TEST_F(Missions, AChoiceIsSentAtThePressAndAgainWhenTheLoadingStepRunsLater) {
    runtime.prefs().setInt("StoryModeMission", 1);
    openList();
    tap("MissionButton2");
    EXPECT_EQ(PrefManager::MissionIndex, 1);
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(eventCount("StoryMode_Mission2"), 1u);
    EXPECT_FALSE(shown(menu->LoadingPanel));
    // The two steps of 0.2 s and 0.1 s bracket the delay: still hidden after the first, shown once
    // 0.3 s is reached.
    runtime.stepFor(0.2f);
    EXPECT_FALSE(shown(menu->LoadingPanel)) << "0.3 s after the press, not before";
    runtime.stepFor(0.1f);
    EXPECT_TRUE(shown(menu->LoadingPanel));
    EXPECT_EQ(eventCount("StoryMode_Mission2"), 2u);
    runtime.stepFor(1.0f);
    EXPECT_EQ(runtime.scenes().activeSceneName(), content::kGameplayScene) << "one load, into the gameplay scene";
    EXPECT_EQ(PrefManager::MissionIndex, 1);
}

// With all four done the index is 4, one past the last entry. The start button must bring it back
// to 3 before anything is loaded, and unlike a press in the list it shows the loading panel with
// no delay.
TEST_F(Missions, AfterTheLastMissionTheLoadingStepPlaysMissionFour) {
    runtime.prefs().setInt("StoryModeMission", 4);
    openList();
    ASSERT_EQ(PrefManager::MissionIndex, 4);
    tap("StartMissionButton");
    EXPECT_EQ(PrefManager::MissionIndex, 3);
    EXPECT_EQ(highlighted(), 3);
    EXPECT_EQ(eventCount("StoryMode_Mission4"), 1u);
    EXPECT_TRUE(shown(menu->LoadingPanel));
}

// The press on the list's last entry is followed 0.3 s later by the loading step, which turns the
// one-past index into mission 4 and loads it.
TEST_F(Missions, AfterTheLastMissionThePressAndItsDelayedStepLoadMissionFour) {
    runtime.prefs().setInt("StoryModeMission", 4);
    openList();
    tap("MissionButton4");
    // The press alone takes the index from 4 to 3; the delayed step must then leave it there.
    ASSERT_EQ(PrefManager::MissionIndex, 3);
    runtime.stepFor(0.3f);
    ASSERT_TRUE(shown(menu->LoadingPanel));
    EXPECT_EQ(PrefManager::MissionIndex, 3);
    runtime.stepFor(1.0f);
    EXPECT_EQ(runtime.scenes().activeSceneName(), content::kGameplayScene);
    EXPECT_EQ(PrefManager::MissionIndex, 3) << "story mission 4 is the one built";
}

// Valid numbers are 0 to 3, so 4 is the first one past the end. The calls skip the buttons, which
// could not pass such a number.
TEST_F(Missions, ABadMissionNumberIsIgnored) {
    runtime.prefs().setInt("StoryModeMission", 2);
    openList();
    for (int bad : {-1, 4, 7}) {
        list->SelectMissionToPlay(bad);
        EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "no story mission " + std::to_string(bad)), 1u);
    }
    // Well beyond the 0.3 s delay, so a loading step wrongly started by a bad number would have
    // shown by now.
    runtime.stepFor(1.0f);
    EXPECT_EQ(PrefManager::MissionIndex, 2);
    EXPECT_EQ(highlighted(), 2);
    EXPECT_FALSE(shown(menu->LoadingPanel));
    // The total is checked, not single names, so any extra event fails. StoryMission1Cmp is there
    // because two missions are stored as completed.
    EXPECT_EQ(pkg::analytics::Analytics::events().size(), 3u) << "Start_Pressed, Story_Mode and StoryMission1Cmp only";
}

// In a fresh game only mission 1 is playable; the 0.5 s wait outlasts the delay that follows an
// accepted press.
TEST_F(Missions, ALockedMissionIgnoresATap) {
    openList();
    tap("MissionButton3");
    runtime.stepFor(0.5f);
    EXPECT_EQ(PrefManager::MissionIndex, 0);
    EXPECT_FALSE(shown(menu->LoadingPanel));
}

}  // namespace
