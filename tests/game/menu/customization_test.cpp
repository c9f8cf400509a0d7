// The cosmetic screen through the real menu scene: opening it, the tab openings, the arrow and
// grid selectors, buying and selecting with coins, the save file written at once, and damaged
// saved state.
#include "tests/game/menu/menu_fixture.h"

#include "content/car_lineup.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/core/json_game_data_saver.h"
#include "game/menu/car_custom_ref.h"
#include "game/menu/customizatoin.h"
#include "game/menu/customize_buy.h"
#include "game/menu/grage_manager.h"
#include "game/menu/ui_button_ref.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using menutest::shown;
using Objects = std::vector<engine::Ref<engine::GameObject>>;
using Ints = std::vector<std::int32_t>;

// One arrow category: where its tab, arrows, buttons, index text and record fields are.
struct ArrowRow {
    // The panel's name; the button that opens it has the same name with "Button" added, as in
    // HoodStyleChaningPanelButton.
    const char* tab;
    const char* arrows;  // arrow names are this followed by "ArrowLeft" / "ArrowRight"
    // A pointer to member names a field without needing an object. The table can therefore be
    // built before any scene exists, and each test applies it to the live screen, as in
    // screen().*row.buttons.
    Objects Customizatoin::*buttons;
    engine::Ref<engine::GameObject> UIManager::*buy;
    engine::Ref<engine::Text> Customizatoin::*indexText;
    // The item now previewed on the car. It changes with each arrow press, while the selected
    // field below is the stored choice and changes only through the buy button.
    int CarCustomRef::*current;
    int CarCustomRef::*price;
    std::int32_t CarPrefData::*selected;
    Ints CarPrefData::*bought;
};
// The order matters: the stepping test takes the hood as kArrows[2], so a row added or moved
// before it would make that test use another category.
const ArrowRow kArrows[] = {
    {"FrontBumperChaningPanel", "FrontBumperBtn", &Customizatoin::FrontBumperBtn, &UIManager::frontBumperBuyBtn,
     &Customizatoin::IndexTextFrontBumper, &CarCustomRef::FrontBumperIndex, &CarCustomRef::frontBumperPrice,
     &CarPrefData::selectedFrontBumper, &CarPrefData::unlockedFrontBumper},
    {"RearBumperChaningPanel", "RearBumperBtn", &Customizatoin::RearBumperBtn, &UIManager::rearBumperBuyBtn,
     &Customizatoin::IndexTextRearBumper, &CarCustomRef::RearBumperIndex, &CarCustomRef::rearBumperPrice,
     &CarPrefData::selectedRearBumper, &CarPrefData::unlockedRearBumper},
    {"HoodStyleChaningPanel", "HoodStyleBtn", &Customizatoin::HoodStyleBtn, &UIManager::hoodStyleBuyBtn,
     &Customizatoin::IndexTextHoodStyle, &CarCustomRef::HoodStyleIndex, &CarCustomRef::hoodStylePrice,
     &CarPrefData::selectedHoodStyle, &CarPrefData::unlockedHoodStyle},
    {"CarLightsChaningPanel", "carLightBtn", &Customizatoin::carLightBtn, &UIManager::carLightBuyButton,
     &Customizatoin::IndexTextLights, &CarCustomRef::CarLightIndex, &CarCustomRef::carLightsPrice,
     &CarPrefData::selectedLight, &CarPrefData::unlockedCarLight},
    {"CarGrillsChaningPanel", "carGrillObjectBtn", &Customizatoin::carGrillObjectBtn, &UIManager::carGrillBuyButton,
     &Customizatoin::IndexTextGrills, &CarCustomRef::CarGrillObjectIndex, &CarCustomRef::carGrillPrice,
     &CarPrefData::selectedGrillObject, &CarPrefData::unlockedGrillObject},
    {"WheelTextureChaningPanel", "WheelTextureBtn", &Customizatoin::WheelTextureBtn, &UIManager::wheelTextureBuyBtn,
     &Customizatoin::IndexTextwheelTexture, &CarCustomRef::WheelTextureIndex, &CarCustomRef::WheelTexturePrice,
     &CarPrefData::selectedWheelTexture, &CarPrefData::unlockedWheelTexture},
    {"RimTextureChaningPanel", "RimTextureBtn", &Customizatoin::RimTextureBtn, &UIManager::RimTextureBuyBtn,
     &Customizatoin::IndexTextRimTexture, &CarCustomRef::RimTextureIndex, &CarCustomRef::RimTexturePrice,
     &CarPrefData::selectedRimTexture, &CarPrefData::unlockedRimTexture},
};

// Every tab with its buttons and bought list, for what all openings share.
struct TabRow {
    // The same panel name as in the arrow table. Seven of the eleven tabs appear in both tables;
    // body texture, body colour, window and wheel have no arrow row.
    const char* tab;
    Objects Customizatoin::*buttons;
    engine::Ref<engine::GameObject> UIManager::*buy;
    Ints CarPrefData::*bought;
};
// A tab added to the screen needs a row here to be covered by the rebuild test and by the check
// that button i carries index i.
const TabRow kTabs[] = {
    {"BodyTextureChaningPanel", &Customizatoin::bodyTextureBtn, &UIManager::bodyTextureBuyBtn, &CarPrefData::unlockedBodyTexture},
    {"BodyColorChaningPanel", &Customizatoin::BodyColorBtn, &UIManager::bodyColorBuyBtn, &CarPrefData::unlockedBodyColor},
    {"WindowChaningPanel", &Customizatoin::WindowBtn, &UIManager::windowBuyBtn, &CarPrefData::unlockedWindow},
    {"WheelChaningPanel", &Customizatoin::WheelBtn, &UIManager::wheelsBuyBtn, &CarPrefData::unlockedWheel},
    {"WheelTextureChaningPanel", &Customizatoin::WheelTextureBtn, &UIManager::wheelTextureBuyBtn, &CarPrefData::unlockedWheelTexture},
    {"RimTextureChaningPanel", &Customizatoin::RimTextureBtn, &UIManager::RimTextureBuyBtn, &CarPrefData::unlockedRimTexture},
    {"FrontBumperChaningPanel", &Customizatoin::FrontBumperBtn, &UIManager::frontBumperBuyBtn, &CarPrefData::unlockedFrontBumper},
    {"RearBumperChaningPanel", &Customizatoin::RearBumperBtn, &UIManager::rearBumperBuyBtn, &CarPrefData::unlockedRearBumper},
    {"HoodStyleChaningPanel", &Customizatoin::HoodStyleBtn, &UIManager::hoodStyleBuyBtn, &CarPrefData::unlockedHoodStyle},
    {"CarLightsChaningPanel", &Customizatoin::carLightBtn, &UIManager::carLightBuyButton, &CarPrefData::unlockedCarLight},
    {"CarGrillsChaningPanel", &Customizatoin::carGrillObjectBtn, &UIManager::carGrillBuyButton, &CarPrefData::unlockedGrillObject},
};

// The helpers reach the live scene through the menu and the static instances, so they are usable
// only after openScreen. Preferences that the scene should find at its start are set before
// openScreen. Edits to a car's record come after it and show in a tab once that tab is opened
// again.
class Customization : public menutest::MenuSceneTest {
protected:
    void SetUp() override {
        // The base set-up runs first, as the preferences below are written through the fixture's
        // runtime.
        MenuSceneTest::SetUp();
        runtime.prefs().setInt("RewardFirstTime", 1);
        // The balance starts at zero, so a test that pays must set its own amount.
        runtime.prefs().setInt("Coin", 0);
    }
    // The garage and then the cosmetic screen, on the tab last used.
    void openScreen() {
        // The screen is reached as a player would reach it, through the garage panel, and each tap
        // needs the panel that the step before it showed.
        startMenu();
        tap("GarageButton");
        tap("CustomizationBtn");
    }
    void openTab(const std::string& tab) { tap(tab + "Button"); }
    Customizatoin& screen() { return *Customizatoin::Instance; }
    engine::GameObject& carObject(int i) { return *GrageManager::Instance->PlayerCars[static_cast<std::size_t>(i)]; }
    // An index of -1 stands for the car now chosen in the menu. It is looked up on every call, so
    // after a tap on another car's button the same call returns that other car.
    CarCustomRef& car(int i = -1) { return *carObject(i < 0 ? menu->CurCarIndex : i).getComponent<CarCustomRef>(); }
    // This is the live record, not a copy: assigning to it changes what the next opening reads but
    // does not itself write the save file. A test that compares before and after must copy it into
    // a CarPrefData.
    CarPrefData& record(int i = -1) { return car(i).PrefDataInstance; }
    CustomizeBuy& buy(engine::Ref<engine::GameObject> UIManager::*field) { return *(menu->*field)->getComponent<CustomizeBuy>(); }
    UIButtonRef& item(Objects Customizatoin::*list, int i) {
        return *(screen().*list)[static_cast<std::size_t>(i)]->getComponent<UIButtonRef>();
    }
    // The button sits inside a cell, and it is the cell that moves in the grid, so the place is
    // the parent's sibling index. The button's position in the list stays the same.
    int cellPlace(Objects Customizatoin::*list, int i) {
        return (screen().*list)[static_cast<std::size_t>(i)]->transform().parent()->siblingIndex();
    }
    // The state a buy button shows: "BUY 400 lock", "SELECT", "SELECTED".
    std::string state(engine::Ref<engine::GameObject> UIManager::*field) {
        CustomizeBuy& b = buy(field);
        std::string s = b.BoughtOrNotText->text;
        // The price is added only while the lock is shown, so one string checks the label, the
        // price and the lock together.
        if (shown(b.LockIcon)) s += " " + b.PriceText->text + " lock";
        return s;
    }
    // Reads the file again on every call, so it shows what has really been written, whatever the
    // record in memory holds. The result can be empty and is tested before use where a save is
    // expected.
    std::optional<CarPrefData> fileOf(int i) { return JsonGameDataSaver::Load(car(i).saveName()); }
    std::size_t warnings(const std::string& fragment) { return runtime.log().count(engine::LogLevel::Warning, fragment); }
};

TEST_F(Customization, TheCustomizeButtonOpensTheScreenOnTheTabLastUsed) {
    // The name is stored before the scene starts; openScreen itself picks no tab.
    runtime.prefs().setString("ActiveCustomizationPanelName", "HoodStyleChaningPanel");
    openScreen();
    EXPECT_FALSE(shown(menu->GaragePanel));
    EXPECT_TRUE(shown(menu->CustomizationPanel));
    EXPECT_EQ(menu->CarNameCustomizaeText->text, "RANGER");
    EXPECT_EQ(menu->topBarTitle->text, "CUSTOMIZE");
    // Every panel is checked, so a second one left showing would fail as surely as the wrong one.
    for (const auto& tab : menu->customizationPanels) {
        EXPECT_EQ(shown(tab), tab->name == "HoodStyleChaningPanel") << tab->name;
    }
    // The text counts from one while indices count from zero, so hood 0 reads "1".
    EXPECT_EQ(screen().IndexTextHoodStyle->text, "1") << "showing the tab ran its opening";
    EXPECT_EQ(state(&UIManager::hoodStyleBuyBtn), "SELECTED") << "the template's hood 0, worn from the factory";

    back();
    EXPECT_TRUE(shown(menu->GaragePanel));
    EXPECT_FALSE(shown(menu->CustomizationPanel));
    EXPECT_EQ(menu->topBarTitle->text, "GARAGE");
}

TEST_F(Customization, AStoredTabNameThatNamesNoTabOpensTheFirstTab) {
    runtime.prefs().setString("ActiveCustomizationPanelName", "SpoilerChaningPanel");
    openScreen();
    EXPECT_TRUE(shown(menu->customizationPanels[0]));
    EXPECT_EQ(menu->customizationPanels[0]->name, "BodyTextureChaningPanel");
    // The fallback is reported exactly once, with the unknown name in the warning.
    EXPECT_EQ(warnings("SpoilerChaningPanel"), 1u);
}

// The bought list goes from {0} to {} and back to {0}, so each of the three showings must flip
// item 0 between unlocked and locked. A showing that skipped the rebuild would keep the earlier
// state and fail.
TEST_F(Customization, EveryShowingOfATabRebuildsItFromTheCarsRecord) {
    openScreen();
    for (const TabRow& row : kTabs) {
        SCOPED_TRACE(row.tab);
        (record().*row.bought) = {0};
        menu->DeactivateCustomizePanel();  // the first tab is showing already
        openTab(row.tab);
        EXPECT_TRUE(item(row.buttons, 0).isUnlocked) << "shown by its button";
        EXPECT_EQ(item(row.buttons, 0).price, buy(row.buy).price());

        // Shown by anything else: the bought list is read again.
        (record().*row.bought) = {};
        menu->DeactivateCustomizePanel();
        // The panel is shown by a direct call here, so the rebuild cannot depend on the tab
        // button's own click handler.
        menu->ActiveCustomzationPanel(row.tab);
        EXPECT_FALSE(item(row.buttons, 0).isUnlocked);

        // Its button pressed while it is showing: rebuilt all the same.
        (record().*row.bought) = {0};
        openTab(row.tab);
        EXPECT_TRUE(item(row.buttons, 0).isUnlocked) << "pressed again";
    }
}

TEST_F(Customization, TheArrowsWrapAndShowTheItemOnTheCar) {
    openScreen();
    for (const ArrowRow& row : kArrows) {
        SCOPED_TRACE(row.tab);
        openTab(row.tab);
        const std::string arrows = row.arrows;
        tap(arrows + "ArrowLeft");  // from the stored 0, back to the last
        // The wrap follows the number of buttons: with three of them, left from 0 gives index 2
        // and the text "3".
        const int last = static_cast<int>((screen().*row.buttons).size()) - 1;
        EXPECT_EQ(car().*row.current, last);
        EXPECT_EQ((screen().*row.indexText)->text, std::to_string(last + 1));
        EXPECT_EQ(buy(row.buy).index(), last);
        tap(arrows + "ArrowRight");  // from the last, forward to the first
        EXPECT_EQ(car().*row.current, 0);
        EXPECT_EQ((screen().*row.indexText)->text, "1");
        tap(arrows + "ArrowRight");
        EXPECT_EQ(car().*row.current, 1);
        // Three arrow presses have moved the car's current index, yet the record still holds the 0
        // it started with, since only the buy button stores a choice.
        EXPECT_EQ(record().*row.selected, 0) << "a preview is no choice";
    }
    // Each category was left at index 1 by the last press in the loop, so the car must now wear
    // hood 1 and hide hood 0.
    EXPECT_TRUE(shown(car().hoodStyles[1])) << "the hood arrow showed hood 1";
    EXPECT_FALSE(shown(car().hoodStyles[0]));
}

TEST_F(Customization, SteppingShowsTheBuySelectOrSelectedStateOfTheItem) {
    openScreen();
    const ArrowRow& row = kArrows[2];  // the hood
    // Hoods 1 and 2 are bought and 2 is the choice, so a full turn from 2 through 0 and 1 back to
    // 2 meets all three button states. The record is filled before the tab opens because the
    // opening reads it.
    record().unlockedHoodStyle = {1, 2};
    record().selectedHoodStyle = 2;
    openTab(row.tab);
    EXPECT_EQ(state(row.buy), "SELECTED") << "the opening hands over the stored choice";
    const std::string steps[] = {
        "BUY " + std::to_string(car().hoodStylePrice) + " lock",  // 2 -> 0: not bought
        "SELECT",                                                  // 1: bought
        "SELECTED",                                                // 2: bought, the choice
    };
    for (const std::string& expected : steps) {
        tap("HoodStyleBtnArrowRight");
        EXPECT_EQ(state(row.buy), expected) << car().HoodStyleIndex;
    }
}

TEST_F(Customization, BuyingWithTheExactBalanceSucceedsAndOneCoinShortChangesNothing) {
    struct Row {
        const char* what;
        int coinsLessThanPrice;
        bool bought;
    } rows[] = {
        {"exact balance", 0, true},
        {"one coin short", 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The fixture's car and record helpers go through its own menu member, so the steps below
        // call the fresh scene's objects directly.
        engine::Runtime fresh;  // each row its own store and saves
        content::registerContent(fresh);
        // The preference is set before the scene loads, and one step then runs before the menu is
        // used.
        fresh.prefs().setInt("RewardFirstTime", 1);
        fresh.loadSceneNow(0);
        fresh.step(1.0f / 60.0f);
        UIManager& m = *UIManager::Instance;
        m.GarageBtnFun();
        m.EnableCustomization();
        m.ActiveCustomzationPanel("HoodStyleChaningPanel");
        Customizatoin& s = *Customizatoin::Instance;
        s.ChangeHoodStyleIndexByArrow(1);  // hood 1, not bought
        CarCustomRef& c = *GrageManager::Instance->currentCar()->getComponent<CarCustomRef>();
        const int price = c.hoodStylePrice;
        // The balance is derived from the car's own price, so the test holds if prices change. In
        // the second row it is the price less one, the largest amount that must still be refused.
        fresh.prefs().setInt("Coin", price - r.coinsLessThanPrice);
        m.hoodStyleBuyBtn->getComponent<engine::Button>()->onClick.invoke();
        CustomizeBuy& b = *m.hoodStyleBuyBtn->getComponent<CustomizeBuy>();
        // The default of -1 tells a balance that was really stored as 0 from a key that is
        // missing. A refused purchase must leave the whole amount, price less one, untouched.
        EXPECT_EQ(fresh.prefs().getInt("Coin", -1), r.bought ? 0 : price - 1);
        EXPECT_EQ(shown(m.notEnoughCoins), !r.bought);
        // The car starts with hood 0 owned, so a purchase appends 1 to the list, and a refusal
        // leaves the list at {0}.
        EXPECT_EQ(c.PrefDataInstance.unlockedHoodStyle, r.bought ? (Ints{0, 1}) : Ints{0});
        EXPECT_EQ(c.PrefDataInstance.selectedHoodStyle, r.bought ? 1 : 0);
        EXPECT_EQ(s.HoodStyleBtn[1]->getComponent<UIButtonRef>()->isUnlocked, r.bought) << "marked at once";
        EXPECT_EQ(b.BoughtOrNotText->text, r.bought ? "SELECTED" : "BUY");
        EXPECT_EQ(shown(b.LockIcon), !r.bought);
        if (r.bought) {
            EXPECT_EQ(m.Cointext->text, "0");
        }
    }
}

TEST_F(Customization, SelectingABoughtItemStoresItWithoutPayingAndTheBodyButtonsSetTheTextureFlag) {
    runtime.prefs().setInt("Coin", 5000);
    openScreen();
    // Colour 2 and texture 1 are put in the record as bought, so both presses of a buy button
    // below are selections and the 5000 coins must stay whole. The texture flag starts true so
    // that choosing the colour has something to clear.
    record().unlockedBodyColor = {2};
    record().unlockedBodyTexture = {1};
    record().isTexture = true;
    openTab("BodyColorChaningPanel");
    tap("BodyColorBtn2");
    EXPECT_EQ(state(&UIManager::bodyColorBuyBtn), "SELECT");
    // An index of -1 means that no texture is worn, and the material's main texture must be empty
    // as well, or the old one would still cover the colour.
    EXPECT_EQ(car().BodyTextureIndex, -1) << "picking a colour drops the texture";
    EXPECT_EQ(car().BodyMat[0]->mainTexture, nullptr);
    tap("bodyColorBuyBtn");
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(record().selectedBodyColor, 2);
    EXPECT_FALSE(record().isTexture);
    EXPECT_EQ(record().unlockedBodyColor, Ints{2}) << "selecting buys nothing";
    EXPECT_EQ(state(&UIManager::bodyColorBuyBtn), "SELECTED");

    openTab("BodyTextureChaningPanel");
    tap("bodyTextureBtn1");
    tap("bodyTextureBuyBtn");
    EXPECT_EQ(record().selectedBodyTexture, 1);
    EXPECT_TRUE(record().isTexture);
    // In the selected state a press stores the choice again and changes nothing else.
    const CarPrefData before = record();
    tap("bodyTextureBuyBtn");
    EXPECT_EQ(record(), before);
    EXPECT_EQ(coins(), 5000);
}

TEST_F(Customization, ABoughtItemGathersAtTheFrontAndTheChoiceAheadOfIt) {
    openScreen();
    record().unlockedRearBumper = {2};
    // The choice, 1, is deliberately not in the bought list, which holds only 2. The cells must
    // then run 1, 2, 0: the choice leads even though it is not listed as bought.
    record().selectedRearBumper = 1;
    openTab("RearBumperChaningPanel");
    EXPECT_EQ(cellPlace(&Customizatoin::RearBumperBtn, 1), 0) << "the choice first";
    EXPECT_EQ(cellPlace(&Customizatoin::RearBumperBtn, 2), 1) << "then the bought one";
    EXPECT_EQ(cellPlace(&Customizatoin::RearBumperBtn, 0), 2);
    EXPECT_EQ(car().RearBumperIndex, 1) << "the rear bumper tab takes the choice as the current index";
}

TEST_F(Customization, TheFactoryColourStoredIsOwnedWhateverTheFirstColoursState) {
    runtime.prefs().setInt("Coin", 5000);
    openScreen();
    // The test rests on a car whose stored colour is -1, its factory colour, and which owns no
    // colours; these two checks stop it early if the template changes.
    ASSERT_EQ(record().selectedBodyColor, -1);
    ASSERT_TRUE(record().unlockedBodyColor.empty());
    openTab("BodyColorChaningPanel");
    // The button must carry -1 itself. Turning it into 0 would show the first colour as worn
    // although it is not bought.
    EXPECT_EQ(buy(&UIManager::bodyColorBuyBtn).index(), -1);
    EXPECT_EQ(state(&UIManager::bodyColorBuyBtn), "SELECTED") << "the car wears it from the factory";
    EXPECT_FALSE(item(&Customizatoin::BodyColorBtn, 0).isUnlocked) << "the first colour is still for sale";
    for (const auto& mark : screen().BodyColorSelectedImages) EXPECT_FALSE(shown(mark));
    // No cell is moved to the front for the factory colour, as it has no button, so the first
    // colour keeps its place.
    EXPECT_EQ(cellPlace(&Customizatoin::BodyColorBtn, 0), 0);

    // A press keeps the factory colour: nothing is paid and nothing bought.
    tap("bodyColorBuyBtn");
    EXPECT_EQ(coins(), 5000);
    EXPECT_TRUE(record().unlockedBodyColor.empty());
    EXPECT_EQ(record().selectedBodyColor, -1);
    EXPECT_FALSE(record().isTexture);

    // Picking the first colour offers it at its price.
    tap("BodyColorBtn0");
    // Leaving the factory colour for item 0 must change the label from "SELECTED" to the full
    // price, which shows that -1 and 0 are kept apart.
    EXPECT_EQ(state(&UIManager::bodyColorBuyBtn), "BUY " + std::to_string(car().bodyColorPrice) + " lock");
}

TEST_F(Customization, TheRecordTakesTheButtonsItemEvenWhenThePreviewMovedOn) {
    runtime.prefs().setInt("Coin", 5000);
    openScreen();
    // Window 3 is bought but 0 is the stored choice, so the preview and the buy button can be
    // brought to stand for different items.
    record().unlockedWindow = {3};
    record().selectedWindow = 0;
    openTab("WindowChaningPanel");
    tap("WindowBtn3");                  // preview window 3 ...
    // Another tab is shown in between, so the window tab is opened afresh and its button takes the
    // stored choice, while the car keeps previewing 3.
    menu->ActiveCustomzationPanel("HoodStyleChaningPanel");
    openTab("WindowChaningPanel");      // ... and reopen: the button stands for the choice, 0
    ASSERT_EQ(car().WindowColorIndex, 3);
    ASSERT_EQ(buy(&UIManager::windowBuyBtn).index(), 0);
    tap("windowBuyBtn");
    // The new item goes at the end, so the list stays in the order of purchase and is not sorted.
    // Had the preview been used, 3 would have been selected and nothing bought.
    EXPECT_EQ(record().unlockedWindow, (Ints{3, 0})) << "window 0 bought, as the label said";
    EXPECT_EQ(record().selectedWindow, 0);
    EXPECT_EQ(car().WindowColorIndex, 0) << "and shown";
    EXPECT_TRUE(item(&Customizatoin::WindowBtn, 0).isUnlocked);
    EXPECT_EQ(coins(), 5000 - car().windowPrice);
}

TEST_F(Customization, APurchaseAndASelectionAreInTheSaveFileBeforeTheCarIsSwitchedOff) {
    runtime.prefs().setInt("Coin", 5000);
    openScreen();
    openTab("CarGrillsChaningPanel");
    tap("carGrillObjectBtnArrowRight");
    tap("carGrillBuyButton");
    // A kill now: the file is read back with the car still on.
    ASSERT_TRUE(carObject(menu->CurCarIndex).activeSelf());
    std::optional<CarPrefData> saved = fileOf(menu->CurCarIndex);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->unlockedGrillObject, (Ints{0, 1}));
    EXPECT_EQ(saved->selectedGrillObject, 1);

    tap("carGrillObjectBtnArrowLeft");
    // Closing and reopening the tab drops the preview of 0 and starts again from the stored 1. If
    // the preview were kept, the next left press would wrap from 0 to the last item and the final
    // check for 0 would fail.
    menu->DeactivateCustomizePanel();
    openTab("CarGrillsChaningPanel");
    tap("carGrillObjectBtnArrowLeft");  // stored 1 -> 0
    tap("carGrillBuyButton");           // a selection, written too
    saved = fileOf(menu->CurCarIndex);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->selectedGrillObject, 0);
}

TEST_F(Customization, APurchaseOnOneCarLeavesAnotherCarsRecordAndFileAsTheyWere) {
    runtime.prefs().setInt("Coin", 5000);
    // The second car is marked as bought before the scene loads, so that it can be chosen further
    // down.
    runtime.prefs().setInt(content::carLineup()[1].boughtKey, 1);
    openScreen();
    const CarPrefData otherRecord = record(1);
    // An empty result is a valid value here: if car 1 has no file yet, the later comparison also
    // proves that none was created.
    const std::optional<CarPrefData> otherFile = fileOf(1);
    openTab("HoodStyleChaningPanel");
    tap("HoodStyleBtnArrowRight");
    tap("hoodStyleBuyBtn");
    // Confirms that the purchase on car 0 took place; otherwise the unchanged state of car 1 would
    // prove nothing.
    ASSERT_EQ(record(0).unlockedHoodStyle, (Ints{0, 1}));
    EXPECT_EQ(record(1), otherRecord);
    EXPECT_EQ(fileOf(1), otherFile);

    back();
    // From here the current car is 1, so item shows that car's unlocks on the buttons both cars
    // share. The tab must be rebuilt from car 1's record, or hood 1 would still look bought.
    tap("CarButton1");
    tap("CustomizationBtn");
    openTab("HoodStyleChaningPanel");
    EXPECT_FALSE(item(&Customizatoin::HoodStyleBtn, 1).isUnlocked) << "car 1 has not bought hood 1";
    EXPECT_EQ(record(1).unlockedHoodStyle, Ints{0}) << "only what car 1 came with";
    EXPECT_EQ(fileOf(0)->unlockedHoodStyle, (Ints{0, 1}));
}

TEST_F(Customization, ADamagedSaveNeitherCrashesTheGarageNorChargesCoinsForNothing) {
    struct Row {
        const char* what;
        Ints bought;
        std::int32_t selected;
        std::size_t skipped;  // bought entries with no button
    } rows[] = {
        {"indices past the list and negative ones", {-1, 7, 1, INT_MIN}, 42, 3},
        {"the int range's ends", {INT_MAX, 1}, INT_MAX, 1},
        {"a negative choice that is no 'none'", {1}, -7, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        engine::Runtime fresh;
        content::registerContent(fresh);
        fresh.prefs().setInt("RewardFirstTime", 1);
        fresh.prefs().setInt("Coin", 5000);
        CarPrefData damaged;
        damaged.unlockedHoodStyle = r.bought;
        damaged.selectedHoodStyle = r.selected;
        // The file is written before the scene loads, under the save name of the car the menu
        // starts on, so the damage arrives by the normal loading path.
        ASSERT_TRUE(JsonGameDataSaver::Save("Jeep(Clone)Custom", damaged).ok());
        fresh.loadSceneNow(0);
        fresh.step(1.0f / 60.0f);
        UIManager& m = *UIManager::Instance;
        m.GarageBtnFun();
        m.EnableCustomization();
        // This step must come before the tab opens, so that the tab is built from the record read
        // from the file.
        fresh.step(0.1f);  // the car applies what it read
        m.ActiveCustomzationPanel("HoodStyleChaningPanel");
        Customizatoin& s = *Customizatoin::Instance;
        CarCustomRef& c = *GrageManager::Instance->currentCar()->getComponent<CarCustomRef>();
        CustomizeBuy& b = *m.hoodStyleBuyBtn->getComponent<CustomizeBuy>();
        EXPECT_TRUE(s.HoodStyleBtn[1]->getComponent<UIButtonRef>()->isUnlocked) << "the good entry still counts";
        // Each bought entry without a button gives one warning and the choice gives one more. In
        // the first row -1, 7 and INT_MIN are skipped and 42 is the choice, which makes four; in
        // the last row only the choice of -7 is reported.
        EXPECT_EQ(fresh.log().count(engine::LogLevel::Warning, "has no button among"), r.skipped + 1) << "and the choice";
        EXPECT_EQ(b.BoughtOrNotText->text, "BUY");
        // The button keeps the damaged choice as it was read, without clamping it. Clamping to a
        // real hood would let the press below buy or select something the player never picked.
        EXPECT_EQ(b.index(), r.selected);

        b.HoodBuyBtn();  // the stored choice is no item of the tab
        EXPECT_EQ(fresh.prefs().getInt("Coin", 0), 5000);
        // The refused press must not tidy the record either: the list and the choice stay exactly
        // as they were loaded.
        EXPECT_EQ(c.PrefDataInstance.unlockedHoodStyle, r.bought);
        EXPECT_EQ(c.PrefDataInstance.selectedHoodStyle, r.selected);

        s.ChangeHoodStyleIndexByArrow(1);  // steps onto a real item, however far off the choice was
        // The step must land on one of the three hoods from any start. Adding 1 to a stored
        // INT_MAX would overflow a signed int, so the second row tries that end and the negative
        // choice the other side.
        EXPECT_GE(c.HoodStyleIndex, 0);
        EXPECT_LT(c.HoodStyleIndex, 3);
        EXPECT_EQ(b.index(), c.HoodStyleIndex);
    }
}

TEST_F(Customization, AnItemAlreadyInTheRecordIsNeverPaidForNorListedTwice) {
    runtime.prefs().setInt("Coin", 5000);
    openScreen();
    record().unlockedHoodStyle = {1};
    openTab("HoodStyleChaningPanel");
    tap("HoodStyleBtnArrowRight");
    CustomizeBuy& b = buy(&UIManager::hoodStyleBuyBtn);
    // The button is told that hood 1 is neither bought nor chosen, and the line below locks its
    // item too, while the record still lists it. The press must therefore trust the record, not
    // the button's state.
    b.SetBtnState(car().hoodStylePrice, false, false, 1);  // buttons that lost track of the purchase
    item(&Customizatoin::HoodStyleBtn, 1).isUnlocked = false;
    tap("hoodStyleBuyBtn");
    EXPECT_TRUE(item(&Customizatoin::HoodStyleBtn, 1).isUnlocked) << "an arrow step back onto it offers no purchase";
    EXPECT_EQ(coins(), 5000);
    // Paying or appending without looking at the record first would leave {1, 1} here and fewer
    // coins.
    EXPECT_EQ(record().unlockedHoodStyle, Ints{1});
    EXPECT_EQ(record().selectedHoodStyle, 1);
    EXPECT_EQ(state(&UIManager::hoodStyleBuyBtn), "SELECTED");
}

TEST_F(Customization, PaymentIsRefusedForAnIndexOutsideTheList) {
    runtime.prefs().setInt("Coin", 5000);
    openScreen();
    openTab("RimTextureChaningPanel");
    for (int index : {-1, 4, 99, INT_MIN}) {
        SCOPED_TRACE(index);
        // The index is put on the button directly, because the arrows wrap and would not produce
        // one outside the list.
        buy(&UIManager::RimTextureBuyBtn).SetBtnState(car().RimTexturePrice, false, false, index);
        tap("RimTextureBuyBtn");
        EXPECT_EQ(coins(), 5000);
        EXPECT_EQ(record().unlockedRimTexture, Ints{0}) << "only what the car came with";
        // With 5000 coins the refusal is about the index, so the message for too few coins must
        // stay hidden.
        EXPECT_FALSE(shown(menu->notEnoughCoins));
    }
}

TEST_F(Customization, EveryLineupCarsItemsHaveButtons) {
    openScreen();
    for (int i = 0; i < GrageManager::Instance->carCount(); ++i) {
        const CarCustomRef& c = car(i);
        SCOPED_TRACE(carObject(i).name);
        // More buttons than items are accepted, since one screen serves all the cars and they may
        // differ in length. Fewer would leave an item that no button stands for.
        EXPECT_GE(screen().FrontBumperBtn.size(), c.frontBumpers.size());
        EXPECT_GE(screen().RearBumperBtn.size(), c.rearBumpers.size());
        EXPECT_GE(screen().HoodStyleBtn.size(), c.hoodStyles.size());
        EXPECT_GE(screen().carLightBtn.size(), c.carLights.size());
        EXPECT_GE(screen().carGrillObjectBtn.size(), c.carGrillObject.size());
        const auto& lists = c.SH_Wheels->customizeRefs.front();
        EXPECT_GE(screen().BodyColorBtn.size(), lists.BodyColors.size());
        EXPECT_GE(screen().bodyTextureBtn.size(), lists.BodyVinyls.size());
        EXPECT_GE(screen().WheelTextureBtn.size(), lists.WheelVinyls.size());
        EXPECT_GE(screen().RimTextureBtn.size(), lists.RimsVinyls.size());
        EXPECT_GE(screen().WindowBtn.size(), lists.WindowColors.size());
    }
    for (const TabRow& row : kTabs) {
        const Objects& list = screen().*row.buttons;
        // The helpers find a button by its position, while the button reports its own index. The
        // two must agree, or a tap on one item would preview or buy another.
        for (int i = 0; i < static_cast<int>(list.size()); ++i) EXPECT_EQ(item(row.buttons, i).index, i) << row.tab;
    }
}

}  // namespace
