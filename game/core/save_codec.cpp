/*
 * Turns a save record into bytes and back through three nested layers: JSON, Base64 text and a
 * framed stream holding one string. encodeSave wraps from the inside out; decodeSave peels in the
 * reverse order and stops at the first layer that fails, giving that layer's reason. The Base64
 * and stream readers are strict about length, padding and trailing bytes, while malformed UTF-8 is
 * repaired instead of refused. The functions share only constants, so no call depends on an
 * earlier one.
 */
#include "game/core/save_codec.h"

#include <array>
#include <cstring>
#include <limits>

namespace game {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, built at compile time: 'A' gives 0, '/' gives 63, and every byte
// outside the alphabet gives -1. The element type must stay signed, because base64Decode detects
// bad characters by their sign.
constexpr std::array<std::int8_t, 256> kDecodeTable = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}();

// Stream header: record type 0 (header), root id 1, header id -1, version 1.0; then record
// type 6 (string object) with object id 1, the root.
constexpr std::string_view kStreamHead{
    "\x00"
    "\x01\x00\x00\x00"
    "\xFF\xFF\xFF\xFF"
    "\x01\x00\x00\x00"
    "\x00\x00\x00\x00"
    "\x06"
    "\x01\x00\x00\x00",
    22};
constexpr char kMessageEnd = 0x0B;
// Five groups of 7 bits make 35, enough for the 31-bit lengths the reader accepts.
constexpr int kMaxPrefixBytes = 5;

// ORs all bytes together and tests the top bits once at the end, so byte order does not matter.
// Empty input counts as ASCII.
bool isAscii(std::string_view bytes) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {  // a word at a time
        std::uint64_t word;
        // memcpy because the data need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes.data() + i, 8);
        high |= word;
    }
    for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080u) == 0;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        const std::uint32_t v = std::uint32_t{in[i]} << 16 | std::uint32_t{in[i + 1]} << 8 | in[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        // One or two bytes are left, and the missing ones count as zero. The single byte 0x41
        // gives v = 0x410000, so the digits are 16 and 16 and the text is "QQ==".
        const std::uint32_t v = std::uint32_t{in[i]} << 16 | (rest == 2 ? std::uint32_t{in[i + 1]} << 8 : 0);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        o[3] = '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // The length check above means text that is not empty has at least 4 characters, so looking
    // two from the end stays in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::string out(text.size() / 4 * 3 - padding, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    char* o = out.data();
    auto digit = [](unsigned char c) { return kDecodeTable[c]; };
    // A padded last group is kept out of the main loop, so an '=' met inside the loop is an error.
    const std::size_t whole = padding ? text.size() - 4 : text.size();
    for (std::size_t i = 0; i < whole; i += 4, o += 3) {
        // A negative digit (outside the alphabet, '=' included) shows in the OR of all four.
        const int a = digit(in[i]), b = digit(in[i + 1]), c = digit(in[i + 2]), d = digit(in[i + 3]);
        if ((a | b | c | d) < 0) return std::nullopt;
        const std::uint32_t v = std::uint32_t(a) << 18 | std::uint32_t(b) << 12 | std::uint32_t(c) << 6 | std::uint32_t(d);
        o[0] = static_cast<char>(v >> 16);
        o[1] = static_cast<char>((v >> 8) & 0xFF);
        o[2] = static_cast<char>(v & 0xFF);
    }
    if (padding) {
        const std::size_t i = whole;
        const int a = digit(in[i]), b = digit(in[i + 1]), c = padding == 1 ? digit(in[i + 2]) : 0;
        if ((a | b | c) < 0) return std::nullopt;
        // "QQ==" gives 0x410000 and passes the check below; "QR==" gives 0x411000, whose low 16
        // bits are not zero, and is refused.
        const std::uint32_t v = std::uint32_t(a) << 18 | std::uint32_t(b) << 12 | std::uint32_t(c) << 6;
        // Bits below the last whole byte must be zero, or two texts would decode alike.
        if ((v & (padding == 2 ? 0xFFFFu : 0xFFu)) != 0) return std::nullopt;
        o[0] = static_cast<char>(v >> 16);
        if (padding == 1) o[1] = static_cast<char>((v >> 8) & 0xFF);
    }
    return out;
}

std::string replaceMalformedUtf8(std::string bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    // Saves are ASCII; only text with high bytes needs the careful walk.
    if (isAscii(bytes)) return bytes;
    std::string out;
    // A starting size only: one bad byte becomes three, so the result can outgrow it.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Continuation count and the allowed range of the first continuation byte, which rules
        // out overlong forms, surrogates and code points past U+10FFFF.
        int need = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) need = 1;
        else if (lead == 0xE0) need = 2, lo = 0xA0;
        else if (lead == 0xED) need = 2, hi = 0x9F;
        else if (lead >= 0xE1 && lead <= 0xEF) need = 2;
        else if (lead == 0xF0) need = 3, lo = 0x90;
        else if (lead == 0xF4) need = 3, hi = 0x8F;
        else if (lead >= 0xF1 && lead <= 0xF3) need = 3;
        // Counts the lead and the continuation bytes accepted so far. Stray continuation bytes and
        // leads that can start nothing (C0, C1, F5 to FF) keep need at 0, so the loop ends at once
        // with len 1.
        std::size_t len = 1;
        while (len <= static_cast<std::size_t>(need) && i + len < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[i + len]);
            if (c < lo || c > hi) break;
            // The narrowed range holds for the first continuation byte only.
            lo = 0x80, hi = 0xBF;
            ++len;
        }
        if (need > 0 && len == static_cast<std::size_t>(need) + 1) {
            out.append(bytes, i, len);
        } else {
            out += kReplacement;  // one per maximal invalid subpart
        }
        // Skips only the accepted bytes, so the one that broke a sequence is looked at again as a
        // lead: E2 82 41 gives one replacement and then 'A'. len is at least 1, so the walk always
        // advances.
        i += len;
    }
    return out;
}

std::string nrbfEncodeRootString(std::string_view text) {
    std::string out(kStreamHead);
    out.reserve(kStreamHead.size() + kMaxPrefixBytes + text.size() + 1);
    // The length goes out 7 bits at a time, lowest first, with the high bit set while more follow:
    // 300 becomes AC 02. Zero still takes one byte.
    for (std::size_t n = text.size();; n >>= 7) {
        if (n < 0x80) {
            out += static_cast<char>(n);
            break;
        }
        out += static_cast<char>((n & 0x7F) | 0x80);
    }
    out += text;
    out += kMessageEnd;
    return out;
}

std::optional<std::string_view> nrbfDecodeRootString(std::string_view bytes) {
    if (!bytes.starts_with(kStreamHead)) return std::nullopt;
    std::size_t pos = kStreamHead.size();
    std::uint64_t length = 0;
    for (int k = 0;; ++k) {
        // Both limits are tested before the read, so a prefix that runs on or is cut short fails
        // without reading past the end.
        if (k == kMaxPrefixBytes || pos == bytes.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(bytes[pos++]);
        // Widened to 64 bits before the shift, since the fifth group reaches bit 34.
        length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * k);
        if ((b & 0x80) == 0) break;
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    // The string and the end marker, and nothing after them.
    if (bytes.size() - pos != length + 1 || bytes.back() != kMessageEnd) return std::nullopt;
    // A view into the caller's bytes, valid only as long as they are.
    return bytes.substr(pos, length);
}

std::string encodeSave(const CarPrefData& record) {
    return nrbfEncodeRootString(base64Encode(carPrefDataToJson(record)));
}

SaveDecodeResult decodeSave(std::string_view bytes) {
    // Checked first, so the size of the input bounds the work of the later steps.
    if (bytes.size() > kMaxSaveFileBytes) return {std::nullopt, "larger than a save file can be"};
    auto root = nrbfDecodeRootString(bytes);
    if (!root) return {std::nullopt, "not a save stream"};
    auto utf8 = base64Decode(*root);
    if (!utf8) return {std::nullopt, "invalid Base64"};
    // After the repair only the JSON reader can still refuse the text, and its own error is passed
    // on.
    auto json = carPrefDataFromJson(replaceMalformedUtf8(std::move(*utf8)));
    if (!json.record) return {std::nullopt, std::move(json.error)};
    return {std::move(json.record), {}};
}

}  // namespace game
