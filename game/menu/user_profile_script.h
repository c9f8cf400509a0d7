#pragma once
// The profile panel: the lifetime distance (walked, ridden and driven, in kilometres) and the
// experience, as figures and bars, worked out afresh each time the panel is shown.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UserProfileScript : public engine::Behaviour {
public:
    engine::Ref<engine::Text> DistanceValue, XpValue;
    engine::Ref<engine::Image> DistanceFillImage, XpFillImage;

    // Bars are full at 1000 km and at 25 experience points.
    static constexpr float kDistanceFillPerKm = 0.001f;
    static constexpr float kXpFillPerPoint = 0.04f;

    void onEnable() override;
};
