/*
 * Gives a fresh runtime the game's content and provides one shared container of template ids. The
 * two scenes are handed over as builder functions, after the clips, palette, path material and
 * templates have been registered. The menu's sound list looks its clips up by name, so they have
 * to exist before that scene is built.
 */
#include "content/game_content.h"

#include "content/cars.h"
#include "content/content_ids.h"
#include "content/guidance.h"
#include "content/menu_scene.h"
#include "content/open_world_missions.h"
#include "content/templates.h"
#include "content/terrain_scene.h"
#include "content/ui_palette.h"
#include "engine/core/runtime.h"
#include "engine/media/material.h"
#include "engine/media/resources.h"
#include "engine/nav/nav_mesh.h"
#include "game/core/prefabs_contanier.h"

namespace content {

namespace {

std::shared_ptr<const PrefabsContanier> makeContainer() {
    auto c = std::make_shared<PrefabsContanier>();
    c->Vehicles = carTemplates();
    c->Character = {ids::kCharacter};
    c->Car_UICanvas = {ids::kCarHeadsUpCanvas};
    c->Car_InputCanvas = {ids::kCarInputCanvas};
    c->Horse = {ids::kHorse};
    for (const char* id : ids::kStoryMissions) c->MissionStoryMode.push_back({id});
    c->OpenWorldObject = {ids::kOpenWorldObjects};
    for (const char* id : ids::kCheckPointMissions) c->OpenWorldCheckPointsMission.push_back({id});
    for (const char* id : ids::kWoodMissions) c->openWorldWoodCollectingMission.push_back({id});
    for (const char* id : ids::kTrolleyMissions) c->OpenWorldTrollyAttachMission.push_back({id});
    return c;
}

}  // namespace

std::shared_ptr<const PrefabsContanier> container() {
    // Built on the first call and returned by every later one, so the garage and the gameplay
    // scene receive the same object.
    static const std::shared_ptr<const PrefabsContanier> shared = makeContainer();
    return shared;
}

void registerContent(engine::Runtime& runtime) {
    // Guidance paths over a 512 m world need no finer cells than a metre.
    runtime.navMeshSettings().cellSize = 1.0f;
    runtime.navMeshSettings().cellHeight = 0.25f;
    registerSounds();
    registerUiPalette(runtime);
    ::Resources::add("material/path_mat", engine::Material::create("path_mat"));
    registerTemplates(runtime.assets());
    registerOpenWorldMissions(runtime.assets());
    runtime.scenes().add("Menu", buildMenuScene);
    // The order inside matters: addSceneGuidance searches the world for GameManager objects to
    // hang its marker on, so it has nothing to work with until buildTerrainScene has run.
    runtime.scenes().add(kGameplayScene, [] {
        buildTerrainScene(container());
        addSceneGuidance();
    });
}

}  // namespace content
