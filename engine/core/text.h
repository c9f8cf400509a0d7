#pragma once
// Text rules shared by the game and its tools, kept in one place.

#include <string>
#include <string_view>

namespace engine {

// `text` with every control byte (below 0x20, and 0x7F) written as "\xNN", so outside input shown
// on a terminal or in a log line can neither act on the terminal nor break the line.
std::string escapeControlBytes(std::string_view text);

}  // namespace engine
