// The rules on what the store keeps: coins change only by what pays or costs them, and progress
// never goes down.
#include "app/monkey_rules_checks.h"

#include "content/car_lineup.h"
#include "content/cars.h"
#include "engine/core/game_object.h"
#include "engine/core/file_writer.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "game/core/car_pref_data.h"
#include "game/core/json_game_data_saver.h"
#include "game/core/pref_manager.h"
#include "game/core/save_file.h"
#include "game/hub/game_manager.h"
#include "game/menu/customize_buy.h"
#include "game/menu/daily_reward_listener.h"
#include "game/menu/ui_manager.h"
#include "game/story/mission_complete_panel.h"

#include <algorithm>
#include <variant>

namespace app::rules {

const std::vector<CarKeys>& carKeys() {
    static const std::vector<CarKeys> keys = [] {
        std::vector<CarKeys> out;
        const auto& lineup = content::carLineup();
        const auto templates = content::carTemplates();
        for (std::size_t i = 0; i < lineup.size() && i < templates.size(); ++i) {
            const content::LineupEntry& e = lineup[i];
            CarKeys car{templates[i].name() + "(Clone)", e.boughtKey, e.price, {}, {}};
            const content::UpgradeTrack* tracks[] = {&e.power, &e.torque, &e.steering, &e.nos};
            for (int t = 0; t < 4; ++t) {
                car.levelKeys.push_back(car.name + kTrackNames[t]);
                car.levelPrices.push_back(&tracks[t]->prices);
            }
            out.push_back(std::move(car));
        }
        return out;
    }();
    return keys;
}

Stored readStored(engine::Runtime& runtime) {
    const engine::PrefStore& prefs = runtime.prefs();
    Stored s;
    s.coins = prefs.getInt(PrefManager::Coin, 0);
    s.xp = prefs.getInt(PrefManager::Xp, 0);
    s.story = prefs.getInt("StoryModeMission", 0);
    s.firstRunGranted = prefs.getInt("RewardFirstTime", 0);
    s.equipped = prefs.getInt(PrefManager::PlayerCarNumber, 0);
    for (const CarKeys& car : carKeys()) {
        CarStored c;
        c.bought = car.price == 0 || prefs.getInt(car.boughtKey, 0) > 0;
        for (std::size_t t = 0; t < car.levelKeys.size() && t < 4; ++t) {
            // Held to the price table as the garage holds it: out of range is the nearest end.
            const int last = static_cast<int>(car.levelPrices[t]->size()) - 1;
            c.levels[t] = std::clamp(prefs.getInt(car.levelKeys[t], -1), -1, last);
        }
        s.cars.push_back(c);
    }
    return s;
}

const std::vector<std::string_view>& itemListNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const game::CarPrefField& field : game::carPrefFields()) {
            if (std::holds_alternative<std::vector<std::int32_t> CarPrefData::*>(field.member)) out.push_back(field.name);
        }
        return out;
    }();
    return names;
}

OwnedItems readOwnedItems(engine::Runtime&) {
    OwnedItems out;
    for (const CarKeys& car : carKeys()) {
        std::vector<std::vector<std::int32_t>> lists;
        const auto path = JsonGameDataSaver::SavePath(car.name + "Custom");
        const game::SaveReadResult read = path ? game::readSaveFile(*path) : game::SaveReadResult{};
        for (const game::CarPrefField& field : game::carPrefFields()) {
            const auto* list = std::get_if<std::vector<std::int32_t> CarPrefData::*>(&field.member);
            if (!list) continue;
            lists.push_back(read.record ? (*read.record).**list : std::vector<std::int32_t>{});
        }
        out.push_back(std::move(lists));
    }
    return out;
}

void startProgress(engine::Runtime& runtime, Progress& state) {
    state.stored = readStored(runtime);
    state.revision = runtime.prefs().revision();
    state.items = readOwnedItems(runtime);
    state.writesRead = runtime.files().writesAsked();
}

namespace {

// Files are written as cars are switched off (a scene's end, the garage's start) and land a few
// frames later: read again every couple of seconds, and only once a write was asked since.
constexpr std::int64_t kItemsEvery = 120;

std::string carName(std::size_t i) { return i < carKeys().size() ? carKeys()[i].name : std::to_string(i); }

// What the purchases the store shows cost: cars newly bought and upgrade levels newly stored.
long long storedPurchases(const Stored& before, const Stored& after) {
    long long cost = 0;
    for (std::size_t i = 0; i < after.cars.size() && i < before.cars.size() && i < carKeys().size(); ++i) {
        if (after.cars[i].bought && !before.cars[i].bought) cost += carKeys()[i].price;
        for (int t = 0; t < 4; ++t) {
            const auto& prices = *carKeys()[i].levelPrices[static_cast<std::size_t>(t)];
            for (int k = before.cars[i].levels[t] + 1; k <= after.cars[i].levels[t]; ++k) {
                cost += prices[static_cast<std::size_t>(k)];
            }
        }
    }
    return cost;
}

// A price the menu asks without storing a level or a flag: a cosmetic item on show, the suspension.
bool offeredPrice(engine::Runtime& runtime, long long cost) {
    if (cost == UIManager::kSuspensionPrice) return true;
    for (const CustomizeBuy* item : runtime.world().findObjectsOfType<CustomizeBuy>()) {
        if (item->price() == cost) return true;  // its button shows the price even once bought
    }
    return false;
}

Verdict checkCoins(engine::Runtime& runtime, const Stored& before, const Stored& after, Progress& state) {
    const GameManager* hub = GameManager::_instance.get();
    const MissionCompletePanel* result =
        hub && hub->MissionCompleted_Panel && hub->MissionCompleted_Panel->activeInHierarchy()
            ? hub->MissionCompleted_Panel->getComponent<MissionCompletePanel>()
            : nullptr;
    if (!result) state.resultPays = 0;
    if (after.coins == before.coins) return {};
    const std::string change = "coins went from " + std::to_string(before.coins) + " to " + std::to_string(after.coins);
    if (after.coins < 0) return Broken{"coins by pay and price", change + ", below 0"};
    const long long delta = static_cast<long long>(after.coins) - before.coins;
    // The menu scene grants it as it is built, which may be on the way to a mission started at once.
    if (delta == UIManager::kFirstRunGrant && before.firstRunGranted == 0 && after.firstRunGranted != 0) return {};
    if (hub) {
        if (!result) return Broken{"coins by pay and price", change + " in the gameplay scene with no result showing"};
        // The showing pays its total, and the doubled reward pays it once more.
        if (delta == result->TotalReward && state.resultPays < 2) {
            ++state.resultPays;
            return {};
        }
        return Broken{"coins by pay and price", change + " while the result showed a total of " +
                                                    std::to_string(result->TotalReward)};
    }
    if (!UIManager::Instance) return Broken{"coins by pay and price", change + " with no menu or result showing"};
    if (delta == DailyRewardListener::kReward) return {};
    if (delta < 0) {
        const long long stored = storedPurchases(before, after);
        if (stored > 0 ? -delta == stored : offeredPrice(runtime, -delta)) return {};
        return Broken{"coins by pay and price",
                      change + " in the menu, " + (stored > 0 ? "for purchases costing " + std::to_string(stored)
                                                              : std::string("for nothing on sale at that price"))};
    }
    return Broken{"coins by pay and price", change + " in the menu with no reward for that amount"};
}

Verdict checkStoredProgress(const Stored& before, const Stored& after) {
    const auto down = [](const std::string& what, long long from, long long to) {
        return Broken{"progress never goes down", what + " went from " + std::to_string(from) + " to " + std::to_string(to)};
    };
    if (after.story < before.story) return down("\"StoryModeMission\"", before.story, after.story);
    if (after.xp < before.xp) return down("\"Xp\"", before.xp, after.xp);
    for (std::size_t i = 0; i < after.cars.size() && i < before.cars.size(); ++i) {
        if (before.cars[i].bought && !after.cars[i].bought) {
            return Broken{"progress never goes down", carName(i) + " is no longer bought"};
        }
        for (int t = 0; t < 4; ++t) {
            if (after.cars[i].levels[t] < before.cars[i].levels[t]) {
                return down(carName(i) + " " + kTrackNames[t] + " level", before.cars[i].levels[t], after.cars[i].levels[t]);
            }
        }
    }
    return {};
}

Verdict checkItems(const OwnedItems& before, const OwnedItems& after) {
    for (std::size_t car = 0; car < before.size() && car < after.size(); ++car) {
        for (std::size_t list = 0; list < before[car].size() && list < after[car].size(); ++list) {
            for (std::int32_t item : before[car][list]) {
                const auto& now = after[car][list];
                if (std::find(now.begin(), now.end(), item) == now.end()) {
                    const std::string listName =
                        list < itemListNames().size() ? std::string(itemListNames()[list]) : std::to_string(list);
                    return Broken{"progress never goes down",
                                  carName(car) + " no longer owns item " + std::to_string(item) + " of " + listName};
                }
            }
        }
    }
    return {};
}

}  // namespace

Verdict checkStore(engine::Runtime& runtime, std::int64_t frame, Progress& state) {
    Verdict found;
    if (frame >= state.nextItemsRead && runtime.files().writesAsked() != state.writesRead) {
        state.nextItemsRead = frame + kItemsEvery;
        state.writesRead = runtime.files().writesAsked();
        OwnedItems now = readOwnedItems(runtime);
        found = checkItems(state.items, now);
        // A file that went missing or was damaged reads as owning nothing; keep what was owned so
        // the loss is found once and not again every read.
        if (!found) state.items = std::move(now);
    }
    const std::uint64_t revision = runtime.prefs().revision();
    if (revision == state.revision) {
        // A result panel that closed with no store change ends its showing's pays all the same.
        const GameManager* hub = GameManager::_instance.get();
        if (!hub || !hub->MissionCompleted_Panel || !hub->MissionCompleted_Panel->activeInHierarchy()) state.resultPays = 0;
        return found;
    }
    state.revision = revision;
    Stored now = readStored(runtime);
    if (!found) found = checkCoins(runtime, state.stored, now, state);
    if (!found) found = checkStoredProgress(state.stored, now);
    state.stored = std::move(now);
    return found;
}

}  // namespace app::rules
