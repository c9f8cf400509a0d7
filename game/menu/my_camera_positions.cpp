/*
 * Keeps references to the main camera and to the lineup car that UIManager::CurCarIndex names.
 */
#include "game/menu/my_camera_positions.h"

#include "game/core/scene_refs.h"
#include "game/menu/grage_manager.h"
#include "game/menu/ui_manager.h"

void My_Camera_Positions::awake() {
    // The latest instance to wake takes over the registration.
    _instance = this;
    _camera = engine::Camera::main();
}

void My_Camera_Positions::OnEnableCamera() {
    const GrageManager* garage = GrageManager::Instance.get();
    const UIManager* menu = UIManager::Instance.get();
    if (!garage || !menu || !holdsIndex(garage->PlayerCars, menu->CurCarIndex)) {
        // Cleared so that an earlier car does not stay recorded.
        _target.reset();
        return;
    }
    _target = garage->PlayerCars[static_cast<std::size_t>(menu->CurCarIndex)];
}
