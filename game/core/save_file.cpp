/*
 * Carries a car record to and from one file, with the encoded bytes as the common form. Both write
 * paths encode and check the size first, then either replace the file at once or hand the bytes to
 * a file writer. Reading prefers bytes still queued for the path over the disk, and decodes both
 * the same way. The direct write and the read consult the current runtime's writer, so their
 * ordering against queued saves holds for saves queued on that same writer.
 */
#include "game/core/save_file.h"

#include "engine/core/file_io.h"
#include "engine/core/file_writer.h"
#include "engine/core/runtime.h"
#include "game/core/save_codec.h"

#include <utility>

namespace game {

namespace {

// Why the record cannot be written to `path`, or an empty string with `bytes` filled.
std::string encodeForFile(const std::filesystem::path& path, const CarPrefData& record, std::string& bytes) {
    bytes = encodeSave(record);
    // Never write a file the reader would turn away.
    if (bytes.size() > kMaxSaveFileBytes) {
        // The limit applies to the encoded size: Base64 turns 3 bytes into 4, so JSON of roughly
        // 786,000 bytes already reaches the 1,048,576 allowed.
        return "record too large to save to " + path.string() + " (" + std::to_string(bytes.size()) + " bytes)";
    }
    return {};
}

void waitForQueuedWrites(const std::filesystem::path& path) {
    if (auto* runtime = engine::Runtime::currentOrNull()) runtime->files().waitFor(path);
}

}  // namespace

SaveResult writeSaveFile(const std::filesystem::path& path, const CarPrefData& record) {
    std::string bytes;
    if (auto error = encodeForFile(path, record, bytes); !error.empty()) return {std::move(error)};
    // Without this wait, an older queued save could land after this one and put the earlier record
    // back.
    waitForQueuedWrites(path);
    return {engine::replaceFile(path, bytes)};
}

void queueSaveFile(engine::FileWriter& files, const std::filesystem::path& path, const CarPrefData& record,
                   std::function<void(const SaveResult&)> done) {
    std::string bytes;
    if (auto error = encodeForFile(path, record, bytes); !error.empty()) {
        done({std::move(error)});
        return;
    }
    // The record is already encoded here, so the caller may change or destroy it while the write
    // is pending.
    files.write(path, std::move(bytes), [done = std::move(done)](const std::string& error) { done({error}); });
}

SaveReadResult readSaveFile(const std::filesystem::path& path) {
    using Status = engine::FileReadResult::Status;
    engine::FileReadResult file;
    auto* runtime = engine::Runtime::currentOrNull();
    if (auto queued = runtime ? runtime->files().queuedBytes(path) : std::nullopt) {
        file = {Status::Read, std::move(*queued), {}};  // what the file holds once the write lands
    } else {
        file = engine::readRegularFile(path, kMaxSaveFileBytes);
    }
    switch (file.status) {
        case Status::Read: break;
        // A default result already has the status Missing, with no record and no message.
        case Status::Missing: return {};
        case Status::NotAFile:
        case Status::Unreadable: return {SaveReadStatus::Unreadable, std::nullopt, std::move(file.message)};
        case Status::TooLarge:
            return {SaveReadStatus::Damaged, std::nullopt, path.string() + " is larger than a save file can be"};
    }
    auto decoded = decodeSave(file.bytes);
    if (!decoded.record) {
        return {SaveReadStatus::Damaged, std::nullopt, path.string() + " is not a save file: " + decoded.error};
    }
    return {SaveReadStatus::Loaded, std::move(decoded.record), {}};
}

}  // namespace game
