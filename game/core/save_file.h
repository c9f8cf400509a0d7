#pragma once
// Reading and writing one car save file at a given path. Writes are atomic; reads are bounded.

#include "game/core/car_pref_data.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class FileWriter;
}

namespace game {

struct SaveResult {
    std::string error;  // empty when the file was written
    bool ok() const { return error.empty(); }
};

// Replaces the file as engine::replaceFile does, so a crash leaves the old file or the new one,
// never a torn one, and a planted link or FIFO is never written through. On failure the old file
// is left as it was. A write of the path still queued on the current runtime lands first.
SaveResult writeSaveFile(const std::filesystem::path& path, const CarPrefData& record);

// The same write on `files`' worker: `done` is told the outcome on the game thread when the
// writer delivers it (a record too large to save, at once).
void queueSaveFile(engine::FileWriter& files, const std::filesystem::path& path, const CarPrefData& record,
                   std::function<void(const SaveResult&)> done);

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
// file can hold. A write of the path still queued on the current runtime is read from
// its bytes, so a read always sees the latest write.
SaveReadResult readSaveFile(const std::filesystem::path& path);

}  // namespace game
