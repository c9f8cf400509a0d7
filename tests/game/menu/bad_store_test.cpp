// A preference store from an older or damaged install: every key the menu reads holds a value out
// of range, negative, not a number or of the wrong type. The menu starts, every screen opens, and
// nothing is paid twice: the first-run grant once over two starts, the daily reward once over
// two presses.
#include "tests/game/menu/menu_fixture.h"

#include "engine/prefs/pref_store.h"
#include "packages/daily_reward/daily_reward_service.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using menutest::MenuSceneTest;
using pkg::daily_reward::DailyRewardService;

enum class Kind { Int, Float, String };

struct Key {
    std::string name;
    Kind kind;
};

// Every key the menu's screens read, with the type they read it as.
std::vector<Key> menuKeys() {
    std::vector<Key> keys = {
        {"RewardFirstTime", Kind::Int}, {"Coin", Kind::Int},           {"QualityLevel", Kind::Int},
        {"Xp", Kind::Int},              {"StoryModeMission", Kind::Int}, {"panelActive", Kind::Int},
        {"Controls", Kind::Int},        {"RewardButtoncalaim", Kind::Int},
        {"HorseCoveredDistance", Kind::Float}, {"JeepCoveredDistance", Kind::Float},
        {"CharCoveredDistance", Kind::Float},
    };
    for (int n = 0; n <= 5; ++n) {
        keys.push_back({"MissionTime" + std::to_string(n), Kind::Float});
        keys.push_back({"MissionDistance" + std::to_string(n), Kind::Float});
    }
    for (const char* timer : {"RewardButton", "RewardButton1", "RewardButton6"}) {
        keys.push_back({DailyRewardService::storageKey(timer), Kind::String});
    }
    return keys;
}

// One damage per row, written under every key: a key of another type gets that type's damage
// of the row, so wrongly typed values come from the rows that write another type on purpose.
struct Damage {
    const char* name;
    int asInt;
    float asFloat;
    const char* asString;
    bool crossTyped = false;  // written in the type a key is not read as
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

const Damage kDamages[] = {
    {"Huge", INT_MAX, 3.0e38f, "99999999999999999999999"},
    {"Negative", -7, -5.0f, "-86400"},
    {"Lowest", INT_MIN, -kInf, "-9223372036854775808"},
    {"NotANumber", INT_MIN, kNaN, "NaN"},
    {"Infinite", INT_MAX, kInf, "inf"},
    {"Garbage", 0, 0.0f, "\x01\xff not a number", true},
    {"WrongType", 3, kNaN, "12", true},
};

class BadStore : public MenuSceneTest, public ::testing::WithParamInterface<Damage> {
protected:
    static constexpr std::int64_t kNow = 1'800'000'000;

    void fill() {
        const Damage& d = GetParam();
        engine::PrefStore& prefs = runtime.prefs();
        for (const Key& key : menuKeys()) {
            const Kind kind = d.crossTyped ? (key.kind == Kind::String ? Kind::Int : key.kind == Kind::Int ? Kind::String : Kind::Int)
                                           : key.kind;
            if (kind == Kind::Int) prefs.setInt(key.name, d.asInt);
            if (kind == Kind::Float) prefs.setFloat(key.name, d.asFloat);
            if (kind == Kind::String) prefs.setString(key.name, d.asString);
        }
    }
    void restartMenu() {
        runtime.loadSceneNow(0);
        runtime.step(1.0f / 60.0f);
        menu = UIManager::Instance.get();
        ASSERT_NE(menu, nullptr);
        DailyRewardService::instance()->clock = [] { return kNow; };
    }
    // Every screen the menu offers, in and out again.
    void walkEveryScreen() {
        tap("ModeButton");
        tap("StoryModeButton");  // a mission pressed there would start it: the list is only looked at
        EXPECT_TRUE(menutest::shown(menu->LevelSelection));
        back();
        back();
        tap("ProfileButton");
        tap("ProfileBackButton");
        tap("SettingsButton");
        for (int tab = 0; tab < 3; ++tab) tap("SettingsTab" + std::to_string(tab));
        tap("SettingsCloseButton");
        tap("GarageButton");
        back();
        runtime.step(1.0f / 60.0f);
    }
};

TEST_P(BadStore, TheMenuStartsAndWalksEveryScreenWithoutPayingTwice) {
    fill();
    startMenu();
    DailyRewardService::instance()->clock = [] { return kNow; };
    walkEveryScreen();
    EXPECT_TRUE(menutest::shown(menu->MainPanel));

    tap("RewardButton");
    const int afterFirstPress = coins();
    tap("RewardButton");
    EXPECT_EQ(coins(), afterFirstPress) << "a second press on the same day pays nothing";

    restartMenu();
    walkEveryScreen();
    EXPECT_EQ(coins(), afterFirstPress) << "the first-run grant is paid at most once";
    EXPECT_EQ(menu->Cointext->text, std::to_string(afterFirstPress));
}

INSTANTIATE_TEST_SUITE_P(Damages, BadStore, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
