#include "engine/prefs/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::filesystem::path resolveDataDirectory(std::optional<fs::path> fromCommandLine, const GetEnv& getenv) {
    if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
    if (auto xdg = getenv("XDG_DATA_HOME"); xdg && !xdg->empty() && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / "offroad";
    }
    if (auto home = getenv("HOME"); home && !home->empty()) return fs::path(*home) / ".local" / "share" / "offroad";
    std::error_code ec;
    const fs::path here = fs::current_path(ec);  // fails when the working directory was removed
    return ec ? fs::path("offroad-data") : here / "offroad-data";
}

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool ensureDirectory(const fs::path& dir, Log& log) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        log.error("data directory " + dir.string() + " cannot be created (" +
                  (ec ? ec.message() : std::string("a file is in the way")) + ")");
        return false;
    }
    return true;
}

}  // namespace engine
