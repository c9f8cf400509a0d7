#pragma once
// The runtime owns every engine service and runs frames. One is current at a time (the
// program's, or a test's fresh one); the static facades below reach it.
//
// Frame order of step(dt):
//   1. clocks: scaled and unscaled delta; fixed steps owed (none at time scale 0); the outcomes
//      of file writes finished since the last frame handed back
//   2. input: injected touches and mouse applied, touch phases advanced
//   3. start for components enabled since the last frame
//   4. fixed steps, each: fixedUpdate, then the physics step with its trigger and collision calls
//   5. UI pointer events from this frame's input
//   6. asset and scene-load completions (their waiting sequences resume here)
//   7. start for components enabled during 4-6
//   8. update
//   9. due delayed calls, then sequences (timers, next frame, predicates)
//      then animation: the IK pass (onAnimatorIK) and rig constraints
//  10. lateUpdate
//  11. end of frame: end-of-frame waits; destroyed objects torn down (onDisable, onDestroy);
//      a requested scene switch; preferences committed when due; a requested quit carried out
//
// Preferences are committed at a frame's end at most once per PrefCommitSettings::interval of
// wall time (a commit per frame would wear a phone's flash), and always at a scene switch, when
// the time scale drops to 0 (the game's pause) and at shutdown. A kill therefore loses at most
// the last interval of writes, and writes made in one frame are committed together.
//
// Files (car saves) are replaced on a worker (FileWriter); quitting, close() and destruction
// write everything still queued before they return.

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {
class FileWriter;
}  // namespace engine

namespace engine {

class PrefStore;
class PhysicsWorld;
class InputSystem;
class UiEventSystem;
class MediaSystem;
class NavMesh;
struct NavMeshSettings;

// The virtual screen the game is laid out for, in pixels; touches and cameras use it.
struct ScreenState {
    int width = 1920;
    int height = 1080;
};

// Wall time as the runtime reads it to pace preference commits; tests drive their own.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double now() = 0;  ///< seconds from any fixed origin, never going back
    virtual void sleepFor(double seconds) = 0;
};

struct PrefCommitSettings {
    double interval = 0.5;             ///< seconds of wall time between commits, at least
    double finalRetrySeconds = 2.0;    ///< how long close() keeps retrying a failing commit
    double finalRetryPause = 0.05;     ///< seconds between those retries
};

struct RuntimeOptions {
    // With a data directory, preferences live in its prefs.db and files (car saves) in it;
    // without, preferences live in memory and files in a scratch directory of the runtime's own,
    // removed with it (tests).
    std::optional<std::filesystem::path> dataDirectory;
    // False when the directory is there but cannot be written: preferences live in memory and
    // files in the scratch directory.
    bool storePreferences = true;
    // Set before anything is opened, so the lines of start-up (a damaged store) reach it too.
    Log::Sink logSink = {};
    std::size_t logCapacity = 0;  ///< lines kept; 0 keeps all (tests)
    WallClock* wallClock = nullptr;  ///< not owned, outlives the runtime; null: the steady clock
    PrefCommitSettings prefCommit = {};
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* currentOrNull();

    void step(float dt);
    // Steps whole frames of `dt` until `seconds` have passed (at least one frame).
    void stepFor(float seconds, float dt = 1.0f / 60.0f);
    void stepFrames(int frames, float dt = 1.0f / 60.0f);

    // Loads a scene at once, outside a frame (program start, tests); asked during a frame, it
    // switches at that frame's end instead.
    void loadSceneNow(int index);
    void loadSceneNow(std::string_view name);

    // Quit: carried out at the end of the frame (scene unloaded, preferences committed).
    void requestQuit() { quitRequested_ = true; }
    bool hasQuit() const { return hasQuit_; }

    // The orderly end of a program: quits now if it has not, and retries a failing preference
    // commit for PrefCommitSettings::finalRetrySeconds. False (with one error line) when
    // changes could still not be stored.
    bool close();
    // Ends as a killed process would (a phone closing the game): nothing after this is stored,
    // neither the teardown's saves nor preference changes not yet committed. Writes already
    // handed to the file writer are finished first, as its worker would long have done them.
    // The runtime is only good for destruction afterwards.
    void kill();

    // For a program that waits between frames (for its next command): seconds until pending
    // preference changes are due to be committed (0 when due now), or nothing when none are
    // pending; commitPreferencesWhenDue() commits them once due. Waiting on input with the one
    // and calling the other keeps the half-second promise while no frames run.
    std::optional<double> preferencesDueIn();
    void commitPreferencesWhenDue() { commitPreferences(false); }

    Log& log() { return log_; }
    TimeState& time() { return time_; }
    Scheduler& scheduler() { return *scheduler_; }
    World& world() { return *world_; }
    SceneService& scenes() { return *scenes_; }
    AssetService& assets() { return *assets_; }
    PrefStore& prefs() { return *prefs_; }
    PhysicsWorld& physics() { return *physics_; }
    InputSystem& input() { return *input_; }
    UiEventSystem& ui() { return *ui_; }
    MediaSystem& media() { return *media_; }
    FileWriter& files() { return *files_; }
    // The current scene's navigation mesh; waits for its build to finish if it is still going.
    NavMesh& navMesh();
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    ScreenState& screen() { return screen_; }
    // How the navigation mesh of each built scene is voxelised; content sets it for its world.
    NavMeshSettings& navMeshSettings() { return *navMeshSettings_; }

    // Profiling: told each frame's wall time (steady clock) as the frame ends, and whether the
    // frame switched scenes (the new scene was built in it). Unset, it costs nothing.
    std::function<void(double wallSeconds, bool switchedScene)> frameObserver;

    // Per-runtime state of a package or subsystem the engine does not know: made on first use,
    // destroyed with the runtime after every object is gone.
    template <class T>
    T& extension() {
        for (auto& [type, ptr] : extensions_) {
            if (type == typeid(T)) return *static_cast<T*>(ptr.get());
        }
        auto made = std::make_shared<T>();
        T& ref = *made;
        extensions_.emplace_back(typeid(T), std::move(made));
        return ref;
    }

private:
    void switchScene(int index);
    void shutdown();
    // Commits pending preference changes when the interval has passed, or at once when forced.
    void commitPreferences(bool force);
    void startNavMeshBuild();
    void finishNavMeshBuild();

    Runtime* previous_ = nullptr;
    std::filesystem::path dataDirectory_;
    std::filesystem::path previousDataPath_;  // the files' place before this runtime, given back
    std::filesystem::path scratchDirectory_;  // without a data directory: the files' place
    Log log_;
    WallClock* clock_;
    PrefCommitSettings prefCommit_;
    double lastCommit_;         // wall time of the last commit attempt
    float lastTimeScale_ = 1.0f;  // as the previous frame ended, to see a pause begin
    TimeState time_;
    ScreenState screen_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<FileWriter> files_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<UiEventSystem> ui_;
    std::unique_ptr<MediaSystem> media_;
    std::unique_ptr<NavMesh> navMesh_;
    std::unique_ptr<NavMeshSettings> navMeshSettings_;
    std::future<std::vector<LogLine>> navMeshBuild_;  // the scene's mesh, built off the game thread
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<SceneService> scenes_;
    std::unique_ptr<AssetService> assets_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;
    std::unique_ptr<World> world_;  // last member: objects go before the services they use
    bool quitRequested_ = false;
    bool hasQuit_ = false;
    bool inFrame_ = false;
};

}  // namespace engine

// --- The game's facades -------------------------------------------------------------------

struct Time {
    static float deltaTime() { return engine::Runtime::current().time().deltaTime(); }
    static float unscaledDeltaTime() { return engine::Runtime::current().time().unscaledDeltaTime(); }
    static float fixedDeltaTime() { return engine::Runtime::current().time().settings.fixedDeltaTime; }
    static double time() { return engine::Runtime::current().time().time(); }
    static double unscaledTime() { return engine::Runtime::current().time().unscaledTime(); }
    static float timeScale() { return engine::Runtime::current().time().timeScale(); }
    static void setTimeScale(float scale) { engine::Runtime::current().time().setTimeScale(scale); }
    static std::int64_t frameCount() { return engine::Runtime::current().time().frameCount(); }
};

struct Prefs {
    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static bool holdsNaN(std::string_view key);
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
};

struct SceneManager {
    static void loadScene(std::string_view name) { engine::Runtime::current().scenes().loadScene(name); }
    static void loadScene(int index) { engine::Runtime::current().scenes().loadScene(index); }
    static engine::SceneLoad loadSceneAsync(std::string_view name) {
        return engine::Runtime::current().scenes().loadSceneAsync(name);
    }
    static engine::SceneLoad loadSceneAsync(int index) {
        return engine::Runtime::current().scenes().loadSceneAsync(index);
    }
    static const std::string& activeSceneName() { return engine::Runtime::current().scenes().activeSceneName(); }
};

struct Assets {
    static engine::AssetService& service() { return engine::Runtime::current().assets(); }
    static void release(engine::InstantiateHandle& h) { service().release(h); }
    static void release(engine::LoadHandle& h) { service().release(h); }
};

struct Screen {
    static int width() { return engine::Runtime::current().screen().width; }
    static int height() { return engine::Runtime::current().screen().height; }
};

struct App {
    static void quit() { engine::Runtime::current().requestQuit(); }
};
