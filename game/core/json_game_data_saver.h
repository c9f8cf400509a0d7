#pragma once
// Per-car save files in the data directory: "<data dir>/<save name>.save".

#include "game/core/car_pref_data.h"
#include "game/core/save_file.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

class JsonGameDataSaver {
public:
    // Creates the file or replaces all of it. The caller logs a failure; the old file survives it.
    [[nodiscard]] static game::SaveResult Save(std::string_view saveName, const CarPrefData& saveData);
    // The same write off the game thread, on the runtime's file writer: `done` is told the outcome
    // on the game thread at a later frame's start (a refused name at once). Load sees it at once.
    static void SaveAsync(std::string_view saveName, const CarPrefData& saveData,
                          std::function<void(const game::SaveResult&)> done);
    // A fresh record, or nothing when there is no usable save (the caller keeps its record).
    // Logs the path on every call, and one line when a file is there but cannot be used.
    static std::optional<CarPrefData> Load(std::string_view saveName);

    // The file for a save name, or nothing for a name that could leave the data directory or is
    // not a plain name: one holding '/', '\\', "..", NUL or another control character.
    static std::optional<std::filesystem::path> SavePath(std::string_view saveName);
};
