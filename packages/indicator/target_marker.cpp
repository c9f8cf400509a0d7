#include "packages/indicator/target_marker.h"

#include "packages/indicator/off_screen_indicator.h"

#include "engine/core/runtime.h"

namespace pkg::indicator {

OffScreenIndicator* TargetMarker::resolvedIndicator() const {
    if (OffScreenIndicator* own = indicator.get()) return own;
    // Inactive ones count: the game switches the indicator off and on around target changes.
    return engine::Runtime::current().world().findObjectOfType<OffScreenIndicator>(true);
}

void TargetMarker::onEnable() {
    OffScreenIndicator* ind = resolvedIndicator();
    registeredWith_ = ind;
    if (ind) ind->registerMarker(*this);
}

void TargetMarker::onDisable() {
    // An indicator made after this marker switched on picked it up by itself.
    OffScreenIndicator* ind = registeredWith_ ? registeredWith_.get() : resolvedIndicator();
    if (ind) ind->removeTarget(*this);
    registeredWith_.reset();
}

}  // namespace pkg::indicator
