#pragma once
// Text rules of the game's displays, kept in one place: upper-casing and the number formats of
// counters, clocks and distances. Locale-independent, so the same value reads the same on every
// phone.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// ASCII upper case, whatever the process locale.
std::string upperCased(std::string_view text);

// Each field in decimal with at least two digits ("D2"), joined by ':': {1, 2, 5} -> "01:02:05".
std::string d2Fields(std::initializer_list<std::int64_t> fields);

// A mission's time as "HH:MM:SS" of whole seconds; the hours are not wrapped at a day. Negative
// or not finite reads as 0.
std::string missionClock(double seconds);

// The general number format: the shortest text that reads back as the same float ("110",
// "1.3"); a value that is not finite shows as 0.
std::string general(float value);

// One decimal ("F1"), halves away from zero; a value that is not finite shows as 0.0.
std::string f1(double value);

// The nearest integer, halves to the even neighbour, held within the 32-bit range; NaN gives 0.
std::int32_t roundHalfEven(double value);

// a + b held within the 32-bit range instead of wrapping.
std::int32_t saturatingAdd(std::int32_t a, std::int64_t b);
