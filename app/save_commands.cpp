#include "app/save_commands.h"

#include "game/core/car_pref_data.h"
#include "game/core/save_file.h"

#include <iterator>
#include <string>

namespace app {

int saveDumpCommand(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    auto result = game::readSaveFile(file);
    if (!result.record) {
        err << "no save";
        if (!result.message.empty()) err << ": " << result.message;
        err << '\n';
        return 1;
    }
    out << game::carPrefDataToJson(*result.record) << '\n';
    return 0;
}

int saveWriteCommand(const std::filesystem::path& file, std::istream& in, std::ostream&, std::ostream& err) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = game::carPrefDataFromJson(text);
    if (!parsed.record) {
        err << "bad JSON record: " << parsed.error << '\n';
        return 2;
    }
    if (auto written = game::writeSaveFile(file, *parsed.record); !written.ok()) {
        err << written.error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace app
