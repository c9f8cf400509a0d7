#pragma once
// Makes its object a target of an off-screen indicator: switched on, it registers with the
// indicator; switched off (or destroyed), it leaves the list. It carries how it is shown.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <string>

namespace pkg::indicator {

class OffScreenIndicator;

class TargetMarker : public engine::Behaviour {
public:
    // Editor data.
    std::string iconSprite;          ///< drawn over the target while it is on screen
    std::string arrowSprite;         ///< drawn at the screen edge while it is not; points right
    glm::vec4 color{1.0f};           ///< RGBA tint of both
    bool showOnScreenBox = true;
    bool showOffScreenArrow = true;
    engine::Ref<OffScreenIndicator> indicator;  ///< empty: the scene's first indicator

    // The indicator this marker belongs to, or null when the scene has none.
    OffScreenIndicator* resolvedIndicator() const;

    void onEnable() override;
    void onDisable() override;

private:
    engine::Ref<OffScreenIndicator> registeredWith_;
};

}  // namespace pkg::indicator
