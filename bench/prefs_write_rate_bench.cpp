// Bytes per second written to the preference store's files (prefs.db, its log and friends)
// during a 60 s drive in the open world, at 60 frames per second of wall time. The wall clock
// is simulated, a frame's worth per frame, so the run takes far less than a minute yet the
// commit throttle sees a real-time drive. Every write SQLite makes is counted by a VFS shim.
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "engine/physics/rigid_body.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/hub/game_manager.h"
#include "packages/vehicle/input_provider.h"
#include "packages/vehicle/vehicle_controller.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The default VFS with every file's write counted: each opened file keeps the default's
// methods except xWrite, which counts and forwards.
struct CountingVfs {
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline long long bytes = 0;
    static inline long long writes = 0;
    // A copy of each method table the default VFS hands out, with xWrite replaced.
    static inline std::map<const sqlite3_io_methods*, sqlite3_io_methods> tables;

    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        for (auto& [original, counted] : tables) {
            if (file->pMethods == &counted) {
                bytes += amount;
                ++writes;
                return original->xWrite(file, data, amount, offset);
            }
        }
        return SQLITE_IOERR_WRITE;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        const int rc = real->xOpen(real, name, file, flags, outFlags);
        if (rc == SQLITE_OK && file->pMethods) {
            auto [it, made] = tables.try_emplace(file->pMethods);
            if (made) {
                it->second = *file->pMethods;
                it->second.xWrite = write;
            }
            file->pMethods = &it->second;
        }
        return rc;
    }

    static void install() {
        if (real) return;
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "counting";
        vfs.pNext = nullptr;
        vfs.xOpen = open;
        sqlite3_vfs_register(&vfs, 1);
    }
};

class SimulatedClock final : public engine::WallClock {
public:
    double t = 0.0;
    double now() override { return t; }
    void sleepFor(double seconds) override { t += seconds; }
};

// Full throttle and a steady turn, so the car keeps moving in a wide circle.
class Driver : public pkg::vehicle::InputProvider {
public:
    float throttleInput() const override { return 1.0f; }
    float brakeInput() const override { return 0.0f; }
    float steerInput() const override { return 0.35f; }
};

// Arg: the commit interval in milliseconds (0: a commit every frame that wrote, as before).
void BM_PrefsWriteRateOfADrive(benchmark::State& state) {
    CountingVfs::install();
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kDriveFrames = 60 * 60;
    double rate = 0.0, writes = 0.0, kmDriven = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern = (fs::temp_directory_path() / "prefs_write_rate.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary directory");
            break;
        }
        const fs::path dir = pattern;
        SimulatedClock clock;
        {
            engine::Runtime runtime(engine::RuntimeOptions{
                .dataDirectory = dir,
                .wallClock = &clock,
                .prefCommit = {.interval = static_cast<double>(state.range(0)) / 1000.0},
            });
            content::registerContent(runtime);
            resetHandOverValues();
            ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
            runtime.loadSceneNow(0);
            runtime.loadSceneNow(content::kGameplayScene);
            for (int i = 0; i < 120; ++i) {
                clock.t += kFrame;
                runtime.step(kFrame);
            }
            GameManager* hub = GameManager::_instance.get();
            if (!hub || !hub->vehicle) {
                state.SkipWithError("the open world has no car");
                break;
            }
            // As getting in will: the car is held in place while the player is on foot.
            if (auto* body = hub->vehicle->gameObject().getComponent<engine::RigidBody>()) {
                body->constraints = engine::RigidbodyConstraints::None;
            }
            pkg::vehicle::VehicleController::setActiveVehicle(hub->vehicle.get());
            engine::GameObject::create("BenchDriver").addComponent<Driver>();
            const float kmBefore = runtime.prefs().getFloat("JeepCoveredDistance", 0.0f);
            const long long bytesBefore = CountingVfs::bytes;
            const long long writesBefore = CountingVfs::writes;
            state.ResumeTiming();
            for (int i = 0; i < kDriveFrames; ++i) {
                clock.t += kFrame;
                runtime.step(kFrame);
            }
            state.PauseTiming();
            
            rate = double(CountingVfs::bytes - bytesBefore) / (kDriveFrames * kFrame);
            writes = double(CountingVfs::writes - writesBefore);
            kmDriven = runtime.prefs().getFloat("JeepCoveredDistance", 0.0f) - kmBefore;
            runtime.navMesh();
        }
        resetHandOverValues();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["bytes_per_s"] = rate;
    state.counters["writes"] = writes;
    state.counters["km_driven"] = kmDriven;
}
BENCHMARK(BM_PrefsWriteRateOfADrive)->Arg(0)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
