#include "game/control/hook_setup.h"

void HookSetup::winxhStart() {}
