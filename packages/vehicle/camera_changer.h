#pragma once
// The car's camera rig: an ordered list of camera objects of which only the current one is
// switched on. Setting the index or stepping shows that camera and hides the others; stepping
// passes over cameras that have been destroyed.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <vector>

namespace pkg::vehicle {

class CameraChanger : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> cameras;

    int currentCameraIndex() const { return index_; }
    // Out of range: one warning, and the index is clamped into the list.
    void setCurrentCameraIndex(int index);
    void next();
    void previous();

    void onEnable() override { show(); }

private:
    void show();
    void step(int direction);
    int index_ = 0;
};

}  // namespace pkg::vehicle
