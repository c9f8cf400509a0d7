#pragma once
// On each car button of the garage's car bar: its lock mark and its equipped mark.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class CarButtonRef : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::GameObject> SelectedImage;

    void EnableLock() { mark(true, false); }  // no caller in code
    void EnabSelected() { mark(false, true); }
    void DisAbleLock() { mark(false, false); }

private:
    void mark(bool locked, bool selected) {
        if (lockImage) lockImage->setActive(locked);
        if (SelectedImage) SelectedImage->setActive(selected);
    }
};
