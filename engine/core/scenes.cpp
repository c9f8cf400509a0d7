/*
 * Keeps the list of scene builders and decides which scene comes next, without running a builder
 * itself. Load requests are only recorded here; the runtime ages asynchronous ones once a frame
 * with advanceAsync(), asks takePendingSwitch() for an index at the frame's end, and calls
 * finishSwitch() once that scene is built.
 */
#include "engine/core/scenes.h"

#include "engine/core/log.h"

namespace engine {

int SceneService::add(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(scenes_.size()) - 1;
}

// With duplicate names, the scene added first is found.
int SceneService::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& SceneService::nameOf(int index) const {
    // Static, so an index out of range still yields a reference that outlives the call.
    static const std::string none;
    return checkIndex(index) ? scenes_[static_cast<std::size_t>(index)].name : none;
}

bool SceneService::checkIndex(int index) const { return index >= 0 && index < sceneCount(); }

const std::string& SceneService::activeSceneName() const { return nameOf(active_); }

void SceneService::loadScene(std::string_view name) {
    int index = indexOf(name);
    if (index < 0) {
        log_.error("no scene named '" + std::string(name) + "' to load");
        return;
    }
    loadScene(index);
}

void SceneService::loadScene(int index) {
    if (!checkIndex(index)) {
        log_.error("no scene with build index " + std::to_string(index) + " to load");
        return;
    }
    // A later request overwrites an earlier one, so the last plain load before the switch wins.
    pendingSync_ = index;
}

SceneLoad SceneService::loadSceneAsync(std::string_view name) {
    int index = indexOf(name);
    if (index < 0) {
        log_.error("no scene named '" + std::string(name) + "' to load");
        return {};
    }
    return loadSceneAsync(index);
}

SceneLoad SceneService::loadSceneAsync(int index) {
    if (!checkIndex(index)) {
        log_.error("no scene with build index " + std::to_string(index) + " to load");
        return {};
    }
    auto state = std::make_shared<SceneLoad::State>();
    state->sceneIndex = index;
    state->framesLeft = asyncFrames_;
    async_.push_back(state);
    return SceneLoad(state);
}

void SceneService::advanceAsync() {
    for (auto& s : async_) {
        if (s->framesLeft > 0) {
            --s->framesLeft;
            // Waiting fills only 0.9 of the range: with 3 frames it reads 0.3, 0.6, 0.9, and
            // finishSwitch() sets 1.
            s->progress = 0.9f * float(asyncFrames_ - s->framesLeft) / float(asyncFrames_);
        }
    }
}

std::optional<int> SceneService::takePendingSwitch() {
    // The first loaded asynchronous scene allowed to activate wins over a plain load asked later.
    for (auto it = async_.begin(); it != async_.end(); ++it) {
        auto& s = *it;
        if (s->framesLeft == 0 && s->allowSceneActivation) {
            switching_ = s;
            async_.erase(it);
            // The plain request is dropped, while other finished asynchronous loads stay queued
            // for later calls.
            pendingSync_.reset();
            return switching_->sceneIndex;
        }
    }
    if (pendingSync_) {
        int index = *pendingSync_;
        pendingSync_.reset();
        return index;
    }
    return std::nullopt;
}

void SceneService::finishSwitch(int index) {
    active_ = index;
    if (switching_) {
        // switching_ is emptied and the state marked done before the waiters run, since a resumed
        // one can read isDone or ask for another load.
        auto s = std::move(switching_);
        s->progress = 1.0f;
        s->isDone = true;
        auto waiters = std::move(s->waiters);
        for (auto& w : waiters) w.resume();
    }
}

}  // namespace engine
