// A car's stored spring length read back from the preference file of an earlier run: whatever
// the file holds, the car the world builds gets its spring by the tuning rule: the shortest one
// for anything not above a hundredth of a metre, anything above as stored.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

constexpr const char* kKey = "Jeep(Clone)SuspensionsDistance";

struct Stored {
    const char* name;
    std::optional<float> value;  // none: the row holds NULL as a float
    bool written;                // false: the key was never stored
    const char* spring;          // what `state` prints for the car
};

void PrintTo(const Stored& s, std::ostream* os) { *os << s.name; }

class StoredSpring : public PlayScript, public ::testing::WithParamInterface<Stored> {};

TEST_P(StoredSpring, GivesTheCarASpringByTheTuningRule) {
    const Stored& s = GetParam();
    std::filesystem::create_directories(data());
    const std::filesystem::path file = data() / "prefs.db";
    {
        engine::Log log;
        auto store = engine::PrefStore::openFile(file, log);
        store->setInt("RewardFirstTime", 1);
        if (s.written && s.value) store->setFloat(kKey, *s.value);
    }
    if (s.written && !s.value) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("INSERT OR REPLACE INTO prefs VALUES ('") + kKey + "', 1, NULL)";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    const ProgramRun run = play("--mode openworld", "wait 2\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    ASSERT_NE(out.find("car: Jeep(Clone) at "), std::string::npos) << out;
    EXPECT_NE(out.find(std::string(", spring ") + s.spring + ", camber "), std::string::npos) << out;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, StoredSpring, ::testing::Values(
    Stored{"NeverStored", std::nullopt, false, "0.42"},        // the car's default length
    Stored{"NaN", kNaN, true, "0.05"},
    Stored{"Null", std::nullopt, true, "0.05"},
    Stored{"NegativeInfinity", -kInf, true, "0.05"},
    Stored{"Infinity", kInf, true, "inf"},                     // above the floor: kept as stored
    Stored{"Zero", 0.0f, true, "0.05"},
    Stored{"OneHundredth", 0.01f, true, "0.05"},
    Stored{"TwoHundredths", 0.02f, true, "0.02"},
    Stored{"Normal", 0.25f, true, "0.25"}));
// clang-format on

}  // namespace
