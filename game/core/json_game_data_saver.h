#pragma once
// Per-car save files in the data directory: "<data dir>/<save name>.save".

#include "game/core/car_pref_data.h"
#include "game/core/save_file.h"

#include <filesystem>
#include <optional>
#include <string_view>

class JsonGameDataSaver {
public:
    // Creates the file or replaces all of it. The caller logs a failure; the old file survives it.
    [[nodiscard]] static game::SaveResult Save(std::string_view saveName, const CarPrefData& saveData);
    // A fresh record, or nothing when there is no usable save (the caller keeps its record).
    // Logs the path on every call, and one line when a file is there but cannot be used.
    static std::optional<CarPrefData> Load(std::string_view saveName);

    // The file for a save name, or nothing for a name that could leave the data directory or is
    // not a plain name: one holding '/', '\\', "..", NUL or another control character.
    static std::optional<std::filesystem::path> SavePath(std::string_view saveName);
};
