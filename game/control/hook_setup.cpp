/*
 * Runs the registered winch's Init on request, and only logs a warning when there is none.
 */
#include "game/control/hook_setup.h"

#include "engine/core/log.h"
#include "game/control/winch.h"

void HookSetup::winxhStart() {
    Winch* winch = Winch::Instance().get();
    if (!winch) {
        Debug::LogWarning("HookSetup: no winch in the scene; the car has no winch to use");
        return;
    }
    winch->Init();
}
