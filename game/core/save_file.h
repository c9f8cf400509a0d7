#pragma once
// Reading and writing one car save file at a given path. Writes are atomic; reads are bounded.

#include "game/core/car_pref_data.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct SaveResult {
    std::string error;  // empty when the file was written
    bool ok() const { return error.empty(); }
};

// Replaces the file as engine::replaceFile does, so a crash leaves the old file or the new one,
// never a torn one, and a planted link or FIFO is never written through. On failure the old file
// is left as it was.
SaveResult writeSaveFile(const std::filesystem::path& path, const CarPrefData& record);

enum class SaveReadStatus {
    Loaded,
    Missing,     // no file there
    Unreadable,  // something is there but could not be opened or read, or is no file (a FIFO)
    Damaged,     // read, but not a save (too large, wrong format, bad Base64 or JSON)
};

struct SaveReadResult {
    SaveReadStatus status = SaveReadStatus::Missing;
    std::optional<CarPrefData> record;  // set only when Loaded
    std::string message;                // why, when Unreadable or Damaged
};

// Opens the file read-only, never blocks on what is not a file, and never reads more than a save
// file can hold.
SaveReadResult readSaveFile(const std::filesystem::path& path);

}  // namespace game
