#pragma once
// What the `state` command prints about the gameplay scene.

#include "engine/core/event.h"

#include <cstdint>
#include <iosfwd>

namespace engine {
class Runtime;
}

namespace app {

// Follows scene loads, so it can say that no frame has run in the active scene yet and nothing
// of it is built, rather than calling it ready.
class GameStateReport {
public:
    explicit GameStateReport(engine::Runtime& runtime);
    ~GameStateReport();
    GameStateReport(const GameStateReport&) = delete;
    GameStateReport& operator=(const GameStateReport&) = delete;

    void print(std::ostream& out) const;

private:
    engine::Runtime& runtime_;
    engine::ListenerId listener_;
    std::int64_t loadedAtFrame_;
};

}  // namespace app
