#pragma once
// Points a path line at where the player's car stands when this starts, and hides the line
// until something calls its Draw().

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class NavmeshPathDraw;

class DrawAndStopInputs : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> destinationTransform;  // the car, taken at start
    engine::Ref<NavmeshPathDraw> navmeshDraw;              // editor: the line it controls

    void start() override;
};
