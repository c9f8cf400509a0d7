/*
 * Joins the save codec to the disk, with the same size limit on writing and reading. Both
 * functions report failure in their result: writeSaveFile as an error text, readSaveFile as a
 * status that tells an absent file from one that cannot be read and one whose content is wrong.
 */
#include "game/core/save_file.h"

#include "engine/core/file_io.h"
#include "game/core/save_codec.h"

namespace game {

SaveResult writeSaveFile(const std::filesystem::path& path, const CarPrefData& record) {
    const std::string bytes = encodeSave(record);
    // Never write a file the reader would turn away.
    if (bytes.size() > kMaxSaveFileBytes) {
        // Returns before the file is touched, so an earlier save stays.
        return {"record too large to save to " + path.string() + " (" + std::to_string(bytes.size()) + " bytes)"};
    }
    return {engine::replaceFile(path, bytes)};
}

SaveReadResult readSaveFile(const std::filesystem::path& path) {
    using Status = engine::FileReadResult::Status;
    auto file = engine::readRegularFile(path, kMaxSaveFileBytes);
    switch (file.status) {
        case Status::Read: break;
        // The default result already says Missing, with no record and no message.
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
