#pragma once
// A car's cosmetic choices and the items bought for it, as kept in its save file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Field order is the order of the members in the saved JSON.
struct CarPrefData {
    std::int32_t selectedWheel = 0;
    std::int32_t selectedSpoiler = -1;    // no spoiler
    std::int32_t selectedCaliper = 0;
    std::int32_t selectedWindow = 0;
    std::int32_t selectedBodyColor = -1;  // factory colour
    std::int32_t selectedBodyTexture = 0;
    std::int32_t selectedHoodStyle = 0;
    std::int32_t selectedFrontBumper = 0;
    std::int32_t selectedRearBumper = 0;
    std::int32_t selectedWheelTexture = 0;
    std::int32_t selectedRimTexture = 0;
    std::int32_t selectedLight = 0;
    std::int32_t selectedGrillObject = 0;
    bool isTexture = false;      // the body shows the selected texture instead of a colour
    bool carIsUnlocked = false;  // stored, read by nothing
    // Bought item indices per category, in purchase order.
    std::vector<std::int32_t> unlockedWheel;
    std::vector<std::int32_t> unlockedSpoiler;
    std::vector<std::int32_t> unlockedCaliper;
    std::vector<std::int32_t> unlockedWindow;
    std::vector<std::int32_t> unlockedBodyColor;
    std::vector<std::int32_t> unlockedBodyTexture;
    std::vector<std::int32_t> unlockedHoodStyle;
    std::vector<std::int32_t> unlockedFrontBumper;
    std::vector<std::int32_t> unlockedRearBumper;
    std::vector<std::int32_t> unlockedWheelTexture;
    std::vector<std::int32_t> unlockedRimTexture;
    std::vector<std::int32_t> unlockedCarLight;
    std::vector<std::int32_t> unlockedGrillObject;

    bool operator==(const CarPrefData&) const = default;
};

namespace game {

// One row per member of the record, in saved order; the JSON reader and writer walk this table.
struct CarPrefField {
    std::string_view name;
    std::variant<std::int32_t CarPrefData::*, bool CarPrefData::*, std::vector<std::int32_t> CarPrefData::*> member;
};
std::span<const CarPrefField> carPrefFields();

// Compact JSON with every member, in field order.
std::string carPrefDataToJson(const CarPrefData& data);

struct CarPrefJsonResult {
    std::optional<CarPrefData> record;
    std::string error;  // why there is no record
};

// Parses a JSON object onto a freshly constructed record. Members it lacks keep the constructed
// values and members the record does not know are ignored, whatever they hold. No record for text
// that is not one JSON object, for a member of the wrong JSON type (null, or one bad list item,
// included), for an integer outside 32 bits in a member, or for nesting deeper than any record
// needs (no recursion, no allocation beyond the text's own size).
CarPrefJsonResult carPrefDataFromJson(std::string_view text);

}  // namespace game
