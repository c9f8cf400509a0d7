/*
 * Holds the list of quality levels and the current index, and tells listeners when that index
 * changes.
 */
#include "engine/media/quality_settings.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/media_system.h"

#include <algorithm>

namespace engine {

QualityLevels::QualityLevels(Log& log) : log_(log), names_{"Low", "Medium", "High"} {}

void QualityLevels::setLevels(std::vector<std::string> names, int current) {
    // Refusing an empty list keeps count() at 1 or more, which the clamps and levelName() depend
    // on.
    if (names.empty()) {
        log_.warning("a quality level list needs at least one level; the old list is kept");
        return;
    }
    names_ = std::move(names);
    const int old = level_;
    // With two names and `current` 5 the level becomes 1; listeners hear of it only if the index
    // was not 1 before.
    level_ = std::clamp(current, 0, count() - 1);
    if (level_ != old) changed.invoke(level_);
}

void QualityLevels::setLevel(int level) {
    int clamped = std::clamp(level, 0, count() - 1);
    if (clamped != level) {
        log_.warning("quality level " + std::to_string(level) + " does not exist (0 to " + std::to_string(count() - 1) +
                     "); using " + std::to_string(clamped));
    }
    if (clamped == level_) return;
    // Stored before the event, so a listener that asks for level() sees the new value.
    level_ = clamped;
    changed.invoke(level_);
}

}  // namespace engine

engine::QualityLevels& QualitySettings::levels() { return engine::Runtime::current().media().quality(); }
