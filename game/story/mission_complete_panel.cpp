/*
 * Pays for a finished mission and then plays the figures on screen. Switching the panel on runs
 * Missions, which picks the reward by mode and calls AssignValues; that works out distance, time
 * and bonus, stores coins and experience, and starts RewardsCorountine. The target values are
 * shared: AssignValues writes them, Missions then saves the time and distance in story mode, and
 * the count-ups read them. The stored amounts are complete before the first number moves, so the
 * animation is display only.
 */
#include "game/story/mission_complete_panel.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/prefabs_contanier.h"
#include "game/core/scene_refs.h"
#include "game/core/text_format.h"
#include "game/hub/game_manager.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "game/story/h_mission_manger.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using engine::GameObject;

namespace {

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

bool storyMode() { return ModeSelection::Modes == ModeSelection::GameModes::StoryMode; }

// A figure read from a damaged store shows and is stored as 0 rather than as NaN.
float finiteOrZero(float value, const char* what) {
    if (std::isfinite(value)) return value;
    Debug::LogWarning(std::string("the mission's ") + what + " is not a number; counted as 0");
    return 0.0f;
}

}  // namespace

// Runs at each switch-on, so a mission's end must switch the panel on just once: a second time
// would pay again and, in story mode, move MissionIndex on again.
void MissionCompletePanel::onEnable() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) {
        Debug::LogError("the result panel was shown outside the gameplay scene; nothing is paid");
        return;
    }
    Missions();
    setText(hub->CheckPointText, "");
    setText(hub->MissionTimerText, "");
    for (auto field : {&GameManager::PasueButton, &GameManager::jeepInput, &GameManager::CheckPoint,
                       &GameManager::MissionTimerParent, &GameManager::uiJeep}) {
        setActive(hub->*field, false);
    }
    hub->holdCarForResult();  // the car stands still behind the panel, and nobody gets in or out
}

void MissionCompletePanel::Missions() {
    // Dereferenced without a check because onEnable has already returned when there is no hub; a
    // new caller must make the same check.
    GameManager& hub = *GameManager::_instance;
    if (!storyMode()) {
        setActive(RestartButton, false);
        if (NextButtonImage) NextButtonImage->sprite = ContinueButtonSprite;
        if (hub.OpenWordMissions) {
            reward = hub.OpenWordMissions->missionReward;
        } else {
            Debug::LogWarning("the open-world result panel was shown with no mission running; it pays no reward");
            reward = 0;
        }
        AssignValues();
        return;
    }
    PrefManager::isRestarted = false;
    reward = hub.MissionsVarRef ? hub.MissionsVarRef->MissionReward : 0;
    // The reward must be set before this call, which adds the bonus to it and pays. The call must
    // in turn precede the saving below, which stores the time and distance it works out.
    AssignValues();
    const int index = PrefManager::MissionIndex;
    if (index >= 0 && index < static_cast<int>(MissionRenders.size())) {
        setActive(MissionRenders[static_cast<std::size_t>(index)], true);
    } else {
        Debug::LogWarning("story mission " + std::to_string(index) + " has no picture on the result panel");
    }
    setActive(hub.MissionTimerParent, false);
    const int templates = hub._myContainer ? static_cast<int>(hub._myContainer->MissionStoryMode.size()) : 0;
    // With no template for this index nothing is recorded, but the reward above has been paid.
    // With 5 templates, index 4 passes and leaves MissionIndex at 5, one past the last mission.
    if (index < 0 || index >= templates) return;
    PrefManager::MissionIndex = index + 1;
    // A replayed earlier mission keeps the progress already made (a damaged number held to the
    // story's length, as the mission list reads it); its figures go under its own number.
    const std::string done = std::to_string(index + 1);
    // With 5 templates and 4 missions done, replaying index 1 gives max(4, 2), so progress stays 4
    // while the figures go under MissionTime2 and MissionDistance2. A stored 99 is first cut to 5.
    const int before = std::clamp(Prefs::getInt("StoryModeMission", 0), 0, templates);
    Prefs::setInt("StoryModeMission", std::max(before, index + 1));
    Prefs::setFloat("MissionTime" + done, targetValueTimeMission);
    Prefs::setFloat("MissionDistance" + done, targetValueMissonDistance);
}

void MissionCompletePanel::AssignValues() {
    GameManager& hub = *GameManager::_instance;
    const float covered = Prefs::getFloat("HorseCoveredDistance", 0.0f) + Prefs::getFloat("JeepCoveredDistance", 0.0f) +
                          Prefs::getFloat("CharCoveredDistance", 0.0f);
    // The three stored distances are running totals, so LastDistance is taken off: 3.0 + 1.2 + 0.3
    // less 2.5 gives 2.0 km.
    targetValueMissonDistance = finiteOrZero(covered - hub.LastDistance, "distance");
    if (storyMode()) {
        targetValueTimeMission = finiteOrZero(hub.MissionTime, "time");
        // The limit itself still earns the bonus: 180.0 s gives 60, 180.1 s gives 0.
        targetValueTimeReward = hub.MissionTime <= 180.0f ? 60 : 0;  // a damaged time earns no bonus
    } else if (const OpenWorldMissionControllor* mission = hub.OpenWordMissions.get()) {
        // Here time is what remains, so the time spent is the difference. With 120 s in total and
        // 45 s left, 75 s is shown and the bonus is 60; exactly 30 s left earns none.
        targetValueTimeMission = finiteOrZero(mission->totalTime - mission->time, "time");
        targetValueTimeReward = mission->time > 30.0f ? 60 : 0;
    } else {
        targetValueTimeMission = 0.0f;
        targetValueTimeReward = 0;
    }
    targetValueReward = reward;
    TotalReward = targetValueTotalReward = saturatingAdd(reward, targetValueTimeReward);
    RewarCoin(targetValueTotalReward);
    RewarXp(1);
    startSequence(RewardsCorountine());
}

void MissionCompletePanel::RewarCoin(int Value) {
    Prefs::setInt(PrefManager::Coin, saturatingAdd(Prefs::getInt(PrefManager::Coin, 0), Value));
}

void MissionCompletePanel::RewarXp(int Value) {
    Prefs::setInt(PrefManager::Xp, saturatingAdd(Prefs::getInt(PrefManager::Xp, 0), Value));
}

// Comes on top of the payment made when the panel opened: a total of 560 is paid there and 560
// again here, 1120 in all.
void MissionCompletePanel::GiveReward2x() {
    if (!offered_) return;  // a second tap, or one before the offer, pays nothing
    offered_ = false;
    RewarCoin(TotalReward);
    setActive(reward_2x, false);
}

void MissionCompletePanel::Reward2xLerp() {
    offered_ = true;
    setActive(reward_2x, true);
}

engine::Sequence MissionCompletePanel::RewardsCorountine() {
    // An offer left from an earlier showing stands until pressed, and pays this showing's total.
    co_await engine::wait(0.0f);
    // These are makers, not running sequences: each count-up is created when its turn comes and
    // reads its target member at that moment.
    const std::function<engine::Sequence()> countUps[] = {
        [this] { return LerpTextFloatValuesTime(timeText, 0.0f, targetValueTimeMission); },
        [this] { return LerpTextFloatValues(MissionDistanceText, 0.0f, targetValueMissonDistance); },
        [this] { return LerpTextIntValues(timeRewardText, 0, targetValueTimeReward); },
        [this] { return LerpTextIntValues(rewardText, 0, targetValueReward); },
        [this] { return LerpTextIntValues(TotalRewardText, 0, targetValueTotalReward); },
    };
    for (const auto& countUp : countUps) {
        startSequence(countUp());
        // Waits one count-up's length before starting the next, so the five lines follow one
        // another and the experience notice and the offer appear after about 2.5 s.
        co_await engine::wait(lerpDuration);
    }
    setActive(XpText, true);
    Reward2xLerp();
}

namespace {

// One count-up: the rounded value each frame for lerpDuration, then `final`.
engine::Sequence countUp(engine::Ref<engine::Text> text, double start, double target, float duration, std::string last) {
    // The text reference and the last string are taken by value because the sequence goes on over
    // many frames, long after the caller's arguments are gone.
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Counting from 0 to 60 over 0.5 s, an elapsed 0.25 s gives t = 0.5 and shows 30.
        const double t = std::clamp(static_cast<double>(elapsed) / duration, 0.0, 1.0);
        setText(text, std::to_string(roundHalfEven(start + (target - start) * t)));
        co_await engine::nextFrame();
        elapsed += Time::deltaTime();
    }
    // The loop stops short of the target or skips past it, so the exact value is written here.
    // This is also the first moment a unit or clock format is seen; until then the count shows
    // bare whole numbers.
    setText(text, std::move(last));
}

}  // namespace

engine::Sequence MissionCompletePanel::LerpTextIntValues(TextRef textComponent, int startValue, int targetValue) {
    return countUp(std::move(textComponent), startValue, targetValue, lerpDuration, std::to_string(targetValue));
}

engine::Sequence MissionCompletePanel::LerpTextFloatValues(TextRef textComponent, float startValue, float targetValue) {
    return countUp(std::move(textComponent), startValue, targetValue, lerpDuration, f1(targetValue) + "KM");
}

engine::Sequence MissionCompletePanel::LerpTextFloatValuesTime(TextRef textComponent, float startValue, float targetValue) {
    return countUp(std::move(textComponent), startValue, targetValue, lerpDuration, missionClock(targetValue));
}
