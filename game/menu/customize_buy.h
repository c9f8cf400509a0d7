#pragma once
// The buy-or-select button of one cosmetic category: the item it stands for, its three states
// ("BUY" with the price and lock, "SELECT", "SELECTED") and the coin payment.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace cosmetics {
struct Category;
}

class CustomizeBuy : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LockIcon;  // shown while the item is not bought
    engine::Ref<engine::TextLabel> PriceText;  // written only while the item is not bought
    engine::Ref<engine::TextLabel> BoughtOrNotText;

    void SetBtnState(int price, bool isUnlocked, bool isSelected, int index);
    // Pays the item's price from "Coin"; too few coins show the notice and change nothing.
    bool DetectMoney();

    // Selects the item when it is bought, else pays for it and buys it. The car's record takes
    // this button's item, and the car's save file is written at once, so a purchase survives
    // the game being killed.
    void wheelBuyBtn();
    void SpoilerBuyBtn();
    void CaliperBuyBtn();
    void WindowBuyBtn();
    void BodyColorBuyBtn();
    void BodytextureBuyBtn();
    void FrontBumperBuyBtn();
    void RearBumperBuyBtn();
    void HoodBuyBtn();
    void WheelTextureBuyBtn();
    void RimTextureBuyBtn();
    void CarLightBtn();
    void CarGrillObjectBtn();

    int index() const { return Index; }
    bool unlocked() const { return Unlocked; }
    int price() const { return itemPrice; }

private:
    void buyOrSelect(const cosmetics::Category& category);

    int Index = 0;
    bool Unlocked = false;
    int itemPrice = 0;
};
