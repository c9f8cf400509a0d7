#pragma once
// `offroad save-dump FILE` and `offroad save-write FILE`: look at and make car save files by hand.

#include <filesystem>
#include <istream>
#include <ostream>

namespace app {

// Prints the record in FILE as compact JSON and returns 0; "no save" with the reason on `err`
// and 1 when the file is missing, is not a regular file, or is not a save.
int saveDumpCommand(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// Reads a JSON record from `in` (members it lacks keep their constructed values) and writes it to
// FILE in the save format. Input longer than a save file can be is refused unread. FILE must be
// a regular file or missing; a symbolic link has its target replaced. The write goes through a
// temporary of a unique name, created exclusively, renamed over the file. Returns 0 when
// written, 2 on bad or too large input, 1 when FILE is refused or cannot be written.
int saveWriteCommand(const std::filesystem::path& file, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
