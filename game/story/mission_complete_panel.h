#pragma once
// The result screen of both modes, on the hub's MissionCompleted_Panel. Nothing calls it: the
// moment whatever ends a mission switches the panel on, it pays the reward and one experience
// point, records story progress and the mission's time and distance, holds the car, and counts
// the figures up on screen one after another. At the end it offers the same total once more.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

class MissionCompletePanel : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

public:
    // Editor data.
    Object reward_2x;                    // the doubled-reward offer; its button calls GiveReward2x
    std::vector<Object> MissionRenders;  // one picture per story mission
    TextRef rewardText;
    TextRef MissionDistanceText;
    TextRef timeText;
    TextRef timeRewardText;
    TextRef TotalRewardText;
    Object XpText;                     // the experience notice
    std::string ContinueButtonSprite;  // the next button's picture in open-world mode
    engine::Ref<engine::Image> NextButtonImage;
    Object RestartButton;  // hidden in open-world mode

    // The figures of the last showing.
    int reward = 0;                          // coins before the time bonus
    static constexpr float lerpDuration = 0.5f;  // one count-up, s
    float targetValueMissonDistance = 0.0f;  // km covered since the gameplay scene started
    float targetValueTimeMission = 0.0f;     // s
    int targetValueReward = 0;
    int targetValueTimeReward = 0;  // 60 or 0
    int targetValueTotalReward = 0;
    int TotalReward = 0;  // what the doubled-reward offer pays again

    void onEnable() override;
    // Pays the total once more and withdraws the offer; acts only while the offer stands.
    void GiveReward2x();

private:
    void Missions();
    void AssignValues();
    void RewarCoin(int Value);
    void RewarXp(int Value);
    void Reward2xLerp();
    engine::Sequence RewardsCorountine();
    engine::Sequence LerpTextIntValues(TextRef textComponent, int startValue, int targetValue);
    engine::Sequence LerpTextFloatValues(TextRef textComponent, float startValue, float targetValue);
    engine::Sequence LerpTextFloatValuesTime(TextRef textComponent, float startValue, float targetValue);

    bool offered_ = false;  // the doubled reward may be taken
};
