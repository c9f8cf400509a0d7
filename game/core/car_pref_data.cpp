#include "game/core/car_pref_data.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <limits>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

#define CAR_PREF_FIELD(name) CarPrefField{#name, &CarPrefData::name}
constexpr std::array kFields{
    CAR_PREF_FIELD(selectedWheel),        CAR_PREF_FIELD(selectedSpoiler),
    CAR_PREF_FIELD(selectedCaliper),      CAR_PREF_FIELD(selectedWindow),
    CAR_PREF_FIELD(selectedBodyColor),    CAR_PREF_FIELD(selectedBodyTexture),
    CAR_PREF_FIELD(selectedHoodStyle),    CAR_PREF_FIELD(selectedFrontBumper),
    CAR_PREF_FIELD(selectedRearBumper),   CAR_PREF_FIELD(selectedWheelTexture),
    CAR_PREF_FIELD(selectedRimTexture),   CAR_PREF_FIELD(selectedLight),
    CAR_PREF_FIELD(selectedGrillObject),  CAR_PREF_FIELD(isTexture),
    CAR_PREF_FIELD(carIsUnlocked),        CAR_PREF_FIELD(unlockedWheel),
    CAR_PREF_FIELD(unlockedSpoiler),      CAR_PREF_FIELD(unlockedCaliper),
    CAR_PREF_FIELD(unlockedWindow),       CAR_PREF_FIELD(unlockedBodyColor),
    CAR_PREF_FIELD(unlockedBodyTexture),  CAR_PREF_FIELD(unlockedHoodStyle),
    CAR_PREF_FIELD(unlockedFrontBumper),  CAR_PREF_FIELD(unlockedRearBumper),
    CAR_PREF_FIELD(unlockedWheelTexture), CAR_PREF_FIELD(unlockedRimTexture),
    CAR_PREF_FIELD(unlockedCarLight),     CAR_PREF_FIELD(unlockedGrillObject),
};
#undef CAR_PREF_FIELD

using IntMember = std::int32_t CarPrefData::*;
using BoolMember = bool CarPrefData::*;
using ListMember = std::vector<std::int32_t> CarPrefData::*;

// A saved record is two levels deep; anything far deeper is not ours and is refused before the
// parser builds up state for it.
constexpr int kMaxDepth = 32;

// Builds the record straight from parse events, so no document tree is made and a hostile text
// costs no more than its own length.
class RecordReader final : public nlohmann::json_sax<Json> {
public:
    CarPrefData record;
    std::string error;

    bool null() override { return scalar(Kind::Other); }
    bool boolean(bool value) override {
        flag_ = value;
        return scalar(Kind::Bool);
    }
    bool number_integer(number_integer_t value) override { return integer(value); }
    bool number_unsigned(number_unsigned_t value) override {
        return value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())
                   ? outOfRange()
                   : integer(static_cast<std::int64_t>(value));
    }
    bool number_float(number_float_t, const string_t& text) override {
        // The lexer hands over integers too long for 64 bits as floats.
        if (text.find_first_of(".eE") == string_t::npos) return outOfRange();
        return scalar(Kind::Other);
    }
    bool string(string_t&) override { return scalar(Kind::Other); }
    bool binary(binary_t&) override { return scalar(Kind::Other); }

    bool start_object(std::size_t) override {
        if (depth_ == 0) return enter();
        return containerValue(/*isArray=*/false) && enter();
    }
    bool key(string_t& name) override {
        if (depth_ == 1) field_ = find(name);
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return notAnObject();
        return containerValue(/*isArray=*/true) && enter();
    }
    bool end_array() override {
        if (inList_ && depth_ == 2) {
            auto member = std::get<ListMember>(field_->member);
            record.*member = std::move(list_);
            list_ = {};
            inList_ = false;
            field_ = nullptr;
        }
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        if (error.empty()) error = ex.what();
        return false;
    }

private:
    enum class Kind { Int, Bool, Other };

    static const CarPrefField* find(std::string_view name) {
        for (const auto& f : kFields) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }

    bool enter() {
        if (++depth_ > kMaxDepth) {
            error = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        return true;
    }
    bool notAnObject() {
        error = "JSON text is not an object";
        return false;
    }
    bool outOfRange() {
        if (!inKnownMember()) return scalar(Kind::Other);
        error = "integer outside 32 bits in member " + std::string(field_->name);
        return false;
    }
    bool inKnownMember() const { return field_ && (depth_ == 1 || (inList_ && depth_ == 2)); }

    bool integer(std::int64_t value) {
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            return outOfRange();
        }
        int_ = static_cast<std::int32_t>(value);
        return scalar(Kind::Int);
    }

    // A value that is not a container: a member's value, a list item, or something ignored.
    bool scalar(Kind kind) {
        if (depth_ == 0) return notAnObject();
        if (inList_ && depth_ == 2) {
            if (kind != Kind::Int) return wrongType();
            list_.push_back(int_);
            return true;
        }
        if (depth_ != 1 || !field_) return true;
        if (auto m = std::get_if<IntMember>(&field_->member)) {
            if (kind != Kind::Int) return wrongType();
            record.**m = int_;
        } else if (auto b = std::get_if<BoolMember>(&field_->member)) {
            if (kind != Kind::Bool) return wrongType();
            record.**b = flag_;
        } else {
            return wrongType();
        }
        field_ = nullptr;
        return true;
    }

    // An object or array opening as a value (depth >= 1, before entering it).
    bool containerValue(bool isArray) {
        if (inList_ && depth_ == 2) return wrongType();
        if (depth_ != 1 || !field_) return true;
        if (isArray && std::holds_alternative<ListMember>(field_->member)) {
            inList_ = true;
            list_.clear();
            return true;
        }
        return wrongType();
    }

    // A known member holding the wrong kind of value (null included) means the text is not one
    // of our records: reading on would hand back a record that half reflects it.
    bool wrongType() {
        error = "member " + std::string(field_->name) + " holds the wrong JSON type";
        return false;
    }

    int depth_ = 0;
    const CarPrefField* field_ = nullptr;  // member whose value (or list) is being read
    bool inList_ = false;
    std::vector<std::int32_t> list_;
    std::int32_t int_ = 0;
    bool flag_ = false;
};

// Reads exactly what carPrefDataToJson writes: every member once, in field order, no spaces,
// integers as the writer prints them. That is every save the game made, and it reads several
// times faster than the general parser. Any other text, valid or not, is left to RecordReader,
// so this path never decides what a text means, it only reaches the same record sooner.
class WrittenFormReader {
public:
    explicit WrittenFormReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool read(CarPrefData& out) {
        if (!take('{')) return false;
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (i > 0 && !take(',')) return false;
            if (!take('"') || !take(kFields[i].name) || !take("\":")) return false;
            const auto& m = kFields[i].member;
            bool ok = false;
            if (auto n = std::get_if<IntMember>(&m)) ok = integer(out.**n);
            else if (auto b = std::get_if<BoolMember>(&m)) ok = boolean(out.**b);
            else ok = list(out.*std::get<ListMember>(m));
            if (!ok) return false;
        }
        return take('}') && p_ == end_;
    }

private:
    bool take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool take(std::string_view s) {
        if (static_cast<std::size_t>(end_ - p_) < s.size() || s.compare(0, s.size(), p_, s.size()) != 0) return false;
        p_ += s.size();
        return true;
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // "0" or an optional '-' and up to ten digits without a leading zero, within 32 bits. A
    // longer run of digits, a fraction or an exponent leaves a character the caller refuses.
    bool integer(std::int32_t& out) {
        const bool negative = take('-');
        if (p_ == end_ || !isDigit(*p_) || (*p_ == '0' && negative)) return false;
        std::int64_t value = 0;
        if (*p_ == '0') {
            ++p_;
        } else {
            for (int digits = 0; digits < 10 && p_ != end_ && isDigit(*p_); ++digits) value = value * 10 + (*p_++ - '0');
        }
        if (negative) value = -value;
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }
    bool boolean(bool& out) {
        if (take("true")) {
            out = true;
        } else if (take("false")) {
            out = false;
        } else {
            return false;
        }
        return true;
    }
    // Items gather in one buffer shared by all lists, so each list allocates once. It grows only
    // by items actually present, so its size is bounded by the text's.
    bool list(std::vector<std::int32_t>& out) {
        if (!take('[')) return false;
        if (take(']')) return true;
        items_.clear();
        do {
            std::int32_t item = 0;
            if (!integer(item)) return false;
            items_.push_back(item);
        } while (take(','));
        out.assign(items_.begin(), items_.end());
        return take(']');
    }

    const char* p_;
    const char* end_;
    std::vector<std::int32_t> items_;
};

}  // namespace

std::span<const CarPrefField> carPrefFields() { return kFields; }

// Written straight out in the document's compact form: a tree of every element first would cost
// tens of bytes per bought item, and records with long lists reach the save file's limit.
std::string carPrefDataToJson(const CarPrefData& data) {
    std::string out;
    out.reserve(1024);
    auto integer = [&out](std::int32_t value) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    };
    out += '{';
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += kFields[i].name;
        out += "\":";
        const auto& m = kFields[i].member;
        if (auto n = std::get_if<IntMember>(&m)) {
            integer(data.**n);
        } else if (auto b = std::get_if<BoolMember>(&m)) {
            out += data.**b ? "true" : "false";
        } else {
            const auto& list = data.*std::get<ListMember>(m);
            out += '[';
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (k > 0) out += ',';
                integer(list[k]);
            }
            out += ']';
        }
    }
    out += '}';
    return out;
}

CarPrefJsonResult carPrefDataFromJson(std::string_view text) {
    if (CarPrefData record; WrittenFormReader(text).read(record)) return {std::move(record), {}};
    RecordReader reader;
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception& ex) {
        reader.error = ex.what();
    }
    if (!ok) return {std::nullopt, reader.error.empty() ? "invalid JSON" : reader.error};
    return {std::move(reader.record), {}};
}

}  // namespace game
