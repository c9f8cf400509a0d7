#pragma once
// Process-level facts the game asks for: where its files live.

#include <filesystem>

namespace engine {

class Application {
public:
    // The data directory of the current runtime (saves, prefs.db, events.log).
    static const std::filesystem::path& persistentDataPath();
    static void setPersistentDataPath(std::filesystem::path path);
};

}  // namespace engine
