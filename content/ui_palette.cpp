#include "content/ui_palette.h"

#include "engine/core/runtime.h"
#include "engine/media/media_system.h"
#include "engine/media/texture.h"

#include <glm/glm.hpp>

namespace content {

namespace {

struct Swatch {
    const char* sprite;
    glm::vec4 colour;
};

// Orange buttons under white labels, dark see-through backs, soft yellow glows over what they
// mark, gold coins, grey locks, green for done and for answering.
constexpr glm::vec4 kButton{0.95f, 0.45f, 0.08f, 1.0f};
constexpr glm::vec4 kGreen{0.24f, 0.74f, 0.30f, 1.0f};
constexpr glm::vec4 kDarkBack{0.06f, 0.07f, 0.09f, 0.7f};
constexpr glm::vec4 kBadge{0.92f, 0.94f, 0.97f, 0.9f};

const Swatch kPalette[] = {
    {"button", kButton},
    {"continue", kGreen},
    {"slider", {0.18f, 0.20f, 0.24f, 1.0f}},
    {"coin", {1.0f, 0.80f, 0.16f, 1.0f}},
    {"coin_bar", kDarkBack},
    {"lock", {0.58f, 0.60f, 0.63f, 1.0f}},
    {"yes", kGreen},
    {"tick", kGreen},
    {"glow", {1.0f, 0.93f, 0.45f, 0.4f}},
    {"tab_mark", {1.0f, 0.80f, 0.20f, 1.0f}},
    {"loading_bar", kButton},
    {"bar_back", kDarkBack},
    {"bar_fill", kGreen},
    {"fill", kGreen},
    {"phone_answer", kGreen},
    {"edge_arrow", {1.0f, 0.85f, 0.20f, 0.9f}},
    // The off-screen indicator's marks, see-through so the world shows under them: the car in
    // gold, every other target in a red that neither the sky nor the ground has.
    {"car", {1.0f, 0.85f, 0.20f, 0.75f}},
    {"car_arrow", {1.0f, 0.85f, 0.20f, 0.8f}},
    {"objective", {0.95f, 0.16f, 0.22f, 0.75f}},
    {"objective_arrow", {0.95f, 0.16f, 0.22f, 0.8f}},
    {"joystick_base", {0.05f, 0.06f, 0.08f, 0.35f}},
    {"joystick", {1.0f, 1.0f, 1.0f, 0.7f}},
    {"steering_wheel", {0.10f, 0.11f, 0.13f, 0.55f}},
    // The mission pictures on the result screen: the ground each is played on.
    {"mission_1", {0.48f, 0.36f, 0.22f, 1.0f}},
    {"mission_2", {0.30f, 0.46f, 0.24f, 1.0f}},
    {"mission_3", {0.36f, 0.42f, 0.52f, 1.0f}},
    {"mission_4", {0.55f, 0.32f, 0.24f, 1.0f}},
    // The drive panel's badges for which wheels drive and which differential is locked.
    {"FrontWheelsDriveImage", kBadge},
    {"RearWheelsDriveImage", kBadge},
    {"AllWheelsDriveImage", kBadge},
    {"FrontDifferentialImage", kBadge},
    {"RearDifferentialImage", kBadge},
    {"CentreDifferentialImage", kBadge},
};

}  // namespace

void registerUiPalette(engine::Runtime& runtime) {
    engine::Library<engine::Sprite>& sprites = runtime.media().sprites();
    for (const Swatch& s : kPalette) {
        if (sprites.find(s.sprite)) continue;
        auto sprite = std::make_shared<engine::Sprite>(s.sprite);
        sprite->colour = s.colour;
        sprites.add(std::move(sprite));
    }
}

}  // namespace content
