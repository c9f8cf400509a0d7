#pragma once
// A leftover menu component that no scene places and no code calls: it survives scene loads,
// creates car 0 where it is told, and can load a scene outside the game's two.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <memory>

struct PrefabsContanier;

class MainMenu : public engine::Behaviour {
public:
    static inline engine::Ref<MainMenu> _instance;
    std::shared_ptr<const PrefabsContanier> _myContainer;
    engine::Ref<engine::GameObject> carPosition;

private:
    int currentPlayerCar = 0;  // nothing writes it

public:
    engine::Ref<engine::GameObject> PlayerCar;

    static constexpr const char* kNextScene = "Scene2";

    void awake() override;
    void start() override;
    void CarInstantiate(int index) {}
    void NextScene();
};
