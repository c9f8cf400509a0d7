/*
 * Runs the story-mission list from one stored number, the progress, which is both the count of
 * completed missions and the index of the next one. onEnable() locks every button, reopens those
 * the progress has earned and preselects the next mission. A press goes to SelectMissionToPlay(),
 * which records the choice and schedules SceneLoading(); that step settles the final index and
 * opens the loading panel. PrefManager::MissionIndex carries the choice between the two.
 */
#include "game/menu/mission_selection.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/pref_manager.h"
#include "game/core/scene_refs.h"
#include "game/core/text_format.h"
#include "game/menu/ui_manager.h"
#include "packages/analytics/analytics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

using pkg::analytics::Analytics;

namespace {

void warn(const std::string& text) { Debug::LogWarning("MissionSelection: " + text); }

// Element `i` of an editor list, or null with one line naming the list when it is too short.
template <class List>
auto at(const List& list, int i, const char* field) -> typename List::value_type {
    // An entry that exists but is empty counts as missing too.
    if (i >= 0 && i < static_cast<int>(list.size()) && list[i]) return list[i];
    warn(std::string(field) + "[" + std::to_string(i) + "] is not set");
    return {};
}

// A stored statistic that is not a number or below 0 cannot come from a played mission.
double storedFigure(const std::string& key) {
    const float value = Prefs::getFloat(key, 0.0f);
    // The finite test also turns away infinities, which would pass the comparison with 0.
    if (std::isfinite(value) && value >= 0.0f) return value;
    warn("stored \"" + key + "\" is " + std::to_string(value) + "; shown as 0");
    return 0.0;
}


}  // namespace

// A stored 7 reads as 4 and -2 as 0; the store itself is not corrected. `report` lets one caller
// log the difference while repeated reads stay quiet.
int MissionSelection::storedProgress(bool report) const {
    const int stored = Prefs::getInt("StoryModeMission", 0);
    const int held = std::clamp(stored, 0, kLastStoredMission);
    if (report && held != stored) warn("stored \"StoryModeMission\" " + std::to_string(stored) + " read as " + std::to_string(held));
    return held;
}

void MissionSelection::onEnable() {
    PrefManager::isRestarted = false;
    // Everything is switched off first, so buttons and highlights left from an earlier opening do
    // not linger. The unlocking step below must come after this loop, or its buttons would be
    // disabled again.
    for (int i = 0; i < static_cast<int>(MissionImages.size()); ++i) {
        if (MissionImages[i]) MissionImages[i]->interactable = false;
        setActive(at(SelctionImages, i, "SelctionImages"), false);
    }
    const int s = storedProgress(true);  // reported once per opening
    DeactiveLockAndActiveCompletd();
    if (UIManager* menu = UIManager::Instance.get(); menu && menu->topBarTitle) {
        menu->topBarTitle->text = upperCased("Mission Selection");
    } else {
        warn("no menu title to show");
    }
    // With two missions completed this is 2, the third mission. With all four completed it is 4,
    // one past the last, which ActiveSelectedImage() and SceneLoading() both bring back to 3 in a
    // list of four.
    PrefManager::MissionIndex = s;
    ActiveSelectedImage(s);
    if (!StartMissionBtn) return warn("StartMissionBtn is not set");
    StartMissionBtn->setActive(true);
}

void MissionSelection::DeactiveLockAndActiveCompletd() {
    const int s = storedProgress(false);
    // Each pass unlocks mission i and marks mission i - 1 completed, so the loop includes s
    // itself. With s = 2, missions 0 to 2 become playable and 0 and 1 are marked completed; only
    // mission 2 keeps its "unlocked" text.
    for (int i = 0; i <= s; ++i) {
        if (i < missions()) {
            setActive(at(LockImages, i, "LockImages"), false);
            if (auto button = at(MissionImages, i, "MissionImages")) button->interactable = true;
            setActive(at(UnlockedTextObj, i, "UnlockedTextObj"), true);
        }
        // Tested apart from the block above: with four missions and s = 4, the last pass has
        // nothing to unlock but still completes mission 3.
        if (i > 0 && i - 1 < missions()) {
            setActive(at(MissionCompletedImages, i - 1, "MissionCompletedImages"), true);
            setActive(at(UnlockedTextObj, i - 1, "UnlockedTextObj"), false);
            ShowStats(i - 1);
            ShowCompletedLogs(i - 1);
        }
    }
}

void MissionSelection::ActiveSelectedImage(int index) {
    for (const Object& image : SelctionImages) setActive(image, false);
    // After the last mission the index is one past the list: the last one stays chosen.
    if (index >= missions()) index = missions() - 1;
    // An empty mission list has just turned the index into -1.
    if (index < 0) return;
    setActive(at(SelctionImages, index, "SelctionImages"), true);
}

void MissionSelection::ShowStats(int Index) {
    // Stored keys count missions from 1, so Index 0 reads "MissionDistance1" and "MissionTime1".
    const std::string n = std::to_string(Index + 1);
    if (auto text = at(MissionsDistanceText, Index, "MissionsDistanceText")) {
        text->text = f1(storedFigure("MissionDistance" + n)) + "KM";
    }
    if (auto text = at(MissionTimeText, Index, "MissionTimeText")) {
        text->text = missionClock(storedFigure("MissionTime" + n));
    }
}

void MissionSelection::ShowCompletedLogs(int Index) {
    // Mission 1's completion is also echoed to the debug log.
    static const char* const kEvents[] = {nullptr, "StoryMission1Cmp", "StoryMission2Cmp", "StoryMission3Cmp"};
    if (Index < 0 || Index >= 4 || !kEvents[Index]) return;
    Analytics::logEvent(kEvents[Index]);
    if (Index == 1) Debug::Log("1");
}

void MissionSelection::ShowEvents(int Index) {
    if (Index < 0 || Index > 3) return;
    // Event names count from 1 as well: index 0 is sent as "StoryMode_Mission1".
    Analytics::logEvent("StoryMode_Mission" + std::to_string(Index + 1));
}

void MissionSelection::applyChoice(int missionIndex) {
    PrefManager::MissionIndex = missionIndex;
    if (StartMissionBtn) {
        StartMissionBtn->setActive(true);
    } else {
        warn("StartMissionBtn is not set");
    }
    ActiveSelectedImage(missionIndex);
    ShowEvents(missionIndex);
}

void MissionSelection::SelectMissionToPlay(int missionIndex) {
    if (missionIndex < 0 || missionIndex > 3) {
        return warn("no story mission " + std::to_string(missionIndex) + "; the press is ignored");
    }
    applyChoice(missionIndex);
    // The index is not handed to the delayed call, which reads PrefManager::MissionIndex when it
    // runs. Another press before then changes the mission that is loaded.
    invoke(&MissionSelection::SceneLoading, kLoadingDelay);
}

void MissionSelection::SceneLoading() {
    int index = PrefManager::MissionIndex;
    // Steps back from the one-past-the-end index that onEnable() leaves once every mission is
    // completed: 4 becomes 3.
    if (index >= missions()) index -= 1;
    if (index < 0 || index > 3) {
        warn("mission index " + std::to_string(PrefManager::MissionIndex) + " cannot be played; mission 1 is loaded");
        index = 0;
    }
    // Stores the corrected index, so PrefManager::MissionIndex holds 0 to 3 when the loading panel
    // opens.
    applyChoice(index);
    UIManager* menu = UIManager::Instance.get();
    if (!menu || !menu->LoadingPanel) return warn("no loading panel to show");
    menu->LoadingPanel->setActive(true);
}

void MissionSelection::PlaySound() {
    if (UIManager* menu = UIManager::Instance.get()) {
        menu->PlayButtonClickSoundModes();
    } else {
        warn("no menu controller is live; the click does not play");
    }
}
