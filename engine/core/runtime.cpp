/*
 * Builds the engine's services, drives them through each frame and takes them down again.
 * Construction makes the new runtime and its log current and remembers the previous ones, which
 * destruction restores, so runtimes nest and must end in reverse order. Scene switches, from a
 * frame's end or from loadSceneNow, go through switchScene, whose sceneLoaded event starts a
 * navigation mesh build on another thread; finishNavMeshBuild joins it. Quitting, closing and
 * destruction share shutdown, which hasQuit_ limits to one run. Preference commits outside close()
 * pass through commitPreferences, which paces them by lastCommit_.
 */
#include "engine/core/runtime.h"

#include "engine/core/application.h"
#include "engine/core/file_writer.h"
#include "engine/input/input_system.h"
#include "engine/media/media_system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/event_system.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include <unistd.h>

namespace engine {

namespace {
Runtime* currentRuntime = nullptr;

class SteadyClock final : public WallClock {
public:
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void sleepFor(double seconds) override { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
};

// One clock serves every runtime that was given none; it is made on first use.
WallClock& steadyClock() {
    static SteadyClock clock;
    return clock;
}

// A fresh directory under the system's temporary one, unique to this process and runtime.
std::filesystem::path makeScratchDirectory(Log& log) {
    // Keeps runtimes of one process apart: the first gets a name ending in -0, the next -1.
    // Atomic, so two threads cannot draw the same number.
    static std::atomic<unsigned> made{0};
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(error) /
                                      ("offroad-runtime-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    // create_directories also returns false when the directory already exists, so the comma
    // expression drops its result and tests the error code alone. It is skipped when the temporary
    // path itself could not be found.
    if (error || (std::filesystem::create_directories(dir, error), error)) {
        log.warning("no scratch directory for the runtime's files (" + error.message() + "); they go to the current directory");
        // The empty path also tells the destructor that there is no directory to remove.
        return {};
    }
    return dir;
}
}  // namespace

// Minus infinity as the last commit time makes the first pending change due at once. The log is
// set up before the services because opening the preferences can already write lines. The order of
// creation matters too: the UI takes the input system by reference and the world takes the
// scheduler.
Runtime::Runtime(RuntimeOptions options)
    : previous_(currentRuntime),
      clock_(options.wallClock ? options.wallClock : &steadyClock()),
      prefCommit_(options.prefCommit),
      lastCommit_(-std::numeric_limits<double>::infinity()) {
    currentRuntime = this;
    log_.setCapacity(options.logCapacity);
    log_.setSink(std::move(options.logSink));
    Log::setCurrent(&log_);
    previousDataPath_ = Application::persistentDataPath();
    if (options.dataDirectory) dataDirectory_ = *options.dataDirectory;
    if (options.dataDirectory && options.storePreferences) {
        Application::setPersistentDataPath(dataDirectory_);
    } else {
        // A directory that cannot be written keeps the session's files away from it, as its
        // preferences are.
        scratchDirectory_ = makeScratchDirectory(log_);
        Application::setPersistentDataPath(scratchDirectory_);
    }
    if (options.dataDirectory && options.storePreferences) {
        prefs_ = PrefStore::openFile(dataDirectory_ / "prefs.db", log_);
    } else {
        prefs_ = PrefStore::inMemory();
    }
    files_ = std::make_unique<FileWriter>();
    scheduler_ = std::make_unique<Scheduler>();
    input_ = std::make_unique<InputSystem>(log_);
    ui_ = std::make_unique<UiEventSystem>(*input_, log_);
    media_ = std::make_unique<MediaSystem>(log_);
    navMesh_ = std::make_unique<NavMesh>();
    navMeshSettings_ = std::make_unique<NavMeshSettings>();
    physics_ = std::make_unique<PhysicsWorld>(log_);
    scenes_ = std::make_unique<SceneService>(log_);
    assets_ = std::make_unique<AssetService>(log_);
    world_ = std::make_unique<World>(log_, *scheduler_);
    scenes_->sceneLoaded.add([this](const std::string&) { startNavMeshBuild(); });
}

// Each built scene gets a navigation mesh over its static ground and obstacles. Building it
// takes tens of milliseconds for an open world, so it runs beside the first frames; nothing but
// navMesh() touches the mesh meanwhile, and that waits for it.
void Runtime::startNavMeshBuild() {
    // The previous build writes to the same mesh, so it must end before the mesh is cleared or
    // built again.
    finishNavMeshBuild();
    NavMeshSource source = physics_->staticGeometry();
    if (source.empty()) {
        navMesh_->clear();
        return;
    }
    // The geometry was gathered on the game thread and is moved in, and the settings are copied,
    // so the worker reads neither the physics world nor settings that a later scene may change.
    navMeshBuild_ = std::async(std::launch::async, [mesh = navMesh_.get(), source = std::move(source),
                                                    settings = *navMeshSettings_] {
        Log local;
        Log::ThreadScope scope(local);
        mesh->build(source, settings);
        return local.lines();
    });
}

void Runtime::finishNavMeshBuild() {
    // get() leaves the future invalid, so the lines are handed on once and further calls return
    // here without waiting.
    if (!navMeshBuild_.valid()) return;
    for (const LogLine& line : navMeshBuild_.get()) log_.write(line.level, line.text);
}

NavMesh& Runtime::navMesh() {
    finishNavMeshBuild();
    return *navMesh_;
}

// The worker is joined first because it writes to the mesh. Objects go while this runtime is still
// current, since their teardown may reach the facades and queue files; hence the second flush. The
// file writer is gone before the scratch directory is removed, so no write is under way in it.
Runtime::~Runtime() {
    finishNavMeshBuild();
    shutdown();
    world_.reset();
    assets_.reset();
    scenes_.reset();
    physics_.reset();
    files_->flush();  // what a torn-down object's last write said is still told
    files_.reset();
    Application::setPersistentDataPath(previousDataPath_);
    if (!scratchDirectory_.empty()) {
        std::error_code ignored;  // a leftover temporary directory is no reason to fail a shutdown
        std::filesystem::remove_all(scratchDirectory_, ignored);
    }
    currentRuntime = previous_;
    Log::setCurrent(previous_ ? &previous_->log_ : nullptr);
}

// The check is an assert and vanishes under NDEBUG; a caller that may run without a runtime uses
// currentOrNull().
Runtime& Runtime::current() {
    assert(currentRuntime && "no engine runtime exists; make one first");
    return *currentRuntime;
}

Runtime* Runtime::currentOrNull() { return currentRuntime; }

void Runtime::shutdown() {
    if (hasQuit_) return;
    // Set before the teardown, so a call arriving from an object's onDestroy returns at once.
    hasQuit_ = true;
    world_->destroyAll();  // everything gets onDisable (cars save) and onDestroy
    files_->flush();
    commitPreferences(true);
}

bool Runtime::close() {
    finishNavMeshBuild();
    shutdown();
    // A full disk or a passing lock may clear; a program that exits would lose the changes.
    const double deadline = clock_->now() + prefCommit_.finalRetrySeconds;
    // The commit is tried before the deadline is checked, so it runs at least once even with a
    // retry time of 0. With 2 seconds and pauses of 0.05, there are about 40 retries at most.
    while (!prefs_->commit()) {
        if (clock_->now() >= deadline) {
            log_.error("preferences: " + PrefStore::changes(prefs_->pendingChanges()) + " could not be saved to " +
                       prefs_->file().string() + " (" + prefs_->lastCommitError() + ") and are lost");
            return false;
        }
        clock_->sleepFor(prefCommit_.finalRetryPause);
    }
    return true;
}

void Runtime::kill() {
    if (hasQuit_) return;
    finishNavMeshBuild();
    files_->flush();
    // Sealed only after the flush, so queued writes finish while saves from the later teardown are
    // kept out. With hasQuit_ set below, shutdown() does nothing afterwards.
    files_->seal();
    prefs_->abandon();
    hasQuit_ = true;
}

std::optional<double> Runtime::preferencesDueIn() {
    if (!prefs_->hasPendingChanges()) return std::nullopt;
    // With an interval of 0.5 and the last attempt at 10.0, a call at 10.2 gives 0.3 and one at
    // 10.7 gives 0. Before any attempt the sum is minus infinity, which also gives 0.
    return std::max(0.0, lastCommit_ + prefCommit_.interval - clock_->now());
}

void Runtime::commitPreferences(bool force) {
    if (!prefs_->hasPendingChanges()) return;
    const double now = clock_->now();
    if (!force && now - lastCommit_ < prefCommit_.interval) return;
    lastCommit_ = now;  // counts a failed attempt too, so a failing store is not retried every frame
    prefs_->commit();
}

void Runtime::step(float dt) {
    if (hasQuit_) return;
    inFrame_ = true;
    const auto began = frameObserver ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    bool switched = false;

    const int fixedSteps = time_.beginFrame(dt);
    scheduler_->beginFrame(time_.time(), time_.frameCount());
    files_->deliver();
    input_->beginFrame();
    world_->runStarts();

    for (int i = 0; i < fixedSteps; ++i) {
        time_.beginFixedStep();
        world_->runFixedUpdate();
        physics_->step(time_.settings.fixedDeltaTime);
        time_.endFixedStep();
    }

    ui_->process();
    scenes_->advanceAsync();
    assets_->process();
    // Unscaled time, so media still advances while the time scale is 0.
    media_->update(time_.unscaledDeltaTime());

    world_->runStarts();
    world_->runUpdate();
    scheduler_->runInvokes();
    scheduler_->runSequences();
    media_->animate();
    world_->runLateUpdate();

    scheduler_->runEndOfFrame();
    world_->flushDestroyed();
    // Taken after the update passes and the teardown of destroyed objects, when no walk over the
    // objects is under way.
    if (auto index = scenes_->takePendingSwitch()) {
        switchScene(*index);
        switched = true;
    }
    input_->endFrame();
    // True only in the frame where the scale reaches 0: for frames ending at 1, 0, 0 the commit is
    // forced once, in the second. A pause set and lifted within one frame is not seen.
    const bool pauseBegan = time_.timeScale() == 0.0f && lastTimeScale_ != 0.0f;
    lastTimeScale_ = time_.timeScale();
    commitPreferences(pauseBegan);
    inFrame_ = false;
    if (frameObserver) frameObserver(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), switched);
    if (quitRequested_) shutdown();
}

void Runtime::stepFor(float seconds, float dt) {
    // Written as a negation so that NaN falls back to the default too, along with zero and
    // negative steps.
    if (!(dt > 0.0f)) dt = 1.0f / 60.0f;
    // Rounds to the nearest whole frame: 0.1 seconds at 1/60 gives 6 frames, and 0.001 gives 0,
    // raised to 1.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / dt)));
    stepFrames(frames, dt);
}

void Runtime::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames && !hasQuit_; ++i) step(dt);
}

void Runtime::loadSceneNow(int index) {
    if (inFrame_) {
        // Objects are being walked: switching now would free them under the walk.
        log_.warning("a scene cannot switch in the middle of a frame; it switches at the frame's end");
        scenes_->loadScene(index);
        return;
    }
    // switchScene returns silently for an unknown index, so the error is reported here.
    if (!scenes_->builderOf(index)) {
        log_.error("no scene with build index " + std::to_string(index) + " to load");
        return;
    }
    switchScene(index);
}

void Runtime::loadSceneNow(std::string_view name) {
    const int index = scenes_->indexOf(name);
    if (index < 0) {
        log_.error("no scene named '" + std::string(name) + "' to load");
        return;
    }
    switchScene(index);
}

void Runtime::switchScene(int index) {
    const SceneService::Builder* build = scenes_->builderOf(index);
    if (!build) return;
    // The index is negative while no scene has been loaded, so the first load announces no
    // unloading.
    if (scenes_->activeSceneIndex() >= 0) scenes_->sceneUnloading.invoke(scenes_->activeSceneName());
    assets_->cancelSceneRequests();
    world_->unloadScene(world_->activeScene());
    // Forced after the unload so that preferences written by the old scene's teardown are
    // included.
    commitPreferences(true);

    // A running number rather than the build index, so loading the same scene again still gets a
    // new one.
    world_->setActiveScene(world_->activeScene() + 1);
    {
        // The scope closes before sceneLoaded is invoked, so the new objects are awake when
        // listeners run and the navigation mesh gathers its geometry.
        BuildScope scope;
        (*build)();
    }
    scenes_->finishSwitch(index);
    scenes_->sceneLoaded.invoke(scenes_->activeSceneName());
}

Scheduler& Scheduler::current() { return Runtime::current().scheduler(); }
World& World::current() { return Runtime::current().world(); }
AssetService& AssetService::current() { return Runtime::current().assets(); }
SceneService& SceneService::current() { return Runtime::current().scenes(); }

}  // namespace engine

// These are defined here because the header only declares PrefStore. The setters change the store;
// commitPreferences saves the changes later.
int Prefs::getInt(std::string_view key, int defaultValue) {
    return engine::Runtime::current().prefs().getInt(key, defaultValue);
}
float Prefs::getFloat(std::string_view key, float defaultValue) {
    return engine::Runtime::current().prefs().getFloat(key, defaultValue);
}
std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    return engine::Runtime::current().prefs().getString(key, defaultValue);
}
bool Prefs::holdsNaN(std::string_view key) { return engine::Runtime::current().prefs().holdsNaN(key); }
void Prefs::setInt(std::string_view key, int value) { engine::Runtime::current().prefs().setInt(key, value); }
void Prefs::setFloat(std::string_view key, float value) { engine::Runtime::current().prefs().setFloat(key, value); }
void Prefs::setString(std::string_view key, std::string_view value) {
    engine::Runtime::current().prefs().setString(key, value);
}
