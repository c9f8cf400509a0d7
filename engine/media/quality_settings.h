#pragma once
// Graphics quality levels: a named list set by content and the level in use. Without pixels a
// level changes nothing but itself; listeners (renderers, content) may react to the change.

#include "engine/core/event.h"

#include <string>
#include <vector>

namespace engine {

class Log;

class QualityLevels {
public:
    explicit QualityLevels(Log& log);

    // Replaces the list; the current level is clamped into it. An empty list is refused.
    void setLevels(std::vector<std::string> names, int current = 0);
    const std::vector<std::string>& names() const { return names_; }
    int count() const { return static_cast<int>(names_.size()); }

    int level() const { return level_; }
    const std::string& levelName() const { return names_[level_]; }
    // A level outside the list is clamped into it, with one warning line.
    void setLevel(int level);

    Event<int> changed;  ///< the new level, after a real change

private:
    Log& log_;
    std::vector<std::string> names_;
    int level_ = 0;
};

}  // namespace engine

// The game's facade.
struct QualitySettings {
    static engine::QualityLevels& levels();
    static const std::vector<std::string>& names() { return levels().names(); }
    static int getQualityLevel() { return levels().level(); }
    // `applyExpensiveChanges` is accepted for the callers' sake; nothing here is expensive.
    static void setQualityLevel(int level, bool applyExpensiveChanges = true) { levels().setLevel(level); }
};
