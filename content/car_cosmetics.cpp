#include "content/car_cosmetics.h"

#include "content/car_visuals.h"
#include "content/scene_colours.h"

#include "engine/core/game_object.h"
#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "game/core/car_pref_data.h"
#include "game/menu/car_custom_ref.h"
#include "game/menu/sh_wheels.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace content {

namespace {

using engine::GameObject;
using Texture = std::shared_ptr<const engine::Texture>;

// Factory paint by car index; a car added to the lineup takes the next one.
const glm::vec4 kFactoryColours[] = {
    {0.80f, 0.33f, 0.10f, 1.0f},  // burnt orange
    {0.16f, 0.26f, 0.42f, 1.0f},  // slate blue
    {0.30f, 0.34f, 0.22f, 1.0f},  // olive drab
    {0.55f, 0.08f, 0.08f, 1.0f},  // oxide red
    {0.85f, 0.83f, 0.78f, 1.0f},  // bone white
    {0.12f, 0.12f, 0.13f, 1.0f},  // graphite
};

// Items per part category and what one costs, in coins.
constexpr int kPartsPerCategory = 3;
struct Prices {
    int wheel = 500, spoiler = 600, caliper = 300, window = 300, bodyColor = 400, bodyTexture = 800, hood = 700,
        frontBumper = 900, rearBumper = 900, wheelTexture = 500, rimTexture = 450, light = 350, grill = 400;
};
constexpr Prices kPrices;

// What a car wears from the factory is its own: each category's template choice starts bought,
// so its tab shows it owned instead of at a price. The body texture is not worn (the factory
// paint is), and "none" and the factory paint (-1) are free without being listed.
void ownFactoryItems(CarPrefData& record) {
    using Bought = std::vector<std::int32_t> CarPrefData::*;
    const std::pair<std::int32_t CarPrefData::*, Bought> worn[] = {
        {&CarPrefData::selectedWheel, &CarPrefData::unlockedWheel},
        {&CarPrefData::selectedSpoiler, &CarPrefData::unlockedSpoiler},
        {&CarPrefData::selectedCaliper, &CarPrefData::unlockedCaliper},
        {&CarPrefData::selectedWindow, &CarPrefData::unlockedWindow},
        {&CarPrefData::selectedBodyColor, &CarPrefData::unlockedBodyColor},
        {&CarPrefData::selectedHoodStyle, &CarPrefData::unlockedHoodStyle},
        {&CarPrefData::selectedFrontBumper, &CarPrefData::unlockedFrontBumper},
        {&CarPrefData::selectedRearBumper, &CarPrefData::unlockedRearBumper},
        {&CarPrefData::selectedWheelTexture, &CarPrefData::unlockedWheelTexture},
        {&CarPrefData::selectedRimTexture, &CarPrefData::unlockedRimTexture},
        {&CarPrefData::selectedLight, &CarPrefData::unlockedCarLight},
        {&CarPrefData::selectedGrillObject, &CarPrefData::unlockedGrillObject},
    };
    for (const auto& [selected, bought] : worn) {
        if (record.*selected >= 0) (record.*bought).push_back(record.*selected);
    }
    if (record.isTexture) record.unlockedBodyTexture.push_back(record.selectedBodyTexture);
}

Texture texture(const char* name) { return colouredTexture(name, 512, 512); }

std::shared_ptr<const SH_Wheels> makeSharedLists(int carCount) {
    SH_Wheels::CustomizeRef lists;
    lists.BodyColors = {{0.90f, 0.90f, 0.88f, 1.0f}, {0.05f, 0.05f, 0.06f, 1.0f}, {0.70f, 0.06f, 0.06f, 1.0f},
                        {0.05f, 0.25f, 0.60f, 1.0f}, {0.10f, 0.40f, 0.15f, 1.0f}, {0.95f, 0.70f, 0.05f, 1.0f},
                        {0.55f, 0.55f, 0.57f, 1.0f}, {0.50f, 0.26f, 0.06f, 1.0f}};
    // Slot 3 is kept free for a vinyl still to come: choosing it whitens the body, keeps the texture.
    lists.BodyVinyls = {texture("vinyl_camo"), texture("vinyl_stripes"), texture("vinyl_flames"), nullptr,
                        texture("vinyl_mud_splash")};
    lists.WheelVinyls = {texture("tyre_all_terrain"), texture("tyre_mud"), texture("tyre_rock"), texture("tyre_sand")};
    lists.RimsVinyls = {texture("rim_steel"), texture("rim_chrome"), texture("rim_black"), texture("rim_bronze")};
    // Tints strong enough to show over the dark cabin behind them.
    lists.WindowColors = {{0.85f, 0.90f, 0.95f, 0.35f}, {0.05f, 0.05f, 0.05f, 0.80f}, {0.15f, 0.90f, 0.15f, 0.75f},
                          {0.10f, 0.30f, 1.00f, 0.75f}, {0.95f, 0.60f, 0.05f, 0.75f}};
    for (int i = 0; i < carCount; ++i) {
        lists.CarColors.push_back(kFactoryColours[static_cast<std::size_t>(i) % std::size(kFactoryColours)]);
    }
    auto asset = std::make_shared<SH_Wheels>();
    asset->customizeRefs.push_back(std::move(lists));
    return asset;
}

// The one asset all cars name; the vehicle list's length is the same for every car.
std::shared_ptr<const SH_Wheels> sharedLists(int carCount) {
    static const std::shared_ptr<const SH_Wheels> asset = makeSharedLists(carCount);
    return asset;
}


GameObject& part(const std::string& name, GameObject& parent, glm::vec3 at) {
    GameObject& go = GameObject::create(name, &parent.transform());
    go.transform().setLocalPosition(at);
    go.setActive(false);  // the apply shows the chosen one
    return go;
}

}  // namespace

CarPrefData factoryCarRecord() {
    CarPrefData record;
    ownFactoryItems(record);
    return record;
}

void addCarCosmetics(GameObject& root, const char* carName, int carIndex, int carCount, glm::vec3 bodySize,
                     float floor) {
    auto& custom = root.addComponent<CarCustomRef>();
    custom.SH_Wheels = sharedLists(carCount);
    custom.carIndex = carIndex;
    custom.JasonName = "Custom";
    custom.PrefDataInstance = factoryCarRecord();

    const std::string name = carName;
    // Shared by all the template's copies in a run: recolouring one car's body recolours every
    // copy of that car, and each re-applies its own.
    custom.BodyMat = {sharedMaterial(name + "_Body")};
    custom.windowMat = {sharedMaterial(name + "_Window")};
    custom.WheelMaterial = {sharedMaterial(name + "_Tyre")};
    custom.RimMaterial = {sharedMaterial(name + "_Rim")};
    custom.CaliperMat = {sharedMaterial(name + "_Caliper")};

    GameObject& shell = GameObject::create("BodyShell", &root.transform());
    shell.addComponent<engine::Renderer>().sharedMaterials = {custom.BodyMat[0], custom.windowMat[0]};
    GameObject& tyres = GameObject::create("TyreSet", &root.transform());
    tyres.addComponent<engine::Renderer>().sharedMaterials = {custom.WheelMaterial[0], custom.RimMaterial[0],
                                                              custom.CaliperMat[0]};

    const float halfLength = bodySize.z * 0.5f, top = floor + bodySize.y;
    const float bumperHeight = floor + 0.25f, noseHeight = floor + bodySize.y * 0.6f;
    for (int i = 0; i < kPartsPerCategory; ++i) {
        const std::string n = std::to_string(i);
        custom.frontBumpers.push_back(part("FrontBumper" + n, root, {0.0f, bumperHeight, halfLength + 0.1f}));
        custom.rearBumpers.push_back(part("RearBumper" + n, root, {0.0f, bumperHeight, -halfLength - 0.1f}));
        custom.hoodStyles.push_back(part("HoodStyle" + n, root, {0.0f, noseHeight + 0.05f, halfLength * 0.6f}));
        custom.carLights.push_back(part("CarLight" + n, root, {0.0f, top + 0.05f, 0.2f}));
        custom.carGrillObject.push_back(part("Grill" + n, root, {0.0f, noseHeight - 0.15f, halfLength + 0.02f}));
    }
    custom.spoilerPosition = part("SpoilerPoint", root, {0.0f, top, -halfLength + 0.2f});

    custom.wheelPrice = kPrices.wheel;
    custom.spoilerPrice = kPrices.spoiler;
    custom.caliperPrice = kPrices.caliper;
    custom.windowPrice = kPrices.window;
    custom.bodyColorPrice = kPrices.bodyColor;
    custom.bodyTexturePrice = kPrices.bodyTexture;
    custom.hoodStylePrice = kPrices.hood;
    custom.frontBumperPrice = kPrices.frontBumper;
    custom.rearBumperPrice = kPrices.rearBumper;
    custom.WheelTexturePrice = kPrices.wheelTexture;
    custom.RimTexturePrice = kPrices.rimTexture;
    custom.carLightsPrice = kPrices.light;
    custom.carGrillPrice = kPrices.grill;
    custom.TyreSizeValue = 1.0f;
    addCarVisuals(root, custom, bodySize, floor);
}

}  // namespace content
