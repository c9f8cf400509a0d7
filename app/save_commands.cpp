/*
 * Converts car saves between the save format and JSON, one command for each direction. Dumping
 * reads the file and prints its record. Writing reads bounded input, parses it, and only then
 * touches the file, so a bad record leaves an existing save as it was.
 */
#include "app/save_commands.h"

#include "game/core/car_pref_data.h"
#include "game/core/save_codec.h"
#include "game/core/save_file.h"

#include <string>

namespace app {

namespace {

namespace fs = std::filesystem;

// Reads all of `in`, or stops within a chunk past `limit` (the caller refuses that), so endless
// input never grows memory.
std::string readAtMost(std::istream& in, std::size_t limit) {
    std::string text;
    char chunk[64 * 1024];
    // The size is tested before each chunk, so text ends at most 64 KiB past limit. Exactly limit
    // bytes still allow one more read, which tells a full-size record from an oversized one.
    while (text.size() <= limit) {
        in.read(chunk, sizeof chunk);
        if (in.gcount() <= 0) break;
        // A short last read sets the stream's fail state but still delivers bytes, so they are
        // appended before the state is tested.
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (!in) break;  // the end of the input
    }
    return text;
}

}  // namespace

int saveDumpCommand(const fs::path& file, std::ostream& out, std::ostream& err) {
    auto result = game::readSaveFile(file);
    if (!result.record) {
        err << "no save: " << (result.message.empty() ? file.string() + " does not exist" : result.message) << '\n';
        return 1;
    }
    out << game::carPrefDataToJson(*result.record) << '\n';
    return 0;
}

int saveWriteCommand(const fs::path& file, std::istream& in, std::ostream&, std::ostream& err) {
    const std::string text = readAtMost(in, game::kMaxSaveFileBytes);
    if (text.size() > game::kMaxSaveFileBytes) {
        err << "refused: the JSON record is larger than a save file can be (" << game::kMaxSaveFileBytes
            << " bytes)\n";
        return 2;
    }
    auto parsed = game::carPrefDataFromJson(text);
    if (!parsed.record) {
        err << "bad JSON record: " << parsed.error << '\n';
        return 2;
    }
    if (auto saved = game::writeSaveFile(file, *parsed.record); !saved.ok()) {
        err << "refused: " << saved.error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace app
