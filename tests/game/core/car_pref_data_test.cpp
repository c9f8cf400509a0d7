/*
 * Pins the JSON text form of a CarPrefData from both sides: the exact text written for a
 * default-built record, and what the reader accepts, ignores or refuses. Reading returns a result
 * with an optional record and an error text, so tests that look inside the record first assert
 * that it is there. One constant holds the default record's text. It is the expected output of the
 * writer and also the template that the near-layout cases edit, so a changed member or default
 * shows up in both places. The larger case tables are parameterised tests whose descriptions are
 * turned into test names.
 */
#include "game/core/car_pref_data.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <string_view>

namespace {

// The raw literals are joined with nothing between them, so the whole text has no whitespace. A
// new member has to be added here in its place, and the length 623 and the member count 28 checked
// below change with it. The body colour and the spoiler start at -1, the other numbers at 0.
constexpr std::string_view kConstructedJson =
    R"({"selectedWheel":0,"selectedSpoiler":-1,"selectedCaliper":0,"selectedWindow":0,)"
    R"("selectedBodyColor":-1,"selectedBodyTexture":0,"selectedHoodStyle":0,"selectedFrontBumper":0,)"
    R"("selectedRearBumper":0,"selectedWheelTexture":0,"selectedRimTexture":0,"selectedLight":0,)"
    R"("selectedGrillObject":0,"isTexture":false,"carIsUnlocked":false,"unlockedWheel":[],)"
    R"("unlockedSpoiler":[],"unlockedCaliper":[],"unlockedWindow":[],"unlockedBodyColor":[],)"
    R"("unlockedBodyTexture":[],"unlockedHoodStyle":[],"unlockedFrontBumper":[],"unlockedRearBumper":[],)"
    R"("unlockedWheelTexture":[],"unlockedRimTexture":[],"unlockedCarLight":[],"unlockedGrillObject":[]})";

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// Every field set to something other than its constructed value.
CarPrefData everyFieldSet() {
    // Starts from the default record, so a member that is not assigned below would still compare
    // equal after a round trip even if the codec dropped it. Extend this list together with the
    // struct.
    CarPrefData d;
    d.selectedWheel = kMax;
    d.selectedSpoiler = kMin;
    d.selectedCaliper = 3;
    d.selectedWindow = 4;
    d.selectedBodyColor = 5;
    d.selectedBodyTexture = -6;
    d.selectedHoodStyle = 7;
    d.selectedFrontBumper = 8;
    d.selectedRearBumper = 9;
    d.selectedWheelTexture = 10;
    d.selectedRimTexture = 11;
    d.selectedLight = 12;
    d.selectedGrillObject = -1;
    d.isTexture = true;
    d.carIsUnlocked = true;
    d.unlockedWheel = {3, 1, 2};  // purchase order, not sorted
    // Both 32-bit limits inside a list, in an order that neither ascends nor descends, so list
    // items are tested for range as well as for position.
    d.unlockedSpoiler = {kMin, kMax, 0};
    d.unlockedCaliper = {1};
    d.unlockedWindow = {2, 2, 2};  // duplicates kept
    d.unlockedBodyColor = {5};
    d.unlockedBodyTexture = {6};
    d.unlockedHoodStyle = {7};
    d.unlockedFrontBumper = {8};
    d.unlockedRearBumper = {9};
    d.unlockedWheelTexture = {10};
    d.unlockedRimTexture = {11};
    d.unlockedCarLight = {12};
    d.unlockedGrillObject = {13, -13};
    return d;
}

TEST(CarPrefDataJson, ConstructedRecordIsCompactWithEveryMemberInOrder) {
    const std::string json = game::carPrefDataToJson(CarPrefData{});
    EXPECT_EQ(json, kConstructedJson);
    // Given the equality above, this also fixes the length of the constant itself: editing the
    // expected text and the writer together still fails here until the number is changed.
    EXPECT_EQ(json.size(), 623u);
}

TEST(CarPrefDataJson, FieldTableNamesEveryMemberOnce) {
    // Stops the test on a wrong count, because front and back are undefined on an empty table.
    ASSERT_EQ(game::carPrefFields().size(), 28u);
    EXPECT_EQ(game::carPrefFields().front().name, "selectedWheel");
    EXPECT_EQ(game::carPrefFields().back().name, "unlockedGrillObject");
}

TEST(CarPrefDataJson, RoundTripKeepsExtremesAndListOrder) {
    const CarPrefData original = everyFieldSet();
    const std::string json = game::carPrefDataToJson(original);
    // Looking into the text catches a writer and a reader that agree with each other on a wrong
    // form, such as quoted numbers, which the round trip alone would pass.
    EXPECT_NE(json.find(R"("selectedSpoiler":-2147483648)"), std::string::npos);
    EXPECT_NE(json.find(R"("unlockedWheel":[3,1,2])"), std::string::npos);
    auto back = game::carPrefDataFromJson(json);
    // The record is dereferenced next, which is undefined when it is empty. The streamed error
    // tells why the text was refused.
    ASSERT_TRUE(back.record) << back.error;
    EXPECT_EQ(*back.record, original);
}

TEST(CarPrefDataJson, MissingMembersKeepConstructedValues) {
    auto only = game::carPrefDataFromJson(R"({"selectedWheel":4})");
    ASSERT_TRUE(only.record) << only.error;
    // Comparing whole records also checks that the 27 members absent from the text kept their
    // defaults.
    CarPrefData expected;
    expected.selectedWheel = 4;
    EXPECT_EQ(*only.record, expected);

    auto empty = game::carPrefDataFromJson("{}");
    ASSERT_TRUE(empty.record);
    EXPECT_EQ(*empty.record, CarPrefData{});
}

TEST(CarPrefDataJson, UnknownMembersAreIgnoredWhateverTheyHold) {
    // The number under "huge" is beyond 64 bits and is still skipped, while the same digits under
    // "selectedWheel" give no record in a later table. The known member comes last, so it is read
    // correctly only if skipping the nested value ends at the right place.
    auto r = game::carPrefDataFromJson(
        R"({"colour":"red","extra":{"a":[1,[2,{"b":null}]]},"huge":99999999999999999999,"selectedLight":2})");
    ASSERT_TRUE(r.record) << r.error;
    EXPECT_EQ(r.record->selectedLight, 2);
}

TEST(CarPrefDataJson, LaterDuplicateMemberWins) {
    auto r = game::carPrefDataFromJson(R"({"selectedWheel":1,"selectedWheel":2,"unlockedWheel":[1],"unlockedWheel":[5,6]})");
    ASSERT_TRUE(r.record);
    EXPECT_EQ(r.record->selectedWheel, 2);
    // The second list replaces the first. Appending would give {1, 5, 6}.
    EXPECT_EQ(r.record->unlockedWheel, (std::vector<std::int32_t>{5, 6}));
}

// A member of the wrong type makes the whole text no record, even when the rest is good.
struct WrongTypeCase {
    const char* json;
    // Used as the failure message, the printed parameter and, through caseName, the test name. Two
    // descriptions in one suite must therefore differ in more than case or punctuation.
    const char* shows;
};

// GoogleTest finds this by argument-dependent lookup. Without it, a parameter would be printed as
// the raw bytes of the struct.
void PrintTo(const WrongTypeCase& c, std::ostream* os) { *os << c.shows; }

// "one bad item spoils the whole list" -> "OneBadItemSpoilsTheWholeList", a test name.
std::string caseName(std::string_view text) {
    std::string name;
    bool upper = true;
    for (char c : text) {
        // GoogleTest names may not hold spaces or punctuation, so these are dropped and the next
        // kept character is raised. Several in a row act as one: "int, even" becomes "IntEven".
        // The cast is needed because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

class CarPrefDataWrongType : public testing::TestWithParam<WrongTypeCase> {};

// The wording is part of the check: it separates a type mismatch in well-formed JSON from a syntax
// or range error, so rewording the reader's message breaks this suite.
TEST_P(CarPrefDataWrongType, GivesNoRecordWithAReason) {
    // Every case also sets selectedLight correctly: a good member does not rescue the record.
    auto r = game::carPrefDataFromJson(GetParam().json);
    EXPECT_FALSE(r.record) << GetParam().shows;
    EXPECT_NE(r.error.find("wrong JSON type"), std::string::npos) << r.error;
}

// Covers the int, bool and list members in turn, each against the other JSON types. The duplicate
// case shows that a second value is checked too, even after a good first one, and the case with
// selectedLight in front shows that an early success does not end the checking.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarPrefDataWrongType,
    testing::Values(
        WrongTypeCase{R"({"selectedSpoiler":"3","selectedLight":9})", "string for an int"},
        WrongTypeCase{R"({"selectedSpoiler":2.5,"selectedLight":9})", "fraction for an int"},
        WrongTypeCase{R"({"selectedSpoiler":3.0,"selectedLight":9})", "float for an int, even a whole one"},
        WrongTypeCase{R"({"selectedSpoiler":true,"selectedLight":9})", "bool for an int"},
        WrongTypeCase{R"({"selectedSpoiler":null,"selectedLight":9})", "null for an int"},
        WrongTypeCase{R"({"selectedSpoiler":[1],"selectedLight":9})", "array for an int"},
        WrongTypeCase{R"({"selectedSpoiler":{"v":1},"selectedLight":9})", "object for an int"},
        WrongTypeCase{R"({"isTexture":1,"selectedLight":9})", "number for a bool"},
        WrongTypeCase{R"({"isTexture":"true","selectedLight":9})", "string for a bool"},
        WrongTypeCase{R"({"unlockedWheel":5,"selectedLight":9})", "number for a list"},
        WrongTypeCase{R"({"unlockedWheel":{"0":1},"selectedLight":9})", "object for a list"},
        WrongTypeCase{R"({"unlockedWheel":[1,"2",3],"selectedLight":9})", "one bad item spoils the whole list"},
        WrongTypeCase{R"({"unlockedWheel":[1,[2],3],"selectedLight":9})", "nested array in a list"},
        WrongTypeCase{R"({"unlockedWheel":[1,null],"selectedLight":9})", "null item in a list"},
        WrongTypeCase{R"({"selectedSpoiler":4,"selectedSpoiler":"x","selectedLight":9})",
                      "a wrong duplicate after a good one"},
        WrongTypeCase{R"({"selectedLight":9,"selectedSpoiler":"3"})", "wrong member after a good one"},
        WrongTypeCase{R"({"isTexture":null,"selectedLight":9})", "null for a bool"},
        WrongTypeCase{R"({"isTexture":[true],"selectedLight":9})", "array for a bool"},
        WrongTypeCase{R"({"unlockedWheel":null,"selectedLight":9})", "null for a list"},
        WrongTypeCase{R"({"unlockedWheel":"1,2","selectedLight":9})", "string for a list"},
        WrongTypeCase{R"({"unlockedWheel":true,"selectedLight":9})", "bool for a list"},
        WrongTypeCase{R"({"unlockedWheel":[1,2.5],"selectedLight":9})", "fraction item in a list"},
        WrongTypeCase{R"({"unlockedWheel":[{"a":1}],"selectedLight":9})", "object item in a list"},
        WrongTypeCase{R"({"unlockedWheel":[false],"selectedLight":9})", "bool item in a list"}),
    [](const auto& info) { return caseName(info.param.shows); });

// Text that is no record at all.
struct NoRecordCase {
    // Owns its text, unlike the table above, because the deep-nesting cases are built at run time
    // and a pointer into such a temporary would dangle.
    std::string json;
    const char* shows;
};

// Prints the description only, which keeps texts of 200,000 characters out of the test output.
void PrintTo(const NoRecordCase& c, std::ostream* os) { *os << c.shows; }

class CarPrefDataNoRecord : public testing::TestWithParam<NoRecordCase> {};

TEST_P(CarPrefDataNoRecord, GivesNoRecordWithAReason) {
    auto r = game::carPrefDataFromJson(GetParam().json);
    EXPECT_FALSE(r.record) << GetParam().shows;
    // Just some reason is required, since these texts fail for different causes: syntax, range or
    // depth.
    EXPECT_FALSE(r.error.empty()) << GetParam().shows;
}

// The range cases sit where a narrowing cast would hide the error: 4294967296 cut to 32 bits is 0,
// and 18446744073709551615 is -1. The "deep arrays" text is balanced JSON under an unknown name,
// so the rule that unknown members are ignored does not extend to unlimited nesting. Such depth
// could exhaust the stack of a reader that recurses once per level.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarPrefDataNoRecord,
    testing::Values(
        NoRecordCase{"", "empty text"}, NoRecordCase{"null", "JSON null"}, NoRecordCase{"[]", "an array"},
        NoRecordCase{"42", "a number"}, NoRecordCase{R"("x")", "a string"},
        NoRecordCase{R"({"selectedWheel":1)", "unterminated object"},
        NoRecordCase{R"({"selectedWheel":1} {})", "trailing text"},
        NoRecordCase{R"({selectedWheel:1})", "unquoted key"},
        NoRecordCase{R"({"selectedWheel":2147483648})", "int just past 32 bits"},
        NoRecordCase{R"({"selectedWheel":-2147483649})", "int just below 32 bits"},
        NoRecordCase{R"({"selectedWheel":18446744073709551615})", "largest 64-bit unsigned"},
        NoRecordCase{R"({"selectedWheel":99999999999999999999})", "past 64 bits"},
        NoRecordCase{R"({"unlockedWheel":[1,4294967296]})", "list item past 32 bits"},
        NoRecordCase{R"({"isTexture":2147483648})", "past 32 bits in a bool member"},
        NoRecordCase{"{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "deep arrays"},
        NoRecordCase{std::string(200000, '['), "deep unterminated arrays"},
        NoRecordCase{[] {
                         // Builds {"a":{"a":{ and so on, 50,001 braces opened and none closed,
                         // which takes the nesting through objects instead of arrays.
                         std::string s = "{";
                         for (int i = 0; i < 50000; ++i) s += "\"a\":{";
                         return s;
                     }(),
                     "deep objects"}),
    [](const auto& info) { return caseName(info.param.shows); });

TEST(CarPrefDataJson, BoundaryIntegersRead) {
    // The exact limits are accepted here, while the values one step outside them are refused in
    // the table above. JSON allows a minus sign before zero, and as an int it is plain 0.
    auto r = game::carPrefDataFromJson(R"({"selectedWheel":2147483647,"selectedSpoiler":-2147483648,"selectedLight":-0})");
    ASSERT_TRUE(r.record) << r.error;
    EXPECT_EQ(r.record->selectedWheel, kMax);
    EXPECT_EQ(r.record->selectedSpoiler, kMin);
    EXPECT_EQ(r.record->selectedLight, 0);
}

}  // namespace

namespace {

// The game's own layout with the spoiler's value replaced: near misses of the fast reader must
// read exactly as the general reader says.
struct NearLayoutCase {
    // Raw JSON, pasted in unquoted, so a string value has to bring its own quotes.
    const char* spoiler;    // the text put in place of -1
    bool hasRecord;
    // Not looked at when hasRecord is false; those rows hold 0 as filler.
    std::int32_t expected;  // the spoiler read, when there is a record
};

void PrintTo(const NearLayoutCase& c, std::ostream* os) { *os << "spoiler '" << c.spoiler << "'"; }

class CarPrefDataNearLayout : public testing::TestWithParam<NearLayoutCase> {};

TEST_P(CarPrefDataNearLayout, ReadsAsTheGeneralReaderSays) {
    std::string text(kConstructedJson);
    // Holds the default value as well as the name, so it must follow the constant: if it were not
    // found, replace would get npos and throw std::out_of_range.
    const std::string key = R"("selectedSpoiler":-1)";
    // Swaps the 20 characters of the key and its old value for the key and the new one. The rest
    // stays byte for byte as the writer lays it out, so the spoiler is the sole deviation.
    text.replace(text.find(key), key.size(), std::string(R"("selectedSpoiler":)") + GetParam().spoiler);
    auto result = game::carPrefDataFromJson(text);
    // Ends the test on a mismatch in either direction. Past this point an absent record is an
    // expected outcome, hence the condition below.
    ASSERT_EQ(result.record.has_value(), GetParam().hasRecord) << text;
    if (result.record) {
        EXPECT_EQ(result.record->selectedSpoiler, GetParam().expected);
    }
}

// Pairs to compare: " 7" departs from the layout yet is valid JSON and must be read, while "01"
// looks like the layout but is not JSON and must be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarPrefDataNearLayout,
    testing::Values(NearLayoutCase{"7", true, 7},              // the layout itself
                    NearLayoutCase{"-0", true, 0},             // negative zero is zero
                    NearLayoutCase{"01", false, 0},            // a leading zero is not JSON
                    NearLayoutCase{"2147483647", true, kMax},  // the largest int
                    NearLayoutCase{"2147483648", false, 0},    // beyond 32 bits
                    NearLayoutCase{"9999999999", false, 0},    // eleven digits' worth
                    NearLayoutCase{"1e2", false, 0},           // a number that is not an integer: wrong type
                    NearLayoutCase{" 7", true, 7},             // a space: valid JSON, other layout
                    NearLayoutCase{"7.0", false, 0},           // a whole float is still a float: wrong type
                    NearLayoutCase{"\"7\"", false, 0},         // a string: wrong type
                    NearLayoutCase{"true", false, 0},          // a bool: wrong type
                    NearLayoutCase{"null", false, 0},          // null: wrong type
                    NearLayoutCase{"[7]", false, 0}),          // an array: wrong type
    [](const auto& info) {
        // Spells symbols out where caseName would drop them, because "7", " 7", "\"7\"" and "[7]"
        // would otherwise share one name, and GoogleTest rejects duplicates. "-0" becomes
        // "SpoilerMinus0" and "7.0" becomes "Spoiler7Dot0".
        std::string name = "Spoiler";
        for (char c : std::string_view(info.param.spoiler)) {
            // The branches all build a std::string so that the chained conditional has one type. A
            // case with a new symbol needs its own branch, since the last one copies the character
            // unchanged into the name.
            name += c == '-'   ? std::string("Minus")
                    : c == ' ' ? std::string("Space")
                    : c == '"' ? std::string("Quote")
                    : c == '.' ? std::string("Dot")
                    : c == '[' ? std::string("Open")
                    : c == ']' ? std::string("Close")
                               : std::string(1, c);
        }
        return name;
    });

}  // namespace
