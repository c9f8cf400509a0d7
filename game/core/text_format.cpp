/*
 * Turns numbers into display text and holds integer results within 32 bits. Input that is not
 * finite is replaced before formatting, so no display shows "nan" or "inf".
 */
#include "game/core/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

std::string upperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string d2Fields(std::initializer_list<std::int64_t> fields) {
    std::string out;
    for (const std::int64_t field : fields) {
        // The longest 64-bit value takes 20 characters with its sign, plus the terminator.
        char digits[24];
        std::snprintf(digits, sizeof digits, "%02lld", static_cast<long long>(field));
        if (!out.empty()) out += ':';
        out += digits;
    }
    return out;
}

std::string missionClock(double seconds) {
    if (!std::isfinite(seconds)) seconds = 0.0;
    // Past this the hours would not fit; no mission lasts a million hours.
    seconds = std::clamp(seconds, 0.0, 3.6e9);
    // 7384.6 becomes 7384, then 2, 3 and 4: "02:03:04".
    const auto whole = static_cast<std::int64_t>(std::floor(seconds));
    return d2Fields({whole / 3600, (whole % 3600) / 60, whole % 60});
}

std::string general(float value) {
    if (!std::isfinite(value)) return "0";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the end comes from result.ptr.
    return std::string(buffer, result.ptr);
}

std::string f1(double value) {
    if (!std::isfinite(value)) value = 0.0;
    // The exact decimal expansion, cut to one decimal with halves away from zero (2.25 -> 2.3),
    // as a number format does; printf's own rounding would give 2.2.
    char digits[400];
    // Output past the buffer is cut. Even the 309 integer digits of the largest double leave room
    // for the point and the two decimals read below.
    std::snprintf(digits, sizeof digits, "%.330f", std::fabs(value));
    std::string text(digits);
    const std::size_t point = text.find('.');
    const bool up = text[point + 2] >= '5';
    text.resize(point + 2);
    // Carries the round-up leftwards across the point: 9.96 is cut to "9.9", becomes "0.0" and
    // gains a leading 1, giving "10.0".
    for (std::size_t i = text.size(); up && i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            break;
        }
        text[i] = '0';
        if (i == 0) text.insert(text.begin(), '1');
    }
    // A negative value that rounds to zero loses its sign: -0.04 gives "0.0".
    return (std::signbit(value) && text != "0.0" ? "-" : "") + text;
}

std::int32_t roundHalfEven(double value) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value)) return 0;
    // The default rounding mode rounds halves to even.
    const double rounded = std::nearbyint(value);
    // Limited before the cast, because converting an out-of-range double to an integer is
    // undefined.
    return static_cast<std::int32_t>(rounded < lo ? lo : rounded > hi ? hi : rounded);
}

std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    // b is limited first so that the 64-bit sum cannot overflow.
    const std::int64_t sum = static_cast<std::int64_t>(a) + (b < lo * 2 ? lo * 2 : b > hi * 2 ? hi * 2 : b);
    return static_cast<std::int32_t>(sum < lo ? lo : sum > hi ? hi : sum);
}
