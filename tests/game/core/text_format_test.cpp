/*
 * Pins down the number and text formatting helpers at their edges: ties, values out of range, NaN,
 * infinity and negative zero. The helpers are free functions without shared state, so the rows are
 * independent.
 */
#include "game/core/text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// A tie goes to the even neighbour, so 1.5 and 2.5 both give 2. Out-of-range values stop at the
// int limits and NaN gives 0, since converting either directly to an integer is undefined.
TEST(TextFormat, RoundsHalvesToEvenAndHoldsTheRange) {
    struct Row {
        double value;
        std::int32_t rounded;
    };
    const Row rows[] = {
        {0.5, 0},  {1.5, 2},   {2.5, 2},          {-0.5, 0},        {-1.5, -2},
        {2.49, 2}, {3725.4, 3725}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), INT_MAX},
    };
    for (const Row& row : rows) EXPECT_EQ(roundHalfEven(row.value), row.rounded) << row.value;
}

TEST(TextFormat, ClockFieldsAndOneDecimal) {
    EXPECT_EQ(d2Fields({1, 2, 5}), "01:02:05");
    EXPECT_EQ(d2Fields({100, 0, 9}), "100:00:09");  // hours are not cut to two digits
    EXPECT_EQ(d2Fields({5}), "05");
    // 3725.4 s rounds to 3725 = 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(missionClock(3725.4), "01:02:05");
    EXPECT_EQ(missionClock(90000.0), "25:00:00");  // a day and an hour: not wrapped
    EXPECT_EQ(missionClock(-3.0), "00:00:00");
    EXPECT_EQ(f1(2.46), "2.5");
    EXPECT_EQ(f1(2.25), "2.3");  // an exact half goes away from zero
    EXPECT_EQ(f1(-2.25), "-2.3");
    EXPECT_EQ(f1(0.15), "0.1");  // 0.15 is stored just below the half
    EXPECT_EQ(f1(9.96), "10.0");
    // A value that rounds to zero must lose its minus sign.
    EXPECT_EQ(f1(-0.01), "0.0");
    EXPECT_EQ(f1(0.0), "0.0");
    EXPECT_EQ(f1(std::nan("")), "0.0");
    EXPECT_EQ(upperCased("Walk to the jeep ä"), "WALK TO THE JEEP ä");
}

TEST(TextFormat, TheGeneralFormatIsTheShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } rows[] = {{110.0f, "110"}, {1.3f, "1.3"}, {0.25f, "0.25"}, {-4.0f, "-4"}, {1e20f, "1e+20"},
                {std::nanf(""), "0"}, {INFINITY, "0"}};
    for (const auto& row : rows) EXPECT_EQ(general(row.value), row.text) << row.value;
}

// The second operand has to stay 64 bits wide: cut to 32 bits, the last row's value would become
// -1.
TEST(TextFormat, SumsSaturateInsteadOfWrapping) {
    EXPECT_EQ(saturatingAdd(INT_MAX - 10, 60), INT_MAX);
    EXPECT_EQ(saturatingAdd(INT_MIN + 10, -60), INT_MIN);
    EXPECT_EQ(saturatingAdd(-40, 560), 520);
    EXPECT_EQ(saturatingAdd(0, std::numeric_limits<std::int64_t>::max()), INT_MAX);
}

}  // namespace
