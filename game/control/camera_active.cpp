/*
 * Starts the winch if the button's WinchTick is set at the click and ends it otherwise, also when
 * there is no button. An absent or uninitialised winch ignores the click.
 */
#include "game/control/camera_active.h"

#include "engine/core/log.h"
#include "game/control/win_btn_zeph.h"
#include "game/control/winch.h"

void CameraActive::OnClickEnter() {
    Winch* winch = Winch::Instance().get();
    if (!winch || !winch->initialised()) return;
    WinchBtnZeph* button = WinchBtnZeph::Instance.get();
    if (button && button->WinchTick) {
        winch->StartWinch();
        Debug::Log("Winch StartWinch");
    } else {
        winch->EndWinch();
        Debug::Log("Winch EndWinch");
    }
}
