#pragma once
// One item button of a cosmetic tab: the item it stands for and that item's screen state.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class UIButtonRef : public engine::Behaviour {
public:
    int index = 0;            // the item; equals the button's position in its list
    bool isUnlocked = false;  // bought; rebuilt by each opening of the tab
    int price = 0;            // coins; written by each opening of the tab
    engine::Ref<engine::GameObject> LockBtn;  // not read
    engine::Ref<engine::GameObject> selectedImage;  // the grid categories' selection mark
};
