#pragma once
// The rule book's checkers, one small piece of memory each; shared by the rule book's files only.

#include "engine/core/object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Runtime;
class TerrainCollider;
}  // namespace engine

namespace app::rules {

struct Broken {
    std::string_view rule;
    std::string detail;
};
using Verdict = std::optional<Broken>;

// Frames (60 a second) a scene may go without a way on: the shipped game's longest stretch, over
// the four story missions and the open world as the demo plays them, is 1140 frames (19 s: a call
// with its typed dialogue, a cut-scene, a scene's load); twice that, and some.
inline constexpr std::int64_t kWayOnLimitFrames = 40 * 60;
inline constexpr std::int64_t kWayOnEvery = 10;  // frames between looks (each look is a raycast)

struct WayOn {
    std::int64_t lastLook = 0;
    std::int64_t without = 0;  // frames since a way on was last seen
    std::int64_t longest = 0;
};
Verdict checkWayOn(engine::Runtime& runtime, std::int64_t frame, WayOn& state);

// Frames of running game time the car's controls may show with nobody seated (a pause stops the
// count, as it stops the getting-in). A getting-in shows them 4 s after the press and seats the
// player at 4.5 s (the door and the sitting down), so 30 frames of it are the game's own order;
// otherwise one frame, for a seat change that lands before the controls follow.
inline constexpr int kGettingInGraceFrames = 36;
inline constexpr int kControlsGraceFrames = 1;
inline constexpr float kSeatReach = 5.0f;  // m from the car's or horse's origin to its rider's

struct Seat {
    int controlsWithoutDriver = 0;
};
Verdict checkSeat(engine::Runtime& runtime, Seat& state);

inline constexpr float kBelowGround = 1.0f;  // m
inline constexpr std::size_t kMaxBodies = 400;

struct Ground {
    engine::Ref<engine::TerrainCollider> terrain;
    std::int64_t nextSearch = 0;  // frame of the next search while no terrain is found
};
Verdict checkGround(engine::Runtime& runtime, std::int64_t frame, Ground& state);

// Frames a button shows (about half a second) before it must take a tap at its centre.
inline constexpr std::int64_t kSettleFrames = 30;
inline constexpr std::int64_t kPanelsEvery = 10;  // frames between scans of what is drawn (the dearest look)

struct Panels {
    struct Shown {
        engine::Ref<engine::Button> button;
        std::int64_t since = 0;
        std::int64_t seen = 0;  // the scan that last found it shown
        bool tookTap = false;
    };
    std::unordered_map<const engine::Button*, Shown> shown;
    // What sits directly on a shown canvas (a panel, or a lone control), with the scan that first
    // found it shown: which of two panels opened last.
    struct Opened {
        engine::Ref<engine::GameObject> panel;
        std::int64_t since = 0;
        std::int64_t seen = 0;
    };
    std::unordered_map<const engine::GameObject*, Opened> opened;
    std::int64_t lastScan = 0;
};
Verdict checkPanels(engine::Runtime& runtime, std::int64_t frame, Panels& state);

// What the store holds of a player's progress, read as the game reads it.
struct CarStored {
    bool bought = false;
    int levels[4] = {-1, -1, -1, -1};  // power, torque, steering, nitrous
};
struct Stored {
    int coins = 0;
    int xp = 0;
    int story = 0;
    int firstRunGranted = 0;
    int equipped = 0;
    std::vector<CarStored> cars;
};
// The owned cosmetic items of each car's save file: per car, per category, the item indices.
using OwnedItems = std::vector<std::vector<std::vector<std::int32_t>>>;

// The garage's cars as their keys and save files name them.
struct CarKeys {
    std::string name;  // the car object's name: its template's + "(Clone)"
    std::string boughtKey;
    int price = 0;
    std::vector<std::string> levelKeys;
    std::vector<const std::vector<int>*> levelPrices;
};
const std::vector<CarKeys>& carKeys();
inline constexpr const char* kTrackNames[4] = {"power", "torque", "steering", "nos"};

// The save record's item lists by name, in the order readOwnedItems reads them.
const std::vector<std::string_view>& itemListNames();

Stored readStored(engine::Runtime& runtime);
// Missing or damaged files read as owning nothing (the game's own fallback is the template).
OwnedItems readOwnedItems(engine::Runtime& runtime);

struct Progress {
    Stored stored;
    std::uint64_t revision = 0;
    int resultPays = 0;  // pays seen while the present showing of the result panel is up
    OwnedItems items;
    std::int64_t nextItemsRead = 0;
    std::size_t writesRead = 0;  // the file writer's count of writes asked when the files were last read
};
void startProgress(engine::Runtime& runtime, Progress& state);
// The coins rule and the progress rule, on what changed in the store since the last frame.
Verdict checkStore(engine::Runtime& runtime, std::int64_t frame, Progress& state);

}  // namespace app::rules
