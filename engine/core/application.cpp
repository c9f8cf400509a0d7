#include "engine/core/application.h"

namespace engine {

namespace {
std::filesystem::path& dataPath() {
    // Until a runtime sets it: the working directory, or "." when that has been removed (asking
    // for it would throw, and the program would abort before it could set its own).
    static std::filesystem::path path = [] {
        std::error_code ec;
        std::filesystem::path here = std::filesystem::current_path(ec);
        return ec ? std::filesystem::path(".") : here;
    }();
    return path;
}
}  // namespace

const std::filesystem::path& Application::persistentDataPath() { return dataPath(); }
void Application::setPersistentDataPath(std::filesystem::path path) { dataPath() = std::move(path); }

}  // namespace engine
