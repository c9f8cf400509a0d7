#include "game/story/h_mission_manger.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/core/pref_manager.h"
#include "game/core/scene_refs.h"
#include "game/core/text_format.h"
#include "game/hub/game_manager.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

// "HH:MM:SS" of `seconds` rounded to the millisecond; the hours wrap at a day.
std::string formatTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    const auto totalSeconds = std::llround(seconds * 1000.0) / 1000;
    return d2Fields({(totalSeconds / 3600) % 24, (totalSeconds / 60) % 60, totalSeconds % 60});
}

}  // namespace

void HMissionManger::onEnable() {
    if (GameManager* hub = GameManager::_instance.get()) setActive(hub->MissionTimerParent, true);
    if (PrefManager::MissionIndex > 1 || Prefs::getInt(PrefManager::Xp, 0) <= 1) return;
    // A template saved without its locks still loads; the horse is simply free already.
    std::string missing;
    for (const auto& [lock, name] : {std::pair{&HorseLock1, "HorseLock1"}, std::pair{&HorseLock2, "HorseLock2"}}) {
        if (*lock) {
            (*lock)->setActive(false);
        } else {
            missing += missing.empty() ? name : std::string(" and ") + name;
        }
    }
    if (!missing.empty()) Debug::LogWarning("story mission '" + gameObject().name + "' lacks " + missing + "; horse lock skipped");
}

void HMissionManger::fixedUpdate() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub || !hub->IsTimer) return;
    time += Time::fixedDeltaTime();
    if (hub->MissionTimerText) hub->MissionTimerText->text = formatTime(time);
    hub->MissionTime = time;
}

void HMissionManger::HorsePopUP() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;
    // The notice would cover the incoming call; while paused the call is frozen behind the panel.
    if (shownInScene(hub->CallPanel) && !shownInScene(hub->PausePanel)) return;
    setActive(hub->HorseLockPanel, true);
}

void HMissionManger::HorsePopDown() {
    if (GameManager* hub = GameManager::_instance.get()) setActive(hub->HorseLockPanel, false);
}
