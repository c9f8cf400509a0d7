// The menu controller through the real menu scene: the first-run grant, the start sequence, the
// coin wallet, the screens and their back-button walks, quitting and the instance rule.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/log.h"
#include "engine/media/quality_settings.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

#include <climits>
#include <optional>
#include <vector>

namespace {

using menutest::eventCount;
using menutest::MenuSceneTest;
using menutest::shown;

using Menu = MenuSceneTest;

// The grant hangs on RewardFirstTime, not on the balance. Loading the scene pays it and sets the
// flag to 1, so the second load, which finds the same store, leaves the 2000 alone. The coin label
// is read only after a frame has run.
TEST_F(Menu, AFreshStoreGrantsTwoThousandCoinsBeforeTheFirstFrameAndNeverAgain) {
    runtime.loadSceneNow(0);
    EXPECT_EQ(runtime.prefs().getInt("RewardFirstTime", 0), 1);
    EXPECT_EQ(coins(), 2000);
    ASSERT_NE(UIManager::Instance.get(), nullptr) << "the controller is registered as it wakes";
    runtime.step(1.0f / 60.0f);
    EXPECT_EQ(UIManager::Instance->Cointext->text, "2000");

    runtime.loadSceneNow(0);  // the next start
    runtime.step(1.0f / 60.0f);
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(UIManager::Instance->Cointext->text, "2000");
}

// The single handler matters as much as which one it is: a second one left in the event would also
// run on a back press.
TEST_F(Menu, TheStartShowsTheMainMenuWithItsOneBackHandlerAndTheCameraPose) {
    startMenu();
    EXPECT_EQ(menu->topBarTitle->text, "MAIN MENU");
    EXPECT_EQ(events().count(), 1u);
    EXPECT_TRUE(events().holds(*menu, &UIManager::MainMenuBack));
    EXPECT_FLOAT_EQ(menu->MyCamera->rotationYAxis, 500.4325f);
    EXPECT_FLOAT_EQ(menu->MyCamera->rotationXAxis, 9.486201f);
    EXPECT_TRUE(shown(menu->MainPanel));
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "UIManager"), 0u) << "the scene fills every field used";
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Error, ""), 0u);
}

TEST_F(Menu, TheAnalyticsCheckInitialisesTheServiceOrLogsWhyNot) {
    using pkg::analytics::Analytics;
    using pkg::analytics::DependencyStatus;
    // The status is set before the menu starts because the start runs the check itself. The later
    // call by hand repeats it with the service available, and the error count staying at 1 shows
    // that success logs no error.
    Analytics::setDependencyStatus(DependencyStatus::UnavailableMissing);
    startMenu();
    EXPECT_FALSE(Analytics::initialised());
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Error, "analytics dependencies: UnavailableMissing"), 1u);
    Analytics::setDependencyStatus(DependencyStatus::Available);
    menu->InitialiazeAnalytics();
    EXPECT_TRUE(Analytics::initialised());
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Error, ""), 1u);
}

TEST_F(Menu, TheStoredQualityLevelIsAppliedWithOneAsTheDefault) {
    struct Row {
        // Empty means that no key is written at all, which differs from a stored 0: the first
        // gives level 1, the second level 0.
        std::optional<int> stored;
        int applied;
        bool warned;
    } rows[] = {
        {std::nullopt, 1, false},  // nothing stored: the menu's own default
        {0, 0, false},
        {2, 2, false},
        {9, 2, true},   // beyond the list: the highest level, one warning
        {-3, 0, true},  // negative: the lowest
    };
    for (const Row& row : rows) {
        // Every row gets its own runtime, so neither a stored level nor a logged warning from an
        // earlier row can reach it.
        engine::Runtime fresh;
        content::registerContent(fresh);
        if (row.stored) fresh.prefs().setInt("QualityLevel", *row.stored);
        fresh.loadSceneNow(0);
        fresh.step(1.0f / 60.0f);
        // The -100 only labels the row with nothing stored in a failure message; it is never
        // applied.
        EXPECT_EQ(QualitySettings::getQualityLevel(), row.applied) << (row.stored ? *row.stored : -100);
        EXPECT_EQ(fresh.log().count(engine::LogLevel::Warning, "quality level") > 0, row.warned);
    }
}

// A price is paid only when the balance covers it, and the store and the label then change
// together. For the negative price, INT_MAX - 1 less -10 would be INT_MAX + 9, past the range of
// int, so the result stops at INT_MAX. A balance of -40 cannot cover a price of 1 and stays as it
// was.
TEST_F(Menu, PaymentsPayTheBalanceExactlyAndRefuseAShortfall) {
    struct Row {
        const char* shows;
        int balance;
        int price;
        bool paid;
        int after;
    } rows[] = {
        {"the whole balance pays, leaving 0", 500, 500, true, 0},
        {"one coin short is refused", 500, 501, false, 500},
        {"a free item pays", 0, 0, true, 0},
        {"a negative price is held at the maximum", INT_MAX - 1, -10, true, INT_MAX},
        {"a negative balance pays nothing", -40, 1, false, -40},
    };
    startMenu();
    for (const Row& row : rows) {
        // A refusal opens this notice and nothing here closes it, so it is hidden by hand;
        // otherwise the next paid row would still find it shown.
        menu->notEnoughCoins->setActive(false);
        runtime.prefs().setInt("Coin", row.balance);
        EXPECT_EQ(menu->DetectMoney(row.price), row.paid) << row.shows;
        EXPECT_EQ(coins(), row.after) << row.shows;
        EXPECT_EQ(shown(menu->notEnoughCoins), !row.paid) << row.shows;
        if (row.paid) {
            EXPECT_EQ(menu->Cointext->text, std::to_string(row.after)) << row.shows;
        }
    }
}

// The balance lives in the store and is read again for each addition, so 7 written directly plus 3
// gives 10 whatever the label showed. Near the top, INT_MAX - 10 plus 1000 stops at INT_MAX
// instead of wrapping to a negative balance. The text value counts as 0, so adding 5 leaves 5.
TEST_F(Menu, AddingCoinsReadsTheStoreAfreshAndSaturatesAtTheMaximum) {
    startMenu();
    runtime.prefs().setInt("Coin", 7);  // written behind the controller's back
    menu->CoinHandling(3);
    EXPECT_EQ(coins(), 10);
    runtime.prefs().setInt("Coin", INT_MAX - 10);
    menu->CoinHandling(1000);
    EXPECT_EQ(coins(), INT_MAX);
    EXPECT_EQ(menu->Cointext->text, std::to_string(INT_MAX));
    runtime.prefs().setString("Coin", "lots");  // wrongly typed: read as the default
    menu->CoinHandling(5);
    EXPECT_EQ(coins(), 5);
}

// What a back press shows, and the one handler the event holds, after each tap of a walk.
struct Step {
    const char* what;
    const char* button;
    // This is the handler the next back press will run, not the one that has just run: opening the
    // mode screen leaves ReturnToMainPanel waiting.
    void (UIManager::*handler)();
    engine::Ref<engine::GameObject> UIManager::*screen;  // shown after the step
};

// The order of the rows is fixed, since each tap starts from the screen the row before it left.
// Going back from the mission list runs ModeButton, which puts ReturnToMainPanel in the event
// again. The last press keeps MainMenuBack and leaves the exit panel open, so a caller must close
// it before another walk.
const Step kStoryWalk[] = {
    {"start", "ModeButton", &UIManager::ReturnToMainPanel, &UIManager::ModePanel},
    {"story", "StoryModeButton", &UIManager::ModeButton, &UIManager::LevelSelection},
    {"back to the mode screen", "BackButton", &UIManager::ReturnToMainPanel, &UIManager::ModePanel},
    {"back to the main panel", "BackButton", &UIManager::MainMenuBack, &UIManager::MainPanel},
    {"back: the exit panel", "BackButton", &UIManager::MainMenuBack, &UIManager::exitGamePanel},
};
// This walk ends on the main panel with MainMenuBack in place, so it can be repeated or followed
// by the story walk with no clearing up.
const Step kGarageWalk[] = {
    {"garage", "GarageButton", &UIManager::ReturnToMainPanel, &UIManager::GaragePanel},
    {"back to the main panel", "BackButton", &UIManager::MainMenuBack, &UIManager::MainPanel},
};

// The count and the handler are checked together, because holds alone would still pass if a screen
// added its handler without removing the previous one. A failed ASSERT here leaves only this
// function, not the test that called it; the round number in the message tells where a long run
// broke.
void walk(MenuSceneTest& t, UIManager& m, const Step* steps, std::size_t count, int round) {
    for (std::size_t i = 0; i < count; ++i) {
        const Step& s = steps[i];
        t.tap(s.button);
        ASSERT_EQ(m.BackButtonEvents->count(), 1u) << s.what << ", round " << round;
        ASSERT_TRUE(m.BackButtonEvents->holds(m, s.handler)) << s.what << ", round " << round;
        ASSERT_TRUE(shown(m.*s.screen)) << s.what << ", round " << round;
    }
}

TEST_F(Menu, BackWalksLeaveOneHandlerAfterEachStep) {
    startMenu();
    walk(*this, *menu, kStoryWalk, std::size(kStoryWalk), 0);
    EXPECT_FALSE(shown(menu->ModePanel));
    EXPECT_FALSE(shown(menu->LevelSelection)) << "the mode screen hides the mission list";
    EXPECT_EQ(menu->topBarTitle->text, "MAIN MENU");
    // The story walk ends with the exit panel open, and it would take the touch meant for the
    // garage button.
    menu->exitGamePanel->setActive(false);
    walk(*this, *menu, kGarageWalk, std::size(kGarageWalk), 0);
    EXPECT_FALSE(shown(menu->GaragePanel));
}

// Handlers that pile up, or go missing, by one per visit would show here, as every step of all 60
// rounds demands exactly one. The garage walk can come first because each round begins on the main
// panel.
TEST_F(Menu, ManyWalksBackAndForthDoNotDrift) {
    startMenu();
    for (int round = 0; round < 60; ++round) {
        walk(*this, *menu, kGarageWalk, std::size(kGarageWalk), round);
        walk(*this, *menu, kStoryWalk, std::size(kStoryWalk), round);
        menu->exitGamePanel->setActive(false);  // the exit panel's dismissal
        menu->ModeButton();                      // called twice in a row: still one handler
        menu->ModeButton();
        ASSERT_EQ(events().count(), 1u);
        // The two ModeButton calls leave the mode screen open, so this brings back the main panel
        // that the next round taps from.
        menu->ReturnToMainPanel();
    }
    EXPECT_EQ(events().count(), 1u);
    EXPECT_TRUE(events().holds(*menu, &UIManager::MainMenuBack));
}

// Opening the profile leaves the main menu's handler in the event, so back asks the exit question
// instead of closing the profile. Answering no hides just the question.
TEST_F(Menu, BackOnTheProfilePanelShowsTheExitPanelOverIt) {
    startMenu();
    tap("ProfileButton");
    ASSERT_TRUE(shown(menu->ProfilePanel));
    EXPECT_EQ(menu->topBarTitle->text, "MAIN MENU") << "the profile keeps the title";
    back();
    EXPECT_TRUE(shown(menu->exitGamePanel));
    EXPECT_TRUE(shown(menu->ProfilePanel));
    tap("ExitNoButton");
    EXPECT_FALSE(shown(menu->exitGamePanel));
}

// Whatever the main panel has open when BACK asks the exit question, a finger on YES or NO
// reaches that button, not the panel beneath.
TEST_F(Menu, TheExitQuestionTakesTheTouchOverEveryPanelItOpensOver) {
    struct Row {
        const char* panel;
        std::vector<const char*> opens;  // taps from the main panel
    } rows[] = {
        {"SettingsPanel", {"SettingsButton"}},
        {"ProfilePanel", {"ProfileButton"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.panel);
        // Loading the scene again for each row gives a fresh main panel, with nothing left open by
        // the row before.
        startMenu();
        runtime.prefs().setInt("Coin", 0);
        for (const char* name : row.opens) tap(name);
        const engine::GameObject* panel = engine::GameObject::find(row.panel);
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        back();
        ASSERT_TRUE(shown(menu->exitGamePanel));
        for (const char* answer : {"ExitButton", "ExitNoButton"}) {
            engine::GameObject* button = engine::GameObject::find(answer);
            const glm::vec2 centre = engine::UiDriver::centreOf(*button->getComponent<engine::RectTransform>());
            // The ray shows which object a finger would reach without pressing it; a real tap on
            // ExitButton would quit and end the loop.
            const engine::RaycastResult hit = runtime.ui().raycast(centre);
            ASSERT_TRUE(hit.isValid()) << answer;
            // The ray may land on an object inside the button, such as its label, so the test asks
            // for a place in the button's tree and not for the button itself.
            EXPECT_TRUE(hit.gameObject->transform().isChildOf(button->transform())) << answer << " hit " << hit.gameObject->name;
        }
        tap("ExitNoButton");
        EXPECT_FALSE(shown(menu->exitGamePanel));
        EXPECT_TRUE(panel->activeInHierarchy());
        EXPECT_FALSE(runtime.hasQuit());
    }
}

TEST_F(Menu, MainPanelButtonsSendTheirEvents) {
    struct Row {
        const char* button;
        const char* event;
        // The top bar must match this letter for letter, including the two spaces in MODE
        // SELECTION. Panels that open over the main panel keep its title.
        const char* title;
        const char* close = nullptr;  // a panel over the main panel, closed by its own button
    } rows[] = {
        {"ModeButton", "Start_Pressed", "MODE  SELECTION"},
        {"ProfileButton", "Profile_Btn", "MAIN MENU"},
        {"SettingsButton", "Setting_Btn", "MAIN MENU", "SettingsCloseButton"},
        {"GarageButton", "Main_Garage_Btn", "GARAGE"},
    };
    startMenu();
    for (const Row& row : rows) {
        tap(row.button);
        // The event list grows through the whole loop, so a count of 1 also shows that no earlier
        // row sent this name.
        EXPECT_EQ(eventCount(row.event), 1u) << row.button;
        EXPECT_EQ(menu->topBarTitle->text, row.title) << row.button;
        if (row.close) tap(row.close);
        menu->ReturnToMainPanel();
    }
    // Four rows must give four events in total, so an extra event from a close button or from
    // ReturnToMainPanel would fail here.
    EXPECT_EQ(pkg::analytics::Analytics::events().size(), std::size(rows)) << "going back sends nothing";
}

// Disabling the controller takes its handler out of the event, but the back button itself still
// works. The tap then finds an empty event, and the exit panel stays hidden.
TEST_F(Menu, ABackPressWithNothingRegisteredDoesNothingButTheSound) {
    startMenu();
    menu->setEnabled(false);  // switched off: its main-panel handler leaves the event
    EXPECT_TRUE(events().empty());
    back();
    EXPECT_FALSE(shown(menu->exitGamePanel));
}

// A tap runs frames of its own, so the quit is already done when it returns. The second half calls
// ExitGame directly to see the moment between the request and the end of the frame. It needs
// another runtime because the first has shut down, and menu must not be used after that point.
TEST_F(Menu, QuitIsCarriedOutAtTheEndOfTheFrame) {
    startMenu();
    tap("BackButton");
    tap("ExitButton");
    EXPECT_TRUE(runtime.hasQuit()) << "the tap's frame carried it out";
    EXPECT_EQ(eventCount("Exit_Btn_MainMenu"), 1u);
    EXPECT_EQ(UIManager::Instance.get(), nullptr) << "the orderly shutdown destroyed the menu";

    engine::Runtime other;
    content::registerContent(other);
    other.loadSceneNow(0);
    other.step(1.0f / 60.0f);
    // Instance now refers to the controller from the second runtime's scene; the first one was
    // cleared by the shutdown.
    UIManager::Instance->ExitGame();
    EXPECT_FALSE(other.hasQuit()) << "only a request until the frame ends";
    other.step(1.0f / 60.0f);
    EXPECT_TRUE(other.hasQuit());
}

// Clearing must compare before it writes: if the old controller cleared the field without looking,
// destroying it would unregister the newer one.
TEST_F(Menu, TheInstanceIsClearedOnlyWhenItIsThisOne) {
    startMenu();
    auto& second = engine::GameObject::create("SecondMenu").addComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance.get(), &second) << "a controller that wakes replaces the field";
    engine::GameObject::destroy(&menu->gameObject());
    // Destruction takes effect during this frame, so the field is checked only afterwards, and
    // menu is no longer usable from here on.
    runtime.step(1.0f / 60.0f);
    EXPECT_EQ(UIManager::Instance.get(), &second) << "the replaced one leaves the newer registered";
    engine::GameObject::destroy(&second.gameObject());
    runtime.step(1.0f / 60.0f);
    EXPECT_EQ(UIManager::Instance.get(), nullptr);
}

// No scene is loaded, so the controller's references are all unset, and each method has to log a
// warning and go on. With no coins stored the balance is 0, so a price of 5 is refused. The
// warnings are checked only for being present, since several calls can report the same field.
TEST_F(Menu, AControllerWithoutItsSceneLogsAndKeepsRunning) {
    runtime.prefs().setInt("RewardFirstTime", 1);
    auto& bare = engine::GameObject::create("BareMenu").addComponent<UIManager>();
    runtime.step(1.0f / 60.0f);
    bare.ModeButton();
    bare.GarageBtnFun();
    bare.BackButtonPressed();
    EXPECT_FALSE(bare.DetectMoney(5));
    EXPECT_GT(runtime.log().count(engine::LogLevel::Warning, "UIManager: MainPanel is not set"), 0u);
    EXPECT_GT(runtime.log().count(engine::LogLevel::Warning, "UIManager: BackButtonEvents is not set"), 0u);
}

}  // namespace
