#pragma once
// On the winch button of the vehicle heads-up canvas: the first press arms the winch, the next
// one takes it back. While the hook is out it watches for the car reaching it, and it runs the
// first winch use's steps of the mud tutorial in story mission 1.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>

class WinchBtnZeph : public engine::Behaviour {
public:
    static inline engine::Ref<WinchBtnZeph> Instance;
    static inline float alpha = 0.6666667f;  // the button colour's alpha, armed or not
    // The car's origin this close to the hook (m, strictly closer) ends the winch.
    static constexpr float kReachDistance = 5.0f;

    int count = 0;           // 0 released, 1 armed
    bool WinchTick = false;  // armed; read by CameraActive
    bool once = false;       // the mud tutorial's race hint has been shown

    // The button's click, bound in the canvas data.
    void Btn_Winch();
    // Colours the registered winch button released; nothing in the game calls it.
    static void TurnOffWinch();
    // Released again (white, count 0) without the first-use steps; for whatever ends the winch,
    // so the next tap arms it.
    void ResetButton();

    void start() override;
    void update() override;

private:
    void setColour(const glm::vec4& colour);
    // The car is out of the mud: the four-wheel stage comes next and the controls come back.
    void winchOutSteps();
};
