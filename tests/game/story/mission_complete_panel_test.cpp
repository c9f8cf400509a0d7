// The result screen in the real gameplay scene: what it pays, what progress it stores, and how
// its figures count up on the runtime's clock.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/pref_manager.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "game/story/mission_complete_panel.h"

#include <climits>
#include <cmath>
#include <set>
#include <string>

namespace {

using Modes = ModeSelection::GameModes;
using scenetest::shown;

// Ends missions in the gameplay scene by switching the result panel on, then reads back the coins,
// experience and progress in the preference store. The payout and the stored progress are complete
// as soon as show returns, while the displayed figures and the double-reward offer need frames to
// run. A test therefore calls load first, then sets times and stored values, then calls show.
// Tables rebuild the scene for each row by calling TearDown and SetUp themselves.
constexpr int kMission1Reward = 500;  // the first story template's reward

class ResultPanel : public scenetest::GameplaySceneTest {
protected:
    MissionCompletePanel* panel = nullptr;

    void load(Modes mode, int missionIndex = 0) {
        // The index is set before the scene loads, so the scene is built for that mission.
        PrefManager::MissionIndex = missionIndex;
        loadGameplay(mode);
        // The pointer belongs to the scene just loaded, so a rebuilt scene needs another load
        // before panel is used.
        panel = hub->MissionCompleted_Panel->getComponent<MissionCompletePanel>();
        ASSERT_NE(panel, nullptr);
        hub->LastDistance = 0.0f;
        // Rows of a table share one store: each starts from a fresh profile's values.
        for (const char* key : {"Coin", "Xp", "StoryModeMission"}) runtime.prefs().setInt(key, 0);
        // These resets run after loading, so a test that wants other stored values must write them
        // after load, or they are lost.
        runtime.prefs().setFloat("JeepCoveredDistance", 0.0f);
    }
    // A running open-world mission, as its template would register.
    OpenWorldMissionControllor& openWorldMission(float timeLeft, float totalTime, int reward) {
        // The time field counts down: 100 left of 300 means the mission took 200 s. Create the
        // mission before show, since the reward is read when the panel comes on.
        auto& mission = engine::GameObject::create("TestMission(Clone)").addComponent<OpenWorldMissionControllor>();
        mission.time = timeLeft;
        mission.totalTime = totalTime;
        mission.missionReward = reward;
        return mission;
    }
    // Only the change from off to on pays. Calling this while the panel is already on does nothing
    // more.
    void show() { hub->MissionCompleted_Panel->setActive(true); }
    // A missing text gives a readable mismatch instead of a crash on an empty reference.
    std::string text(const engine::Ref<engine::Text>& t) const { return t ? t->text : "<none>"; }
};

TEST_F(ResultPanel, TheTimeBonusIsPaidForAFastMissionInEitherMode) {
    struct Row {
        const char* what;
        Modes mode;
        float time;  // story: the mission's time; open world: seconds left of 300
        int total;
    };
    const Row rows[] = {
        {"story in exactly 180 s", Modes::StoryMode, 180.0f, kMission1Reward + 60},
        {"story in 180.02 s", Modes::StoryMode, 180.02f, kMission1Reward},
        {"open world with 30 s left", Modes::OpenWorldMode, 30.0f, 200},
        {"open world with 30.5 s left", Modes::OpenWorldMode, 30.5f, 260},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        load(row.mode);
        runtime.prefs().setInt("Coin", 1000);
        runtime.prefs().setInt("Xp", 3);
        if (row.mode == Modes::StoryMode) {
            hub->MissionTime = row.time;
        } else {
            openWorldMission(row.time, 300.0f, 200);
        }
        show();
        EXPECT_EQ(panel->TotalReward, row.total);
        EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 1000 + row.total);
        EXPECT_EQ(runtime.prefs().getInt("Xp", 0), 4);
        if (row.mode == Modes::OpenWorldMode) {
            EXPECT_FLOAT_EQ(panel->targetValueTimeMission, 300.0f - row.time);
        }
    }
}

TEST_F(ResultPanel, AStoryMissionStoresItsNumberTimeAndDistanceAndMovesTheIndexOn) {
    struct Row {
        const char* what;
        int index;
        int storedBefore;  // "StoryModeMission" before
        int storedAfter;   // a replay keeps a later number
    };
    const Row rows[] = {
        {"mission 2 for the first time", 1, 1, 2},
        {"mission 2 replayed after the fourth", 1, 4, 4},
        {"the fourth mission", 3, 3, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        load(Modes::StoryMode, row.index);
        runtime.prefs().setInt("StoryModeMission", row.storedBefore);
        runtime.prefs().setFloat("JeepCoveredDistance", 1.5f);
        PrefManager::isRestarted = true;
        hub->MissionTime = 95.0f;
        show();
        const std::string n = std::to_string(row.index + 1);
        EXPECT_EQ(runtime.prefs().getInt("StoryModeMission", 0), row.storedAfter);
        EXPECT_FLOAT_EQ(runtime.prefs().getFloat("MissionTime" + n, 0.0f), 95.0f);
        EXPECT_FLOAT_EQ(runtime.prefs().getFloat("MissionDistance" + n, 0.0f), 1.5f);
        EXPECT_EQ(PrefManager::MissionIndex, row.index + 1);
        EXPECT_FALSE(PrefManager::isRestarted);
        for (std::size_t i = 0; i < panel->MissionRenders.size(); ++i) {
            EXPECT_EQ(shown(panel->MissionRenders[i]), static_cast<int>(i) == row.index) << "picture " << i;
        }
    }
}

TEST_F(ResultPanel, TheOpenWorldPaysButStoresNoStoryProgress) {
    load(Modes::OpenWorldMode);
    openWorldMission(100.0f, 300.0f, 250);
    PrefManager::isRestarted = true;
    show();
    // 250 for the mission plus the 60 bonus, as 100 s were left.
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 310);
    EXPECT_EQ(runtime.prefs().getInt("Xp", 0), 1);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix
    // and catches any mission number.
    for (const auto& entry : runtime.prefs().entries()) {
        EXPECT_EQ(entry.key.rfind("MissionTime", 0), std::string::npos) << entry.key;
        EXPECT_EQ(entry.key.rfind("MissionDistance", 0), std::string::npos) << entry.key;
    }
    EXPECT_EQ(runtime.prefs().getInt("StoryModeMission", -1), 0);
    // Only a finished story mission clears the restart flag and moves the index, so both must come
    // through unchanged here.
    EXPECT_TRUE(PrefManager::isRestarted);
    EXPECT_EQ(PrefManager::MissionIndex, 0);
    EXPECT_FALSE(shown(panel->RestartButton));
    EXPECT_EQ(panel->NextButtonImage->sprite, panel->ContinueButtonSprite);
}

TEST_F(ResultPanel, ShowingThePanelHoldsTheCarAndClearsTheDrivingControls) {
    load(Modes::StoryMode);
    hub->CheckPointText->text = "3/5";
    // Pointers to members let the same list of controls be switched on before the panel shows and
    // checked after it.
    const engine::Ref<engine::GameObject> GameManager::*held[] = {&GameManager::PasueButton, &GameManager::jeepInput,
                                                                  &GameManager::CheckPoint, &GameManager::MissionTimerParent,
                                                                  &GameManager::uiJeep};
    // Switching them on first matters: a control that was already hidden would pass the later
    // check without the panel doing anything.
    for (auto field : held) (hub->*field)->setActive(true);
    show();
    EXPECT_EQ(hub->_selectedCarRigidbody->constraints, 10);
    EXPECT_EQ(hub->CheckPointText->text, "");
    EXPECT_EQ(hub->MissionTimerText->text, "");
    for (auto field : held) EXPECT_FALSE(shown(hub->*field));
}

TEST_F(ResultPanel, TheFiguresCountUpOneAfterAnotherAndAreFinalAtTwoAndAHalfSecondsAndAFrame) {
    load(Modes::StoryMode);
    hub->MissionTime = 3725.4f;  // 1 h 2 min 5.4 s
    runtime.prefs().setFloat("JeepCoveredDistance", 2.46f);
    show();
    // The sets keep each distinct text seen, so the checks below hold for every frame without
    // depending on which frame showed which number.
    std::set<std::string> timeShown, distanceShown;
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 150; ++i) {  // 2.5 s
        runtime.step(frame);
        timeShown.insert(text(panel->timeText));
        distanceShown.insert(text(panel->MissionDistanceText));
    }
    EXPECT_NE(text(panel->TotalRewardText), "560") << "the total is still counting";
    EXPECT_FALSE(shown(panel->reward_2x));
    // Frame 151 is the one that completes the count. At 3725.4 s the mission is far over 180 s, so
    // the bonus is 0 and the total stays 500.
    runtime.step(frame);
    EXPECT_EQ(text(panel->timeText), "01:02:05");
    EXPECT_EQ(text(panel->MissionDistanceText), "2.5KM");
    EXPECT_EQ(text(panel->timeRewardText), "0");
    EXPECT_EQ(text(panel->rewardText), "500");
    EXPECT_EQ(text(panel->TotalRewardText), "500");
    EXPECT_TRUE(shown(panel->XpText));
    EXPECT_TRUE(shown(panel->reward_2x));
    // While counting: whole numbers only, from 0 up to the rounded total; the unit comes at the end.
    EXPECT_TRUE(timeShown.count("0"));
    for (const std::string& t : timeShown) {
        // An empty text is the state before a figure's turn, and the clock format is its final
        // state. Anything else must be plain digits, here seconds up to 3725.
        if (t == "" || t == "01:02:05") continue;
        EXPECT_EQ(t.find_first_not_of("0123456789"), std::string::npos) << t;
        EXPECT_LE(std::stoi(t), 3725);
    }
    // 2.46 counts through 0, 1 and 2 and only then becomes the rounded 2.5KM.
    for (const std::string& d : distanceShown) EXPECT_TRUE(d == "" || d == "0" || d == "1" || d == "2" || d == "2.5KM") << d;
}

TEST_F(ResultPanel, TheDoubledRewardPaysTheTotalOnceMore) {
    load(Modes::StoryMode);
    hub->MissionTime = 60.0f;
    show();
    panel->GiveReward2x();  // before it is offered: nothing
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 560);
    // 2.6 s is just past the end of the count-up, when the offer appears.
    runtime.stepFor(2.6f);
    tap(panel->reward_2x);
    // 60 s earns the bonus, so the total is 560 and accepting the offer adds another 560. The
    // total text keeps showing 560, and a further call pays nothing because the offer is gone.
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 1120);
    EXPECT_FALSE(shown(panel->reward_2x));
    EXPECT_EQ(text(panel->TotalRewardText), "560");
    panel->GiveReward2x();
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 1120);
}

TEST_F(ResultPanel, SwitchingItOnWhileItIsOnPaysNothingMore) {
    load(Modes::StoryMode);
    show();
    runtime.step(1.0f / 60.0f);
    show();
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 560);
    EXPECT_EQ(runtime.prefs().getInt("Xp", 0), 1);
    // A second payout would have moved the index to 2 and the experience to 2.
    EXPECT_EQ(PrefManager::MissionIndex, 1);
}

TEST_F(ResultPanel, StoredValuesFromADamagedInstallNeitherCrashNorWrap) {
    struct Row {
        const char* what;
        void (*store)(engine::PrefStore&);
        int coin, xp, mission;
    };
    const Row rows[] = {
        {"negative coins", [](engine::PrefStore& p) { p.setInt("Coin", -40); }, -40 + 560, 1, 1},
        {"coins near the maximum", [](engine::PrefStore& p) { p.setInt("Coin", INT_MAX - 10); }, INT_MAX, 1, 1},
        {"experience at the maximum", [](engine::PrefStore& p) { p.setInt("Xp", INT_MAX); }, 560, INT_MAX, 1},
        {"coins and progress stored as text",
         [](engine::PrefStore& p) {
             p.setString("Coin", "lots");
             p.setString("StoryModeMission", "four");
         },
         560, 1, 1},
        // Read as every mission done, as the mission list reads it.
        {"a huge mission number stored", [](engine::PrefStore& p) { p.setInt("StoryModeMission", INT_MAX); }, 560, 1, 4},
        {"a negative mission number stored", [](engine::PrefStore& p) { p.setInt("StoryModeMission", -3); }, 560, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        load(Modes::StoryMode);
        row.store(runtime.prefs());
        hub->MissionTime = 10.0f;
        show();
        EXPECT_EQ(runtime.prefs().getInt("Coin", 0), row.coin);
        EXPECT_EQ(runtime.prefs().getInt("Xp", 0), row.xp);
        EXPECT_EQ(runtime.prefs().getInt("StoryModeMission", 0), row.mission);
        EXPECT_TRUE(runtime.prefs().hasKey("MissionTime1"));
    }
}

TEST_F(ResultPanel, ANonNumberTimeEarnsNoBonusAndIsStoredAsZero) {
    load(Modes::StoryMode);
    hub->MissionTime = std::nanf("");
    hub->IsTimer = false;  // the timer would overwrite it before the panel reads it
    show();
    EXPECT_EQ(panel->TotalReward, kMission1Reward);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(runtime.prefs().getFloat("MissionTime1", -1.0f), 0.0f);
    runtime.stepFor(2.6f);
    EXPECT_EQ(text(panel->timeText), "00:00:00");
}

TEST_F(ResultPanel, AnOfferLeftFromTheLastShowingStandsUntilPressedAndPaysTheNewTotal) {
    load(Modes::OpenWorldMode);
    OpenWorldMissionControllor& first = openWorldMission(100.0f, 300.0f, 100);
    show();
    runtime.stepFor(2.6f);
    ASSERT_TRUE(shown(panel->reward_2x));
    hub->MissionCompleted_Panel->setActive(false);  // continue, and the next mission ends
    engine::GameObject::destroy(&first.gameObject());
    runtime.stepFrames(1);
    hub->OpenWordMissions = openWorldMission(10.0f, 300.0f, 200);  // no time bonus: 200
    show();
    const int paid = runtime.prefs().getInt("Coin", 0);
    EXPECT_EQ(paid, 160 + 200);
    runtime.stepFor(0.5f);
    EXPECT_TRUE(shown(panel->reward_2x)) << "kept through the new count-up";
    tap(panel->reward_2x);
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), paid + 200);
    EXPECT_FALSE(shown(panel->reward_2x));
    runtime.stepFor(2.6f);
    EXPECT_TRUE(shown(panel->reward_2x)) << "offered again at the end of the count-up";
}

TEST_F(ResultPanel, AHugeRewardSaturatesTheTotal) {
    load(Modes::OpenWorldMode);
    // Adding the 60 bonus to INT_MAX - 5 would overflow an int. The total must stop at INT_MAX,
    // and so must the coins, which start from 0.
    openWorldMission(100.0f, 300.0f, INT_MAX - 5);
    show();
    EXPECT_EQ(panel->TotalReward, INT_MAX);
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), INT_MAX);
}

TEST_F(ResultPanel, MissingPiecesAreSkippedWithALine) {
    // No open-world mission registered: nothing to pay but the experience point.
    load(Modes::OpenWorldMode);
    show();
    EXPECT_EQ(runtime.prefs().getInt("Coin", 0), 0);
    EXPECT_EQ(runtime.prefs().getInt("Xp", 0), 1);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "with no mission running"), 1u);

    // A story index outside the pictures and the templates: paid, no picture, no progress.
    TearDown();
    SetUp();
    load(Modes::StoryMode);
    // The index changes after loading, so the scene is built normally for the first mission and
    // only the panel meets a number it has no picture for.
    PrefManager::MissionIndex = 7;
    // With the car's body reference empty there is nothing to hold, and the panel must still pay.
    hub->_selectedCarRigidbody.reset();
    show();
    EXPECT_EQ(runtime.prefs().getInt("Xp", 0), 1);
    EXPECT_EQ(runtime.prefs().getInt("StoryModeMission", -1), 0);
    EXPECT_EQ(PrefManager::MissionIndex, 7);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "has no picture on the result panel"), 1u);
}

}  // namespace
