// The mode screen through the real menu scene: the open-world lock by "Xp", and the two modes'
// ways on (the mission list with its way back, or the loading panel).
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/log.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"

#include <functional>

namespace {

using menutest::eventCount;
using menutest::MenuSceneTest;
using menutest::shown;

// Follows the choice of game mode from the mode panel to whatever it opens. The open-world lock is
// read from stored prefs, so a test that needs the button free must store Xp before openModes. A
// choice lands in the static ModeSelection::Modes, which outlives scenes, so tests that check it
// against a refused or changed choice give it a known value first. Story leads on to the mission
// list and rebinds the back button, while open world goes through the loading panel to the
// gameplay scene.
class Modes : public MenuSceneTest {
public:
    // Looked up through `menu` on each call, so it may be used only once startMenu has run.
    ModeSelection* modes() { return menu->ModePanel->getComponent<ModeSelection>(); }
    void openModes() {
        startMenu();
        tap("ModeButton");
        ASSERT_TRUE(shown(menu->ModePanel));
        ASSERT_NE(modes(), nullptr);
    }
};

// The limit is strict: 1 stays locked and 2 unlocks. The text "9" and the float 5.0 would both
// pass as numbers, but Xp counts only when stored as an int, so they leave the button locked.
TEST_F(Modes, TheOpenWorldButtonIsFreedOnlyByAnXpAboveOne) {
    struct Row {
        const char* what;
        std::function<void(engine::PrefStore&)> store;
        bool unlocked;
    } rows[] = {
        {"nothing stored", [](engine::PrefStore&) {}, false},
        {"Xp 1", [](engine::PrefStore& p) { p.setInt("Xp", 1); }, false},
        {"Xp 2", [](engine::PrefStore& p) { p.setInt("Xp", 2); }, true},
        {"Xp stored as text", [](engine::PrefStore& p) { p.setString("Xp", "9"); }, false},
        {"Xp stored as a float", [](engine::PrefStore& p) { p.setFloat("Xp", 5.0f); }, false},
    };
    for (const Row& row : rows) {
        // A new runtime for each row keeps an Xp stored by one row from unlocking the next.
        engine::Runtime fresh;
        content::registerContent(fresh);
        row.store(fresh.prefs());
        fresh.loadSceneNow(0);
        fresh.step(1.0f / 60.0f);
        UIManager& m = *UIManager::Instance;
        m.ModeButton();
        const ModeSelection& s = *m.ModePanel->getComponent<ModeSelection>();
        EXPECT_EQ(s.ModeButton->interactable, row.unlocked) << row.what;
        EXPECT_EQ(shown(s.LockImage), !row.unlocked) << row.what;
        EXPECT_EQ(fresh.log().count(engine::LogLevel::Error, ""), 0u) << row.what;
    }
}

TEST_F(Modes, TheLockedOpenWorldButtonIgnoresATap) {
    openModes();
    tap("OpenWorldModeButton");
    EXPECT_TRUE(shown(menu->ModePanel));
    EXPECT_FALSE(shown(menu->LoadingPanel));
    EXPECT_EQ(eventCount("OpenWorld_Mode"), 0u);
}

TEST_F(Modes, StoryShowsTheMissionListAndBackLeadsToTheModesThenTheMainPanel) {
    // Starts from the other mode, so the StoryMode expected after the tap can only come from the
    // tap.
    ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
    openModes();
    tap("StoryModeButton");
    EXPECT_EQ(ModeSelection::Modes, ModeSelection::GameModes::StoryMode);
    EXPECT_TRUE(shown(menu->LevelSelection));
    EXPECT_FALSE(shown(menu->ModePanel));
    // Exactly one action may be bound: a leftover one would run as well on the next back press. It
    // is the same ModeButton that opens the mode panel from the main panel.
    EXPECT_EQ(events().count(), 1u);
    EXPECT_TRUE(events().holds(*menu, &UIManager::ModeButton));
    EXPECT_EQ(eventCount("Story_Mode"), 1u);
    EXPECT_EQ(menu->topBarTitle->text, "MISSION SELECTION");

    back();
    EXPECT_TRUE(shown(menu->ModePanel));
    EXPECT_FALSE(shown(menu->LevelSelection));
    // The comparison is exact, and this title has two spaces between its words.
    EXPECT_EQ(menu->topBarTitle->text, "MODE  SELECTION");
    back();
    EXPECT_TRUE(shown(menu->MainPanel));
    EXPECT_FALSE(shown(menu->ModePanel));
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, ""), 0u) << "the scene fills every field used";
}

TEST_F(Modes, OpenWorldShowsTheLoadingPanelAndLoadsTheGameplayScene) {
    runtime.prefs().setInt("Xp", 2);
    openModes();
    tap("OpenWorldModeButton");
    EXPECT_EQ(ModeSelection::Modes, ModeSelection::GameModes::OpenWorldMode);
    EXPECT_EQ(eventCount("OpenWorld_Mode"), 1u);
    EXPECT_EQ(eventCount("Story_Mode"), 0u);
    // Half a second is enough here for both the loading panel and the scene change behind it.
    runtime.stepFor(0.5f);
    EXPECT_EQ(runtime.scenes().activeSceneName(), content::kGameplayScene);
    EXPECT_EQ(ModeSelection::Modes, ModeSelection::GameModes::OpenWorldMode) << "kept across the load";
}

TEST_F(Modes, AnUnknownModeIsIgnoredWithOneLine) {
    openModes();
    // Set after the panel is open, so the check below shows that the refused number 7 left the
    // mode as it was.
    ModeSelection::Modes = ModeSelection::GameModes::StoryMode;
    modes()->AssignEnums(7);
    EXPECT_EQ(ModeSelection::Modes, ModeSelection::GameModes::StoryMode);
    EXPECT_TRUE(shown(menu->ModePanel));
    EXPECT_FALSE(shown(menu->LevelSelection));
    EXPECT_FALSE(shown(menu->LoadingPanel));
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "no game mode 7"), 1u);
}

}  // namespace
