#pragma once
// The bytes of a car save file: the record's JSON, as UTF-8, as Base64 text, stored as the one
// root string of a .NET binary-serialisation stream. No disk access here.

#include "game/core/car_pref_data.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A save file is a few KiB; anything larger is not one and is not read at all.
inline constexpr std::size_t kMaxSaveFileBytes = 1024 * 1024;

// Standard alphabet with '=' padding, no line breaks.
std::string base64Encode(std::string_view bytes);
// Refuses characters outside the alphabet, a length that is not a multiple of 4, misplaced or
// excess padding and non-zero padding bits.
std::optional<std::string> base64Decode(std::string_view text);

// Malformed UTF-8 sequences become U+FFFD; valid text comes back unchanged.
std::string replaceMalformedUtf8(std::string bytes);

// The stream: header, one string object as the root, end marker.
std::string nrbfEncodeRootString(std::string_view text);
// The root string of a stream of exactly that shape. Its length prefix must be 1 to 5 bytes,
// at most 2^31-1 and within the bytes present, so nothing is allocated on the file's word.
std::optional<std::string_view> nrbfDecodeRootString(std::string_view bytes);

std::string encodeSave(const CarPrefData& record);

struct SaveDecodeResult {
    std::optional<CarPrefData> record;
    std::string error;  // why the bytes are no save
};
// Any bytes at all: no record (with the reason) unless they are a well-formed save.
SaveDecodeResult decodeSave(std::string_view bytes);

}  // namespace game
