// The car the gameplay scene creates looks as it was customised in the garage.
#include "content/car_cosmetics.h"
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/application.h"
#include "game/core/json_game_data_saver.h"
#include "game/menu/car_custom_ref.h"


namespace scenetest {
namespace {


// Saves go to the runtime's own scratch directory, so no other test sees them.
class CarCosmeticsPlayTest : public GameplaySceneTest {
protected:
    CarCustomRef& playedCar() {
        EXPECT_TRUE(hub->_selectedCar);
        return *hub->_selectedCar->getComponent<CarCustomRef>();
    }
    static std::vector<int> shownParts(const std::vector<engine::Ref<engine::GameObject>>& parts) {
        std::vector<int> on;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i]->activeSelf()) on.push_back(static_cast<int>(i));
        }
        return on;
    }
};

TEST_F(CarCosmeticsPlayTest, TheEquippedCarShowsItsStoredPartsAndColours) {
    CarPrefData stored;
    stored.selectedFrontBumper = 2;
    stored.selectedRearBumper = -1;
    stored.selectedHoodStyle = 1;
    stored.selectedLight = 2;
    stored.selectedGrillObject = 1;
    stored.selectedWindow = 2;
    stored.selectedWheelTexture = 1;
    stored.selectedRimTexture = 3;
    stored.selectedBodyColor = 5;
    stored.unlockedBodyColor = {5};
    ASSERT_TRUE(JsonGameDataSaver::Save("Pickup(Clone)Custom", stored).ok());
    runtime.prefs().setInt("PlayerCarNumber", 1);
    loadGameplay(ModeSelection::GameModes::OpenWorldMode);

    CarCustomRef& car = playedCar();
    ASSERT_EQ(hub->_selectedCar->name, "Pickup(Clone)");
    const auto& lists = car.SH_Wheels->customizeRefs.front();
    EXPECT_EQ(car.PrefDataInstance, stored);
    EXPECT_EQ(shownParts(car.frontBumpers), std::vector<int>{2});
    EXPECT_TRUE(shownParts(car.rearBumpers).empty());
    EXPECT_EQ(shownParts(car.hoodStyles), std::vector<int>{1});
    EXPECT_EQ(shownParts(car.carLights), std::vector<int>{2});
    EXPECT_EQ(shownParts(car.carGrillObject), std::vector<int>{1});
    EXPECT_EQ(car.BodyMat[0]->color, lists.BodyColors[5]);
    EXPECT_EQ(car.BodyMat[0]->mainTexture, nullptr);
    EXPECT_EQ(car.windowMat[0]->color, lists.WindowColors[2]);
    EXPECT_EQ(car.WheelMaterial[0]->mainTexture, lists.WheelVinyls[1]);
    EXPECT_EQ(car.RimMaterial[0]->mainTexture, lists.RimsVinyls[3]);

    // Back in the menu the car has written its record again, unchanged.
    runtime.loadSceneNow(0);
    EXPECT_EQ(JsonGameDataSaver::Load("Pickup(Clone)Custom"), stored);
}

TEST_F(CarCosmeticsPlayTest, ACarStandingInForAStoredCarThatIsGoneShowsItsOwnFactoryColour) {
    runtime.prefs().setInt("PlayerCarNumber", 9);  // from a lineup longer than this one
    loadGameplay(ModeSelection::GameModes::StoryMode);
    CarCustomRef& car = playedCar();
    ASSERT_EQ(hub->_selectedCar->name, "Jeep(Clone)");
    EXPECT_EQ(car.BodyMat[0]->color, car.SH_Wheels->customizeRefs.front().CarColors[0]);
    EXPECT_EQ(shownParts(car.frontBumpers), std::vector<int>{0});
    // The stand-in writes its own file at the scene's end; the gone car's name gets none.
    runtime.loadSceneNow(0);
    EXPECT_EQ(JsonGameDataSaver::Load("Jeep(Clone)Custom"), content::factoryCarRecord());
}

}  // namespace
}  // namespace scenetest
