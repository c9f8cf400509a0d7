#include "game/menu/back_button_func.h"

void BackButtonFunc::invoke() const {
    // Held for the whole press: a handler that changes the list swaps in a new one.
    const std::shared_ptr<const List> list = OnBackButtonClikced;
    for (const Handler& h : *list) {
        if (h.life && !h.life->alive) continue;
        h.fn();
    }
}
