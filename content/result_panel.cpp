// The result screen: what the mission took and paid, counted up, then the doubled-reward offer.
#include "content/result_panel.h"

#include "content/ui_kit.h"
#include "game/core/mode_selection.h"
#include "game/hub/game_manager.h"
#include "game/story/mission_complete_panel.h"

#include <string>

namespace content {

namespace {

using FigureSlot = engine::Ref<engine::Text> MissionCompletePanel::*;

constexpr glm::vec2 kTop{0.5f, 1.0f}, kCentre{0.5f, 0.5f};

// One row per figure: a caption on the left, the counted value on the right.
struct Figure {
    // A pointer to member, so the build loop can store each new text straight into its own field
    // of the panel through `result.*row.field`.
    FigureSlot field;
    // Names the value's text object; the caption's object takes the same name with "Caption"
    // added, so names must differ between rows.
    const char* name;
    const char* caption;
};

// Array order is the order on screen, top to bottom.
const Figure kFigures[] = {
    {&MissionCompletePanel::timeText, "timeText", "TIME"},
    {&MissionCompletePanel::MissionDistanceText, "MissionDistanceText", "DISTANCE"},
    {&MissionCompletePanel::timeRewardText, "timeRewardText", "TIME BONUS"},
    {&MissionCompletePanel::rewardText, "rewardText", "REWARD"},
    {&MissionCompletePanel::TotalRewardText, "TotalRewardText", "TOTAL"},
};

// Picture i shows the sprite "mission_" + (i + 1) and lands at index i of MissionRenders, so index
// 0 holds "mission_1".
constexpr int kStoryMissions = 4;

}  // namespace

void buildResultPanel(GameManager& hub, engine::GameObject& panel) {
    engine::Transform& t = panel.transform();
    auto& result = panel.addComponent<MissionCompletePanel>();
    ui::text("ResultTitle", t, {kTop, {0, -50}, {800, 80}}, "MISSION COMPLETE", ui::kTitleSize);
    for (int i = 0; i < kStoryMissions; ++i) {
        // All the pictures share one spot and start switched off, so they would cover each other
        // if more than one were on.
        auto& render = ui::image("MissionRender" + std::to_string(i + 1), t, {kTop, {0, -150}, {360, 100}},
                                 "mission_" + std::to_string(i + 1));
        render.gameObject().setActive(false);
        result.MissionRenders.push_back(render.gameObject());
    }
    // Rows step down 70 from 140: 140, 70, 0, -70, -140. A sixth row would fall at -210, on top of
    // the XP text and the doubling button.
    float y = 140.0f;
    for (const Figure& row : kFigures) {
        ui::text(std::string(row.name) + "Caption", t, {kCentre, {-200, y}, {360, 60}}, row.caption);
        result.*row.field = ui::text(row.name, t, {kCentre, {200, y}, {360, 60}}, "");
        y -= 70.0f;
    }
    // This text and the doubling button start off; the panel component keeps their objects so that
    // they can be switched on later.
    auto& xp = ui::text("XpText", t, {kCentre, {-250, -210}, {300, 60}}, "+1 XP");
    xp.gameObject().setActive(false);
    result.XpText = xp.gameObject();

    auto& twice = ui::button("reward_2x", t, {kCentre, {200, -210}, {360, 90}}, "2X REWARD");
    twice.onClick.add(result, &MissionCompletePanel::GiveReward2x);
    twice.gameObject().setActive(false);
    result.reward_2x = twice.gameObject();

    // In the open world it takes the player back to the drive, under the continue picture.
    const bool openWorld = ModeSelection::Modes == ModeSelection::GameModes::OpenWorldMode;
    // The mode is read once, while building, so it has to be set before this call. It changes only
    // the label: the click goes to GameManager::Next in both modes.
    auto& next = ui::button("NextButton", t, {kCentre, {-300, -320}, {260, 110}}, openWorld ? "CONTINUE" : "NEXT");
    next.onClick.add(hub, &GameManager::Next);
    result.NextButtonImage = next.gameObject().getComponent<engine::Image>();
    result.ContinueButtonSprite = "continue";
    auto& restart = ui::button("RestartButton", t, {kCentre, {0, -320}, {260, 110}}, "RESTART");
    restart.onClick.add(hub, &GameManager::Restart);
    result.RestartButton = restart.gameObject();
    ui::button("CompleteMenuButton", t, {kCentre, {300, -320}, {260, 110}}, "MENU").onClick.add(hub, &GameManager::MainScene);
}

}  // namespace content
