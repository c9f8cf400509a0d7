#pragma once
// The rock on story mission 1's road. Once the hub arms it, a tap on the rock hooks it; holding
// the pull button fills a bar, and past 0.9 the rock is dragged to its pull position. Delivered,
// the screen fades and the friend boards the car in a cut-scene. Registers as
// GameManager::RockPull before its first frame.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class LineRenderer;
class RigidBody;
}  // namespace engine

class RockPullScript : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    static constexpr float MaxFillAmount = 0.9f;      // fill needed before the rock moves
    static constexpr float DistanceThreshold = 1.2f;  // m from PullPosition: delivered
    static constexpr float LineWidth = 0.05f;         // m, both ends of the pull line

    float pullForce = 0.0f;  // N per second of frame time, towards PullPosition
    bool IsHittedToStone = false;  // hooked: the pull line is up
    Object PullPosition;
    std::vector<Object> MudParticlesList;  // every mud effect made at the wheels; never emptied
    Object StonePullText;                  // the hint to tap the stone
    bool IsMouseDown = false;              // armed by the hub: a tap on the rock hooks it
    bool IsStoneonPoint = false;           // delivered and the friend seated
    float BiasValue = 0.0f;                // the car's third differential's split when hooked

    void StartPulling();  // the pull button went down
    void StopPulling();   // it came up, or the rock arrived

    void start() override;
    void update() override;

    // Steps of the frame and of the delayed calls.
    void HandleMouseInput();
    void HandlePulling();
    void HandleFilling();
    void DrawPullLine();
    void ApplyPullForce();
    void ResetPullState();
    void ActiveTimeLineAfterFadeInPanel();
    void DeativeFadeInScreen();
    void ActivateCarSceneAfterPassengerSit();
    void ChangeCamera();
    void CameraReset();
    void ResetFreeCamera();

private:
    engine::RigidBody* body() const;
    void setRockConstraints(int mask);

    engine::Ref<engine::LineRenderer> Line;
    bool isPulling = false;
    bool oneTime = false;
    Object MudParticles;  // the last effect made
    bool IsFilling = false;
};
