#pragma once
// The loading panel: each time it is shown it loads the gameplay scene in the background and
// fills its bar with the load's progress; the new scene replaces the menu once it is ready.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

#include <string>

class AsyncSceneLoading : public engine::Behaviour {
public:
    // Editor data.
    engine::Ref<engine::Image> FillImage;  // fill 0..1 follows the load
    std::string SceneName;                 // both modes load this scene

    // Progress from which the load may activate.
    static constexpr float kActivateAt = 0.9f;

    void onEnable() override;

private:
    engine::Sequence LoadAsyncScene();
};
