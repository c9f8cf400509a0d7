#include "game/guidance/camera_drag_tut.h"

#include "engine/core/runtime.h"
#include "game/core/scene_refs.h"
#include "game/hub/game_manager.h"

namespace {
constexpr float kPunchDelay = 0.6f;  // s from the second swipe to the punch step
}

// Until the first call the lesson is played in every scene, whatever "DragCamera" says: a player
// who quit after the punch step has it stored, and without the swipe the punch button never
// shows again.
bool CameraDragTut::lessonOpen() const {
    if (punchScheduled || Prefs::getInt("JostickTutEnd", 0) != 1) return false;
    return Prefs::getInt("DragCamera", 0) == 0 || Prefs::getInt("IsPhoneFistTime", 0) == 0;
}

void CameraDragTut::onDrag(engine::PointerEventData&) {
    if (Prefs::getInt("JostickTutEnd", 0) != 1) return;
    if (GameManager* hub = GameManager::_instance.get()) setActive(hub->CharCameraSwipeLeft, false);
    if (Counter == 1) Counter = 2;
}

void CameraDragTut::ActiveRight() {
    if (!lessonOpen()) return;
    GameManager* hub = GameManager::_instance.get();
    if (Counter == 0) {
        Counter = 1;
        if (hub) setActive(hub->CharCameraSwipeRight, true);
    }
    if (Counter == 2) {
        if (hub) setActive(hub->CharCameraSwipeRight, false);
        punchScheduled = true;
        invoke(&CameraDragTut::ActivePunchButton, kPunchDelay);
    }
}

void CameraDragTut::ActivePunchButton() {
    if (GameManager* hub = GameManager::_instance.get()) {
        for (const auto* o : {&hub->PunchButtonChar, &hub->PunchButtonTut, &hub->PunchGlow}) setActive(*o, true);
    }
    Prefs::setInt("DragCamera", 1);
}
