#pragma once
// The gameplay scene in this process, with the play commands on it as `offroad play` runs them:
// for tests that play gestures and also place or read what is in the scene.

#include "app/game_commands.h"
#include "app/game_state.h"
#include "app/play_session.h"
#include "app/seek_commands.h"
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace e2e {

class ScenePlay : public ::testing::Test {
protected:
    void SetUp() override {
        resetHandOverValues();
        content::registerContent(runtime);
        play.setStateReporter([this](std::ostream& os) { report.print(os); });
        app::addGameCommands(play);
        app::addSeekCommands(play);
    }
    void TearDown() override { resetHandOverValues(); }

    // From the menu into the gameplay scene, for the mode and mission the hand-over values name.
    void loadGameplay() {
        runtime.loadSceneNow(0);
        runtime.loadSceneNow(content::kGameplayScene);
        hub = GameManager::_instance.get();
    }
    // What the play commands of `script` printed.
    std::string run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        play.run(in, true);
        return out.str();
    }

    engine::Runtime runtime;
    app::GameStateReport report{runtime};
    std::ostringstream out;
    app::PlaySession play{runtime, out};
    GameManager* hub = nullptr;
};

}  // namespace e2e
