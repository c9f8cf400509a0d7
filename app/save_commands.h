#pragma once
// `offroad save-dump FILE` and `offroad save-write FILE`: look at and make car save files by hand.

#include <filesystem>
#include <istream>
#include <ostream>

namespace app {

// Prints the record in FILE as compact JSON and returns 0; "no save" on `err` and 1 when the file
// is missing or is not a save.
int saveDumpCommand(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// Reads a JSON record from `in` (members it lacks keep their constructed values) and writes it to
// FILE in the save format: 0 when written, 2 on bad JSON, 1 when the file cannot be written.
int saveWriteCommand(const std::filesystem::path& file, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
