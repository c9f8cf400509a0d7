#include "game/menu/grage_manager.h"

void GrageManager::awake() {
    // A destroyed owner counts as absent; nothing clears the field.
    if (!Instance) Instance = this;
}
