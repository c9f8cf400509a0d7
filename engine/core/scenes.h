#pragma once
// Scenes by name and build index. A load takes effect at the end of the frame it was asked in
// (or, asynchronously, once it has loaded and may activate): the old scene's objects are
// disabled and destroyed, unless marked to survive, then the new scene's builder runs.

#include "engine/core/async_handle.h"
#include "engine/core/event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

class SceneLoad {
public:
    struct State {
        float progress = 0.0f;
        bool isDone = false;
        bool allowSceneActivation = true;
        int sceneIndex = -1;
        int framesLeft = 0;
        std::vector<ParkedSequence> waiters;
    };

    SceneLoad() = default;
    explicit SceneLoad(std::shared_ptr<State> s) : state_(std::move(s)) {}
    bool valid() const { return state_ != nullptr; }
    float progress() const { return state_ ? state_->progress : 0.0f; }
    bool isDone() const { return state_ && state_->isDone; }
    bool allowSceneActivation() const { return state_ && state_->allowSceneActivation; }
    void setAllowSceneActivation(bool allow) {
        if (state_) state_->allowSceneActivation = allow;
    }

    bool await_ready() const noexcept { return !state_ || state_->isDone; }
    void await_suspend(Sequence::Handle h) { state_->waiters.push_back(park(h)); }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<State> state_;
};

class SceneService {
public:
    using Builder = std::function<void()>;

    explicit SceneService(Log& log) : log_(log) {}
    static SceneService& current();

    // Build indices follow registration order; the menu registers first, as index 0.
    int add(std::string name, Builder builder);
    int indexOf(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::string& nameOf(int index) const;

    // Unknown scenes log one error and change nothing.
    void loadScene(std::string_view name);
    void loadScene(int index);
    SceneLoad loadSceneAsync(std::string_view name);
    SceneLoad loadSceneAsync(int index);

    const std::string& activeSceneName() const;
    int activeSceneIndex() const { return active_; }

    // Frames an asynchronous load takes to reach 0.9 before it may activate.
    void setAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

    Event<const std::string&> sceneUnloading;  // before the old scene's objects go
    Event<const std::string&> sceneLoaded;     // after the new scene has been built

    // Runtime phases: advances asynchronous loads; the scene to switch to at the frame's end.
    void advanceAsync();
    std::optional<int> takePendingSwitch();
    void finishSwitch(int index);

private:
    struct Entry {
        std::string name;
        Builder build;
    };
    bool checkIndex(int index) const;

    Log& log_;
    std::vector<Entry> scenes_;
    int active_ = -1;
    std::optional<int> pendingSync_;
    std::vector<std::shared_ptr<SceneLoad::State>> async_;
    std::shared_ptr<SceneLoad::State> switching_;
    int asyncFrames_ = 3;

    friend class Runtime;
    const Builder* builderOf(int index) const { return checkIndex(index) ? &scenes_[index].build : nullptr; }
};

}  // namespace engine
