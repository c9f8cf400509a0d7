#pragma once
// The story-mission list: which missions are playable and completed (from "StoryModeMission"),
// their stored statistics, the chosen mission handed over in PrefManager::MissionIndex, and the
// delayed step into the loading panel.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <vector>

class MissionSelection : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;
    using Objects = std::vector<Object>;
    using Labels = std::vector<engine::Ref<engine::Text>>;

public:
    // Editor data, one entry per story mission in mission order; LockImages' length is the
    // number of missions.
    Object StartMissionBtn;
    Objects LockImages;
    std::vector<engine::Ref<engine::Button>> MissionImages;
    Objects MissionCompletedImages;
    Objects UnlockedTextObj;
    Objects SelctionImages;
    Labels MissionsDistanceText;
    Labels MissionTimeText;

    // Seconds from a mission press to the loading step.
    static constexpr float kLoadingDelay = 0.3f;
    // "StoryModeMission" beyond this is read as this: all four missions completed.
    static constexpr int kLastStoredMission = 4;

    // Bound to the mission buttons, 0 to 3; any other number is ignored.
    void SelectMissionToPlay(int missionIndex);
    // Target of the delayed call; scene data may bind it too.
    void SceneLoading();
    void PlaySound();

    void ActiveSelectedImage(int index);
    void DeactiveLockAndActiveCompletd();
    void ShowStats(int Index);
    void ShowEvents(int Index);
    void ShowCompletedLogs(int Index);

    void onEnable() override;

private:
    int missions() const { return static_cast<int>(LockImages.size()); }
    // The stored progress, held within 0..kLastStoredMission.
    int storedProgress(bool report) const;
    // Steps 1, 2 and 4 of a choice: the index, the start button, the highlight and the event.
    void applyChoice(int missionIndex);
};
