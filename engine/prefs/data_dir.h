#pragma once
// Where the game keeps its files (prefs.db, car saves, the event log).

#include "engine/core/log.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

using GetEnv = std::function<std::optional<std::string>(const char*)>;

// `--data-dir` when given, else $XDG_DATA_HOME/offroad, else $HOME/.local/share/offroad, else
// "offroad-data" in the current directory. Empty values are skipped, and so is a relative
// $XDG_DATA_HOME, which the XDG rules say to ignore.
std::filesystem::path resolveDataDirectory(std::optional<std::filesystem::path> fromCommandLine, const GetEnv& getenv);

// The process environment, for resolveDataDirectory.
std::optional<std::string> processEnvironment(const char* name);

// Creates the directory and its parents when missing; false (and one error line) when it cannot.
bool ensureDirectory(const std::filesystem::path& dir, Log& log);

}  // namespace engine
