#pragma once
// Records the menu's main camera and, when told, the car the garage shows. Nothing reads what
// it records.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

class My_Camera_Positions : public engine::Behaviour {
public:
    static inline engine::Ref<My_Camera_Positions> _instance;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GameObject> _target;

    void awake() override;
    void OnEnableCamera();
};
