/*
 * Enabling the panel starts a background load of the scene, and once a frame until that load is
 * done its progress is copied to the bar.
 */
#include "game/menu/async_scene_loading.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

void AsyncSceneLoading::onEnable() { startSequence(LoadAsyncScene()); }

engine::Sequence AsyncSceneLoading::LoadAsyncScene() {
    engine::SceneLoad load = SceneManager::loadSceneAsync(SceneName);
    // An unknown scene has been reported by the scene service; the panel stays.
    if (!load.valid()) co_return;
    load.setAllowSceneActivation(true);
    if (!FillImage) Debug::LogWarning("AsyncSceneLoading: FillImage is not set; the load shows no progress");
    while (!load.isDone()) {
        // Tested on each pass, because the load runs to its end with or without a bar.
        if (FillImage) FillImage->setFillAmount(load.progress());
        if (load.progress() >= kActivateAt) load.setAllowSceneActivation(true);
        co_await engine::nextFrame();
    }
}
