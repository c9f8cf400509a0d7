#include "game/menu/customize_buy.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/pref_manager.h"
#include "game/core/text_format.h"
#include "game/menu/cosmetic_categories.h"
#include "game/menu/ui_button_ref.h"

#include <algorithm>
#include <string>

void CustomizeBuy::SetBtnState(int price, bool isUnlocked, bool isSelected, int index) {
    Index = index;
    Unlocked = isUnlocked;
    itemPrice = price;
    if (LockIcon) LockIcon->setActive(!isUnlocked);
    if (isUnlocked) {
        if (BoughtOrNotText) BoughtOrNotText->text = upperCased(isSelected ? "Selected" : "Select");
        return;
    }
    if (PriceText) PriceText->text = std::to_string(price);
    if (BoughtOrNotText) BoughtOrNotText->text = upperCased("Buy");
}

bool CustomizeBuy::DetectMoney() {
    UIManager* menu = UIManager::Instance.get();
    if (!menu) {
        Debug::LogWarning("CustomizeBuy: no menu controller is live; nothing is paid");
        return false;
    }
    if (!menu->DetectMoney(itemPrice)) return false;
    Debug::Log(std::to_string(Prefs::getInt(PrefManager::Coin, 0)));
    return true;
}

void CustomizeBuy::buyOrSelect(const cosmetics::Category& c) {
    CarCustomRef* car = cosmetics::currentCar("CustomizeBuy");
    Customizatoin* screen = Customizatoin::Instance.get();
    UIManager* menu = UIManager::Instance.get();
    const auto done = [menu] {
        if (menu) menu->PlayButtonClickSoundBuyButton();
    };
    if (!car || !screen) {
        if (car && !screen) Debug::LogWarning("CustomizeBuy: no customisation screen is live; nothing changes");
        return done();
    }
    UIButtonRef* item = cosmetics::button(screen->*c.buttons, Index);
    auto& bought = car->PrefDataInstance.*c.bought;
    const bool inRecord = std::find(bought.begin(), bought.end(), Index) != bought.end();
    // "None" (no part, the factory colour) can be chosen but is no item to pay for.
    const bool freeNone = Index == -1 && c.hasNone && Unlocked;
    if (!item && !freeNone) {
        // Only an item of the tab's list is paid for or chosen: coins never go for nothing.
        Debug::LogWarning("CustomizeBuy: " + std::string(c.name) + " " + std::to_string(Index) +
                          " is not an item of the tab; nothing is bought or selected");
        return done();
    }
    // An item already in the record is never paid for twice, whatever the button showed.
    const bool owned = Unlocked || inRecord;
    if (!owned && !DetectMoney()) return done();

    // The record takes this button's item, so what is stored is what the label showed; the car
    // shows it too.
    if (c.change) {
        (car->*c.change)(Index);
    } else {
        car->*c.current = Index;
    }
    (car->*c.select)();
    if (!owned) (car->*c.buy)();
    if (item) item->isUnlocked = true;  // also an item the record held but the button did not show
    SetBtnState(itemPrice, true, true, Index);
    car->SaveGameData();
    done();
}

void CustomizeBuy::wheelBuyBtn() { buyOrSelect(cosmetics::kWheel); }
void CustomizeBuy::SpoilerBuyBtn() { buyOrSelect(cosmetics::kSpoiler); }
void CustomizeBuy::CaliperBuyBtn() { buyOrSelect(cosmetics::kCaliper); }
void CustomizeBuy::WindowBuyBtn() { buyOrSelect(cosmetics::kWindow); }
void CustomizeBuy::BodyColorBuyBtn() { buyOrSelect(cosmetics::kBodyColor); }
void CustomizeBuy::BodytextureBuyBtn() { buyOrSelect(cosmetics::kBodyTexture); }
void CustomizeBuy::FrontBumperBuyBtn() { buyOrSelect(cosmetics::kFrontBumper); }
void CustomizeBuy::RearBumperBuyBtn() { buyOrSelect(cosmetics::kRearBumper); }
void CustomizeBuy::HoodBuyBtn() { buyOrSelect(cosmetics::kHood); }
void CustomizeBuy::WheelTextureBuyBtn() { buyOrSelect(cosmetics::kWheelTexture); }
void CustomizeBuy::RimTextureBuyBtn() { buyOrSelect(cosmetics::kRimTexture); }
void CustomizeBuy::CarLightBtn() { buyOrSelect(cosmetics::kLight); }
void CustomizeBuy::CarGrillObjectBtn() { buyOrSelect(cosmetics::kGrill); }
