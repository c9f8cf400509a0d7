#include "support/engine_fixture.h"

#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using engine::GameObject;
using Journal = std::vector<std::string>;

namespace {

// Asks to quit from its update on a chosen frame and notes what follows.
class Quitter : public engine::Behaviour {
public:
    Quitter(Journal& j, std::string label) : journal(j), label(std::move(label)) {}
    Journal& journal;
    std::string label;
    bool quitNow = false;

    void update() override {
        journal.push_back(label + ":update");
        if (quitNow) App::quit();
    }
    void lateUpdate() override { journal.push_back(label + ":lateUpdate"); }
    void onDisable() override {
        journal.push_back(label + ":onDisable");
        // What a car does when the scene ends: save as it is switched off.
        Prefs::setInt("Saved" + label, 1);
    }
    void onDestroy() override { journal.push_back(label + ":onDestroy"); }
};

class Quit : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "media_quit_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Quit, CarriedOutAtTheFrameEndWithTheSceneUnloadedAndPrefsCommitted) {
    Journal j;
    {
        engine::Runtime runtime(engine::RuntimeOptions{dir});
        Quitter* inScene = nullptr;
        runtime.scenes().add("Menu", [&] { inScene = &GameObject::create("Hub").addComponent<Quitter>(j, "Hub"); });
        runtime.loadSceneNow(0);
        auto& keeper = GameObject::create("Sound").addComponent<Quitter>(j, "Sound");
        keeper.gameObject().dontDestroyOnLoad();
        runtime.step(0.02f);
        j.clear();

        inScene->quitNow = true;
        runtime.step(0.02f);
        EXPECT_TRUE(runtime.hasQuit());
        // The frame ran to its end; then everything was switched off and destroyed.
        EXPECT_EQ(j, (Journal{"Hub:update", "Sound:update", "Hub:lateUpdate", "Sound:lateUpdate", "Hub:onDisable",
                              "Sound:onDisable", "Hub:onDestroy", "Sound:onDestroy"}));

        j.clear();
        runtime.step(0.02f);  // a quit runtime runs no more frames
        EXPECT_TRUE(j.empty());

        // What onDisable wrote during the shutdown is already in the file, runtime still alive.
        engine::Log log;
        auto store = engine::PrefStore::openFile(dir / "prefs.db", log);
        EXPECT_EQ(store->getInt("SavedHub", 0), 1);
        EXPECT_EQ(store->getInt("SavedSound", 0), 1);
    }
}

}  // namespace
