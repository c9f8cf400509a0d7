/*
 * Checks the save format layer by layer: a car record becomes JSON, the JSON becomes Base64 text,
 * and that text is wrapped as the root string of a binary stream with a length prefix and an end
 * marker. The expected bytes are spelled out as kHead plus literals, so encoder and decoder cannot
 * pass by sharing the same mistake. Middle tests take the string wrapper, Base64 and UTF-8 repair
 * on their own. The damaged cases then go through decodeSave, where a refusal means no record and
 * a non-empty error.
 */
#include "game/core/save_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace {

using namespace std::string_literals;

// Base64 of the constructed record's JSON, computed independently of our encoder.
constexpr std::string_view kConstructedBase64 =
    "eyJzZWxlY3RlZFdoZWVsIjowLCJzZWxlY3RlZFNwb2lsZXIiOi0xLCJzZWxlY3RlZENhbGlwZXIiOjAsInNlbGVjdGVkV2luZG93IjowLCJz"
    "ZWxlY3RlZEJvZHlDb2xvciI6LTEsInNlbGVjdGVkQm9keVRleHR1cmUiOjAsInNlbGVjdGVkSG9vZFN0eWxlIjowLCJzZWxlY3RlZEZyb250"
    "QnVtcGVyIjowLCJzZWxlY3RlZFJlYXJCdW1wZXIiOjAsInNlbGVjdGVkV2hlZWxUZXh0dXJlIjowLCJzZWxlY3RlZFJpbVRleHR1cmUiOjAs"
    "InNlbGVjdGVkTGlnaHQiOjAsInNlbGVjdGVkR3JpbGxPYmplY3QiOjAsImlzVGV4dHVyZSI6ZmFsc2UsImNhcklzVW5sb2NrZWQiOmZhbHNl"
    "LCJ1bmxvY2tlZFdoZWVsIjpbXSwidW5sb2NrZWRTcG9pbGVyIjpbXSwidW5sb2NrZWRDYWxpcGVyIjpbXSwidW5sb2NrZWRXaW5kb3ciOltd"
    "LCJ1bmxvY2tlZEJvZHlDb2xvciI6W10sInVubG9ja2VkQm9keVRleHR1cmUiOltdLCJ1bmxvY2tlZEhvb2RTdHlsZSI6W10sInVubG9ja2Vk"
    "RnJvbnRCdW1wZXIiOltdLCJ1bmxvY2tlZFJlYXJCdW1wZXIiOltdLCJ1bmxvY2tlZFdoZWVsVGV4dHVyZSI6W10sInVubG9ja2VkUmltVGV4"
    "dHVyZSI6W10sInVubG9ja2VkQ2FyTGlnaHQiOltdLCJ1bmxvY2tlZEdyaWxsT2JqZWN0IjpbXX0=";

// Header, root id 1, header id -1, version 1.0, string object 1.
const std::string kHead = "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00"s;

// The prefix is passed apart from the text, so a case can claim a length the text does not have. A
// plain literal ends at its first zero byte, so a prefix holding one cannot be passed that way.
std::string stream(std::string_view prefix, std::string_view text) { return kHead + std::string(prefix) + std::string(text) + "\x0B"; }

TEST(SaveCodec, ConstructedRecordGivesTheGoldenBytes) {
    const std::string bytes = game::encodeSave(CarPrefData{});
    // Fatal, since the checks below rest on this literal: 22 bytes of kHead + 2 of prefix + 832 of
    // text + 1 end marker = 857. The prefix C0 06 reads as 0x40 + 6 * 128 = 832.
    ASSERT_EQ(kConstructedBase64.size(), 832u);
    EXPECT_EQ(bytes.size(), 857u);
    EXPECT_EQ(bytes, stream("\xC0\x06", kConstructedBase64));
}

TEST(SaveCodec, RecordSurvivesEncodeAndDecode) {
    CarPrefData d;
    d.selectedBodyColor = 3;
    d.unlockedBodyColor = {3, 0, 7};
    d.isTexture = true;
    auto back = game::decodeSave(game::encodeSave(d));
    ASSERT_TRUE(back.record) << back.error;
    EXPECT_EQ(*back.record, d);
}

// The length prefix: 7 bits per byte, lowest first, high bit on all but the last.
struct PrefixCase {
    std::size_t length;
    std::string prefix;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// PrefixCase.
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << "length " << c.length; }

class NrbfLengthPrefix : public testing::TestWithParam<PrefixCase> {};

// The 23 fixed bytes are the 22 of kHead and the end marker. The longest text is 2 MiB, more than
// decodeSave accepts for a file, so that size limit must not move down into nrbfDecodeRootString.
TEST_P(NrbfLengthPrefix, EncodesAndDecodesAtEveryWidth) {
    const std::string text(GetParam().length, 'A');
    const std::string bytes = game::nrbfEncodeRootString(text);
    EXPECT_EQ(bytes.substr(kHead.size(), GetParam().prefix.size()), GetParam().prefix);
    EXPECT_EQ(bytes.size(), 23 + GetParam().prefix.size() + GetParam().length);
    auto back = game::nrbfDecodeRootString(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), GetParam().length);
}

// The zero case needs the s suffix, or its only byte would be taken for the terminator and the
// prefix would be empty. The other lengths sit on both sides of 128, 128^2 and 128^3, where one
// more prefix byte becomes necessary.
INSTANTIATE_TEST_SUITE_P(Widths, NrbfLengthPrefix,
                         testing::Values(PrefixCase{0, "\x00"s},                      // empty string
                                         PrefixCase{127, "\x7F"},                     // largest 1 byte
                                         PrefixCase{128, "\x80\x01"},                 // smallest 2 bytes
                                         PrefixCase{16383, "\xFF\x7F"},               // largest 2 bytes
                                         PrefixCase{16384, "\x80\x80\x01"},           // smallest 3 bytes
                                         PrefixCase{2097151, "\xFF\xFF\x7F"},         // largest 3 bytes
                                         PrefixCase{2097152, "\x80\x80\x80\x01"}),  // smallest 4 bytes
                         [](const auto& info) { return "Length" + std::to_string(info.param.length); });

struct Base64Case {
    std::string bytes;
    std::string text;
};

// The bytes as they read when they are letters, else in hex; "Empty" for none.
std::string bytesName(const std::string& bytes) {
    if (bytes.empty()) return "Empty";
    // Empty input has to be handled before this, because all_of holds for an empty range and the
    // test name would come out blank. The cast is needed because isalpha is undefined for negative
    // char values.
    const bool letters = std::all_of(bytes.begin(), bytes.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (letters) return bytes;
    std::string hex;
    for (char c : bytes) {
        char buf[3];
        // Two digits and the terminator fill buf. Without the cast a negative char would widen to
        // int, so FB would format as FFFFFFFB and be cut to FF.
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(c));
        hex += buf;
    }
    return "Hex" + hex;
}

void PrintTo(const Base64Case& c, std::ostream* os) { *os << bytesName(c.bytes); }

class Base64Vectors : public testing::TestWithParam<Base64Case> {};

// The row FB FF BF splits into the 6-bit values 62, 63, 62, 63, the two symbols that are neither
// letters nor digits. For the empty row the decoder must return a present but empty string, since
// an absent result equals no string.
TEST_P(Base64Vectors, EncodeAndDecodeAgree) {
    EXPECT_EQ(game::base64Encode(GetParam().bytes), GetParam().text);
    EXPECT_EQ(game::base64Decode(GetParam().text), GetParam().bytes);
}

// The test vectors of the Base64 standard, plus every byte value.
INSTANTIATE_TEST_SUITE_P(Standard, Base64Vectors,
                         testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                                         Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                                         Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"},
                                         Base64Case{"\xFB\xFF\xBF", "+/+/"}, Base64Case{"\x00\x00"s, "AAA="}),
                         [](const auto& info) { return bytesName(info.param.bytes); });

TEST(Base64, AllByteValuesRoundTrip) {
    std::string all;
    // The counter is an int because an unsigned char never reaches 256. The 256 bytes make 85
    // groups of three with one left over, so padding is exercised too.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(game::base64Decode(game::base64Encode(all)), all);
}

// Decoding is strict, so each byte string has one accepted spelling. "Zh==" differs from "Zg=="
// only in bits that padding discards (h is 33, binary 100001, where the low four must be zero),
// and "Zm9=" leaves a stray bit in the same way. Line breaks, spaces and the URL-safe symbols are
// refused as well.
TEST(Base64, RefusesMalformedText) {
    for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zm9v====", "Zg==Zm9v", "Zm=v", "Zm9v\n", "Zm9 ", "Zm9-",
                            "Zm9_", "Zh==", "Zm9=", "Zm\xC3\xA9"}) {
        EXPECT_FALSE(game::base64Decode(bad)) << bad;
    }
}

TEST(Utf8, MalformedSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(game::replaceMalformedUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97"),
              "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97");  // valid text is untouched
    // The literals are split because a hex escape swallows every hex digit after it, and b is one.
    EXPECT_EQ(game::replaceMalformedUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");       // never-valid byte
    EXPECT_EQ(game::replaceMalformedUtf8("a\xC0\xAF"), "a\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong '/'
    // After ED only 80 to 9F may follow, so A0 cannot continue it and each byte gets its own mark.
    // E2 82 below is a proper start of a character, so both bytes share one.
    EXPECT_EQ(game::replaceMalformedUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
    EXPECT_EQ(game::replaceMalformedUtf8("\xE2\x82" "x"), "\xEF\xBF\xBD" "x");     // truncated: one mark
    // F4 may be followed by 8F at most, as 90 would go past U+10FFFF, so no two of these bytes
    // belong together.
    EXPECT_EQ(game::replaceMalformedUtf8("\xF4\x90\x80\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(SaveCodec, MalformedUtf8InAnIgnoredMemberStillReads) {
    // The bad byte lies beneath valid Base64, so it passes the outer layers and is first met when
    // the JSON is read.
    const std::string json = "{\"note\xFF\":1,\"selectedWheel\":3}";
    auto r = game::decodeSave(game::nrbfEncodeRootString(game::base64Encode(json)));
    ASSERT_TRUE(r.record) << r.error;
    EXPECT_EQ(r.record->selectedWheel, 3);
}

// Bytes that are no save, each reading as no record with a reason.
struct DamagedCase {
    std::string bytes;
    const char* shows;
};

std::string goodSave() { return game::encodeSave(CarPrefData{}); }

std::string saveOfJson(std::string_view json) { return game::nrbfEncodeRootString(game::base64Encode(json)); }

// Offsets in a good save: 1 to 4 hold the root id, 9 to 16 the version, 17 the string's record
// type, and the last byte is the end marker. Each copy changes one byte, so no other fault can
// explain its refusal.
std::vector<DamagedCase> damagedCases() {
    const std::string good = goodSave();
    std::string wrongRecord = good;
    wrongRecord[17] = 0x01;  // a class record where the string should be
    std::string wrongRoot = good;
    wrongRoot[1] = 0x02;  // root id names an object the stream does not hold
    std::string wrongVersion = good;
    wrongVersion[9] = 0x02;
    std::string noEnd = good;
    noEnd.back() = 0x00;
    // In the length rows, FF FF FF FF 07 gives 2^31 - 1, and 80 80 80 80 08 gives 8 * 2^28 = 2^31,
    // one too many for a signed 32-bit length. The nested JSON is 600006 bytes, about 800000 as
    // Base64, so it stays under the size limit and has to be refused for its depth.
    return {
        {"", "empty file"},
        {"{\"selectedWheel\":1}", "plain JSON text"},
        {std::string(kConstructedBase64), "bare Base64 text"},
        {good.substr(0, good.size() / 2), "truncated in the string"},
        {good.substr(0, good.size() - 1), "missing end marker"},
        {good + "\x0B", "bytes after the end marker"},
        {kHead.substr(0, 17), "header only"},
        {kHead, "header and string record, no length"},
        {wrongRecord, "wrong record type for the root"},
        {wrongRoot, "root id does not match"},
        {wrongVersion, "unknown stream version"},
        {noEnd, "end marker replaced"},
        {stream("\xFF\xFF\xFF\xFF\x07", "AAAA"), "length 2^31-1 with four bytes present"},
        {stream("\x80\x80\x80\x80\x08", ""), "length 2^31, past 32 bits"},
        {stream("\xFF\xFF\xFF\xFF\x7F", ""), "largest 5-byte prefix"},
        {stream("\x80\x80\x80\x80\x80\x01", ""), "six-byte length prefix"},
        {kHead + "\x80\x80", "length prefix cut off"},
        {stream("\x05", "Zm9v"), "length larger than the bytes present"},
        {stream("\x03", "Zm9v"), "length smaller than the bytes present"},
        {stream("\x04", "Zm9-"), "bad Base64 character"},
        {stream("\x04", "Zm=v"), "bad Base64 padding"},
        {stream("\x03", "Zm9"), "Base64 of the wrong length"},
        {saveOfJson("null"), "JSON null"},
        {saveOfJson("[1,2]"), "JSON array"},
        {saveOfJson("{\"selectedWheel\":1"), "broken JSON"},
        {saveOfJson("{\"selectedWheel\":4294967296}"), "integer outside 32 bits"},
        {saveOfJson("{\"a\":" + std::string(300000, '[') + std::string(300000, ']') + "}"), "deep nesting"},
        {std::string(game::kMaxSaveFileBytes + 1, '\0'), "over 1 MiB"},
    };
}

TEST(SaveCodec, DamagedBytesReadAsNoSave) {
    for (const auto& c : damagedCases()) {
        auto r = game::decodeSave(c.bytes);
        EXPECT_FALSE(r.record) << c.shows;
        EXPECT_FALSE(r.error.empty()) << c.shows;
    }
}

}  // namespace
