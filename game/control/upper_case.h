#pragma once
// Notices and button labels the code sets are shown upper-cased. ASCII only, whatever the
// process locale, so the same text reads the same on every phone.

#include <string>
#include <string_view>

inline std::string upperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}
