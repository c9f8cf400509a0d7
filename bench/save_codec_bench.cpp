// A car save going to bytes and back, without the disk: a record with 500 bought items.
// Goal: under 50 us each way.
#include "game/core/save_codec.h"

#include <benchmark/benchmark.h>

namespace {

CarPrefData fiveHundredItems() {
    CarPrefData d;
    auto lists = {&CarPrefData::unlockedWheel,       &CarPrefData::unlockedSpoiler,     &CarPrefData::unlockedCaliper,
                  &CarPrefData::unlockedWindow,      &CarPrefData::unlockedBodyColor,   &CarPrefData::unlockedBodyTexture,
                  &CarPrefData::unlockedHoodStyle,   &CarPrefData::unlockedFrontBumper, &CarPrefData::unlockedRearBumper,
                  &CarPrefData::unlockedWheelTexture, &CarPrefData::unlockedRimTexture, &CarPrefData::unlockedCarLight,
                  &CarPrefData::unlockedGrillObject};
    int n = 0;
    while (n < 500) {
        for (auto list : lists) {
            if (n == 500) break;
            (d.*list).push_back(n++ % 40);
        }
    }
    d.selectedWheel = 7;
    d.isTexture = true;
    return d;
}

void BM_EncodeSave(benchmark::State& state) {
    const CarPrefData record = fiveHundredItems();
    for (auto _ : state) benchmark::DoNotOptimize(game::encodeSave(record));
    state.counters["bytes"] = static_cast<double>(game::encodeSave(record).size());
}
BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMicrosecond);

void BM_DecodeSave(benchmark::State& state) {
    const std::string bytes = game::encodeSave(fiveHundredItems());
    for (auto _ : state) {
        auto result = game::decodeSave(bytes);
        if (!result.record) state.SkipWithError("the benchmark's own save did not decode");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_DecodeSave)->Unit(benchmark::kMicrosecond);

// The same record laid out other than the game writes it (spaces after the separators), which
// takes the general JSON reader. No goal; watched because odd and hostile files take this path.
void BM_DecodeSaveOtherLayout(benchmark::State& state) {
    std::string json;
    for (char c : game::carPrefDataToJson(fiveHundredItems())) {
        json += c;
        if (c == ',' || c == ':') json += ' ';
    }
    const std::string bytes = game::nrbfEncodeRootString(game::base64Encode(json));
    for (auto _ : state) {
        auto result = game::decodeSave(bytes);
        if (!result.record) state.SkipWithError("the benchmark's own save did not decode");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_DecodeSaveOtherLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
