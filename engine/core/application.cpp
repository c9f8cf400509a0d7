#include "engine/core/application.h"

namespace engine {

namespace {
std::filesystem::path& dataPath() {
    static std::filesystem::path path = std::filesystem::current_path();
    return path;
}
}  // namespace

const std::filesystem::path& Application::persistentDataPath() { return dataPath(); }
void Application::setPersistentDataPath(std::filesystem::path path) { dataPath() = std::move(path); }

}  // namespace engine
