/*
 * Turns a save name into a path under the persistent data directory and passes car records between
 * the game and the save-file functions. Saving, queued saving and loading all resolve the path
 * first, so a refused name never reaches a file operation. The same refusal text then comes back
 * in the result, through the callback or in the log, depending on the entry point. No state is
 * kept between calls.
 */
#include "game/core/json_game_data_saver.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"

#include <string>

namespace {

bool isPlainName(std::string_view name) {
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, compare below 0x20
        // and be refused as a control character.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

// The refused name as printable text, so the log line itself stays one clean line.
std::string quoted(std::string_view name) { return "\"" + engine::escapeControlBytes(name) + "\""; }

std::string refusal(std::string_view saveName) {
    return "save name " + quoted(saveName) + " refused: it may not hold '/', '\\', \"..\" or control characters";
}

}  // namespace

std::optional<std::filesystem::path> JsonGameDataSaver::SavePath(std::string_view saveName) {
    if (!isPlainName(saveName)) return std::nullopt;
    // Appending text keeps dots in the name: "car.1" becomes "car.1.save", where replacing the
    // extension would drop the ".1".
    return std::filesystem::path(engine::Application::persistentDataPath().native() + "/" + std::string(saveName) +
                                 ".save");
}

game::SaveResult JsonGameDataSaver::Save(std::string_view saveName, const CarPrefData& saveData) {
    auto path = SavePath(saveName);
    if (!path) return {refusal(saveName)};
    return game::writeSaveFile(*path, saveData);
}

void JsonGameDataSaver::SaveAsync(std::string_view saveName, const CarPrefData& saveData,
                                  std::function<void(const game::SaveResult&)> done) {
    auto path = SavePath(saveName);
    if (!path) {
        // Runs before SaveAsync returns, so the caller's state must already be ready for it.
        done({refusal(saveName)});
        return;
    }
    game::queueSaveFile(engine::Runtime::current().files(), *path, saveData, std::move(done));
}

std::optional<CarPrefData> JsonGameDataSaver::Load(std::string_view saveName) {
    auto path = SavePath(saveName);
    if (!path) {
        Debug::LogError(refusal(saveName));
        return std::nullopt;
    }
    Debug::Log(path->string());
    auto result = game::readSaveFile(*path);
    switch (result.status) {
        // The move is needed because a member of a local is otherwise copied on return, lists
        // included.
        case game::SaveReadStatus::Loaded: return std::move(result.record);
        case game::SaveReadStatus::Missing: return std::nullopt;
        case game::SaveReadStatus::Unreadable: Debug::LogError(result.message + "; treating it as no save"); break;
        case game::SaveReadStatus::Damaged: Debug::LogWarning(result.message + "; treating it as no save"); break;
    }
    return std::nullopt;
}
