#include "game/hub/setting_gameplay.h"

void SettingGameplay::ChangeVolumeAtGamePlayStart() {}
