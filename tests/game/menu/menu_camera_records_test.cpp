// The two menu components nothing reads from: the camera recorder, which notes the main camera
// and the car the garage shows, and the unplaced MainMenu, which creates car 0 and survives loads.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/render/camera.h"
#include "game/core/prefabs_contanier.h"
#include "game/menu/grage_manager.h"
#include "game/menu/main_menu.h"
#include "game/menu/my_camera_positions.h"

#include <memory>
#include <string>

namespace {

using engine::GameObject;
using menutest::MenuSceneTest;

// Runs two menu singletons against the live menu scene. SetUp stores its pref before startMenu, so
// the value is in place for the scene's first frame and `menu` is set when a test begins. The
// recorder comes from the scene and is called by hand after each index change. MainMenu is built
// by the test, and frames are stepped before its results are read.
class MenuRecords : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        runtime.prefs().setInt("RewardFirstTime", 1);
        startMenu();
    }
};

TEST_F(MenuRecords, TheCameraRecorderNotesTheShownGarageCarOrNone) {
    My_Camera_Positions& records = *My_Camera_Positions::_instance;
    EXPECT_EQ(records._camera.get(), engine::Camera::main());
    GrageManager& garage = *GrageManager::Instance;
    garage.PlayerCars = {GameObject::create("Car0"), GameObject::create("Car1")};
    const struct {
        int index;
        std::string car;  // empty: none
    } rows[] = {{1, "Car1"}, {0, "Car0"}, {2, ""}, {-1, ""}};
    // One recorder serves all rows, valid indices first: with two cars, index 2 is one past the
    // end and must clear the Car0 noted just before.
    for (const auto& row : rows) {
        menu->CurCarIndex = row.index;
        records.OnEnableCamera();
        EXPECT_EQ(records._target ? records._target->name : "", row.car) << row.index;
    }
}

TEST_F(MenuRecords, MainMenuCreatesCarZeroAndSurvivesSceneLoads) {
    auto container = std::make_shared<PrefabsContanier>();
    container->Vehicles.emplace_back("Jeep", [](GameObject&) {});
    GameObject& spot = GameObject::create("Spot");
    spot.transform().setPosition({3.0f, 0.0f, -2.0f});
    GameObject& go = GameObject::create("MainMenu");
    // Kept off while its fields are filled, so the component has its container and position when
    // it is switched on.
    go.setActive(false);
    auto& main = go.addComponent<MainMenu>();
    main._myContainer = container;
    main.carPosition = spot;
    go.setActive(true);
    runtime.step(1.0f / 60.0f);
    ASSERT_TRUE(main.PlayerCar);
    EXPECT_EQ(main.PlayerCar->name, "Jeep(Clone)");
    EXPECT_EQ(main.PlayerCar->transform().position(), glm::vec3(3.0f, 0.0f, -2.0f));
    EXPECT_EQ(MainMenu::_instance.get(), &main);

    // No frame is needed for this check: adding a second MainMenu must not take over _instance
    // even for a moment.
    auto& second = GameObject::create("MainMenu2").addComponent<MainMenu>();
    EXPECT_EQ(MainMenu::_instance.get(), &main) << "the live one is kept";
    runtime.step(1.0f / 60.0f);  // the second has nothing to create: one warning
    EXPECT_FALSE(second.PlayerCar);

    main.NextScene();
    runtime.step(1.0f / 60.0f);
    EXPECT_EQ(runtime.scenes().activeSceneName(), runtime.scenes().nameOf(0)) << "an unknown scene changes nothing";
    // Loads a scene for real; _instance would test false had its object gone with the old scene.
    runtime.loadSceneNow(0);
    EXPECT_TRUE(MainMenu::_instance) << "it survives the load";
}

}  // namespace
