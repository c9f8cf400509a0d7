// The gameplay scene's interface: the hub's panels, buttons, texts and images, named as the hub
// fields so the program can tap them by name.
#include "content/terrain_hud.h"

#include "content/phone_call.h"
#include "content/result_panel.h"
#include "content/ui_kit.h"
#include "game/core/mode_selection.h"
#include "game/hub/game_manager.h"

namespace content {

namespace {

using Slot = engine::Ref<engine::GameObject> GameManager::*;
using TextSlot = engine::Ref<engine::Text> GameManager::*;
using ImageSlot = engine::Ref<engine::Image> GameManager::*;
using ui::Box;

enum class Kind { Panel, Button, Empty, TouchArea };  // a touch area takes touches, draws nothing

// One row makes one object on the gameplay canvas and stores it in the hub. A new row needs no
// further code to appear, but what a button does when tapped is bound separately in kBindings.
struct ObjectRow {
    // A pointer to member, so the table stays constant data and is tied to a hub only while
    // buildTerrainHud runs.
    Slot field;
    const char* name;
    Kind kind;
    Box box;
    // State the object is left in after the build, whatever its kind.
    bool active;
    // Read for buttons only; the other kinds carry an empty string.
    const char* label;
};

// Anchors are fractions of the parent, x from the left and y from the bottom, and a box's offset
// leads from there to the element's centre. PasueButton at kTopRight with offset {-90, -80} and
// size 120 thus ends 30 pixels from the right edge and 20 from the top.
constexpr glm::vec2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.0f}, kRight{1.0f, 0.5f}, kLeft{0.0f, 0.5f};

// Panels and buttons directly on the gameplay canvas; most start hidden.
const ObjectRow kObjects[] = {
    {&GameManager::PasueButton, "PasueButton", Kind::Button, {kTopRight, {-90, -80}, {120, 120}}, true, "II"},
    {&GameManager::objectivePanel, "objectivePanel", Kind::Panel, {kTopLeft, {330, -110}, {600, 160}}, true, ""},
    {&GameManager::MissionTimerParent, "MissionTimerParent", Kind::Panel, {kTop, {0, -60}, {300, 90}}, false, ""},
    {&GameManager::CheckPoint, "CheckPoint", Kind::Panel, {kTop, {0, -160}, {300, 90}}, false, ""},
    {&GameManager::EnterButton, "EnterButton", Kind::Button, {kRight, {-150, 0}, {180, 180}}, false, "ENTER"},
    {&GameManager::ExitButton, "ExitButton", Kind::Button, {kRight, {-150, 0}, {180, 180}}, false, "EXIT"},
    {&GameManager::EnterInCarText, "EnterInCarText", Kind::Panel, {kRight, {-420, 0}, {300, 80}}, false, ""},
    {&GameManager::EnterInCarGlow, "EnterInCarGlow", Kind::Empty, {kRight, {-150, 0}, {200, 200}}, false, ""},
    {&GameManager::ExitCarText, "ExitCarText", Kind::Panel, {kRight, {-420, 0}, {300, 80}}, false, ""},
    {&GameManager::ExitCarGlow, "ExitCarGlow", Kind::Empty, {kRight, {-150, 0}, {200, 200}}, false, ""},
    {&GameManager::skipButtonStoneArea, "skipButtonStoneArea", Kind::Button, {kBottom, {0, 120}, {260, 110}}, false, "SKIP"},
    {&GameManager::FillImagePullParent, "FillImagePullParent", Kind::Panel, {kBottom, {0, 260}, {600, 60}}, false, ""},
    {&GameManager::SplitScreen, "SplitScreen", Kind::TouchArea, {kCentre, {0, 0}, {1920, 1080}}, false, ""},
    {&GameManager::MissionCompleted_Panel, "MissionCompleted_Panel", Kind::Panel, {kCentre, {0, 0}, {1000, 800}}, false, ""},
    {&GameManager::MissionFail_Panel, "MissionFail_Panel", Kind::Panel, {kCentre, {0, 0}, {1000, 800}}, false, ""},
    {&GameManager::MissionEndStartPanel, "MissionEndStartPanel", Kind::Panel, {kCentre, {0, 0}, {1920, 1080}}, false, ""},
    {&GameManager::FadeInPanel, "FadeInPanel", Kind::Panel, {kCentre, {0, 0}, {1920, 1080}}, false, ""},
    {&GameManager::DayParent, "DayParent", Kind::Panel, {kCentre, {0, 200}, {900, 160}}, false, ""},
    {&GameManager::HorseLockPanel, "HorseLockPanel", Kind::Panel, {kCentre, {0, 0}, {700, 400}}, false, ""},
    {&GameManager::CargoLostText, "CargoLostText", Kind::Panel, {kCentre, {0, 300}, {700, 100}}, false, ""},
    {&GameManager::StartButtonOpenWorldMissions, "StartButtonOpenWorldMissions", Kind::Button, {kRight, {-420, -250}, {300, 110}}, false, "START"},
    {&GameManager::OpenWorldObjectivePanel, "OpenWorldObjectivePanel", Kind::Panel, {kCentre, {0, 0}, {900, 500}}, false, ""},
    {&GameManager::LeaveMissionOpenWorld, "LeaveMissionOpenWorld", Kind::Button, {kTopRight, {-620, -80}, {200, 110}}, false, "LEAVE"},
    {&GameManager::OpenWorldWoodTextParent, "OpenWorldWoodTextParent", Kind::Panel, {kTopLeft, {230, -300}, {400, 100}}, false, ""},
};

// A text and the hub object it sits under. A text under a hidden parent stays hidden with it, so
// the hub can show both by switching the parent on.
struct TextRow {
    TextSlot field;
    const char* name;
    // Must already be filled when the texts are built, since the build dereferences it.
    Slot parent;  // null: on the canvas
    Box box;
    const char* value;
};

// The two wood texts share one panel 100 pixels high: centred at -30 and 20 with height 40, they
// cover -50 to -10 and 0 to 40 about its middle, so they do not overlap.
const TextRow kTexts[] = {
    {&GameManager::ObjText, "ObjText", &GameManager::ObjTextParent, ui::kFill, ""},
    {&GameManager::MissionTimerText, "MissionTimerText", &GameManager::MissionTimerParent, ui::kFill, "00:00:00"},
    {&GameManager::CheckPointText, "CheckPointText", &GameManager::CheckPoint, ui::kFill, ""},
    {&GameManager::DayText, "DayText", &GameManager::DayParent, ui::kFill, ""},
    {&GameManager::OpenWorldObjectiveText, "OpenWorldObjectiveText", &GameManager::OpenWorldObjectivePanel, {kCentre, {0, 60}, {800, 200}}, ""},
    {&GameManager::WoodStoredText, "WoodStoredText", &GameManager::OpenWorldWoodTextParent, {kCentre, {0, -30}, {380, 40}}, ""},
    {&GameManager::OpenWorldWoodText, "OpenWorldWoodText", &GameManager::OpenWorldWoodTextParent, {kCentre, {0, 20}, {380, 40}}, ""},
};

// A bar that stretches over its whole parent, so it needs no box; the parent's row in kObjects
// sets its size.
struct ImageRow {
    ImageSlot field;
    const char* name;
    // Unlike a text's parent this may not be null, as there is no fallback to the canvas.
    Slot parent;
    const char* sprite;
};

const ImageRow kImages[] = {
    {&GameManager::FillImagePull, "FillImagePull", &GameManager::FillImagePullParent, "fill"},
    {&GameManager::OpenWorldWoodFillImage, "OpenWorldWoodFillImage", &GameManager::OpenWorldWoodTextParent, "fill"},
};

using Operation = void (GameManager::*)();

// Canvas buttons and the hub operations they call.
struct ButtonBinding {
    // Must name a field that kObjects fills with a Button row: the build fetches the Button
    // component and uses it without a null check.
    Slot button;
    Operation onTap;
};

const ButtonBinding kBindings[] = {
    {&GameManager::EnterButton, &GameManager::EnterInCar},
    {&GameManager::ExitButton, &GameManager::ExitFromCar},
    {&GameManager::PasueButton, &GameManager::PausePanelMet},
    {&GameManager::StartButtonOpenWorldMissions, &GameManager::StartButtonOpenWorld},
    {&GameManager::LeaveMissionOpenWorld, &GameManager::LeaveMissionOpenWorldMethod},
    {&GameManager::skipButtonStoneArea, &GameManager::SkipButtonStoneArea},
};

// Buttons of the pause and fail panels. An open-world mission that failed restarts in place or
// is left for free driving; in story mode the scene reloads.
struct PanelButton {
    // The panel the button is built under; the button is seen only while that panel is shown.
    Slot panel;
    const char* name;
    Box box;
    const char* label;
    // Null: the button is left out in story mode.
    Operation onTap;
    Operation onTapOpenWorld;  // null: the same as onTap
};

// Boxes are relative to the panel's centre. The pause buttons are 120 high and 150 apart, which
// leaves 30 pixels between them; the lower fail buttons are 260 wide at -150 and 150, which leaves
// 40.
const PanelButton kPanelButtons[] = {
    {&GameManager::PausePanel, "ResumeButton", {kCentre, {0, 150}, {400, 120}}, "RESUME", &GameManager::ResumePanelMet, nullptr},
    {&GameManager::PausePanel, "PauseRestartButton", {kCentre, {0, 0}, {400, 120}}, "RESTART", &GameManager::Restart, nullptr},
    {&GameManager::PausePanel, "PauseMenuButton", {kCentre, {0, -150}, {400, 120}}, "MENU", &GameManager::MainScene, nullptr},
    {&GameManager::MissionFail_Panel, "FailRestartButton", {kCentre, {-150, -300}, {260, 120}}, "RESTART", &GameManager::Restart,
     &GameManager::OpenWorldRestartMission},
    {&GameManager::MissionFail_Panel, "FailMenuButton", {kCentre, {150, -300}, {260, 120}}, "MENU", &GameManager::MainScene, nullptr},
    // Open world only (no story operation).
    {&GameManager::MissionFail_Panel, "FailContinueButton", {kCentre, {0, -150}, {300, 120}}, "CONTINUE", nullptr,
     &GameManager::ContinueOpenWorldExploring},
};

// Over the on-foot (5), gameplay (10) and car (20, 21) canvases, under the loading overlay.
constexpr int kPauseCanvasOrder = 50;
// Just over the gameplay canvas and its full-screen fade, under the car's canvases as before.
constexpr int kPauseButtonOrder = 11;

// The pause panel is modal: a full-screen backdrop on a canvas of its own over every gameplay
// canvas, so while it is up a tap anywhere but on its own buttons stops at it. An open-world
// mission's leave button lies over it: leaving is one of the ways out of a pause.
void buildPausePanel(GameManager& hub) {
    auto& canvas = ui::canvas("PauseCanvas", nullptr, kPauseCanvasOrder);
    engine::GameObject& backdrop = ui::panel("PausePanel", canvas.transform(), ui::kFill, false);
    backdrop.getComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.35f};
    ui::panel("PauseWindow", backdrop.transform(), {kCentre, {0, 0}, {900, 700}});
    hub.PausePanel = backdrop;
    if (hub.LeaveMissionOpenWorld) hub.LeaveMissionOpenWorld->transform().setParent(&canvas.transform(), false);
}

}  // namespace

void buildTerrainHud(GameManager& hub) {
    // The loading overlay has a canvas of its own, drawn over everything.
    auto& loading = ui::canvas("LoadingCanvas", nullptr, 100);
    hub.LoadingImage = ui::panel("LoadingImage", loading.transform(), ui::kFill, false);

    auto& play = ui::canvas("GameplayCanvas", nullptr, 10);
    hub._my_Canvas = play.gameObject();
    for (const ObjectRow& row : kObjects) {
        engine::GameObject* made = nullptr;
        switch (row.kind) {
            case Kind::Panel: made = &ui::panel(row.name, play.transform(), row.box, row.active); break;
            case Kind::Button: made = &ui::button(row.name, play.transform(), row.box, row.label).gameObject(); break;
            case Kind::Empty: made = &ui::element(row.name, play.transform(), row.box).gameObject(); break;
            case Kind::TouchArea: made = &ui::touchArea(row.name, play.transform(), row.box).gameObject(); break;
        }
        made->setActive(row.active);
        hub.*row.field = *made;
    }
    buildPausePanel(hub);
    // The cut-scene bars are drawn over the play, not touched: the pause button stays pressable
    // under them while the drop-off begins.
    hub.MissionEndStartPanel->getComponent<engine::Image>()->raycastTarget = false;
    // The black fade keeps the play's own controls from a finger, but the pause button the
    // stages leave on during a fade is drawn, and pressed, over it.
    engine::RectTransform& overFade = ui::element("PasueButtonCanvas", play.transform(), ui::kFill);
    auto& sorting = overFade.gameObject().addComponent<engine::Canvas>();
    sorting.overrideSorting = true;
    sorting.sortingOrder = kPauseButtonOrder;
    hub.PasueButton->transform().setParent(&overFade.transform(), false);
    for (const ButtonBinding& row : kBindings) (hub.*row.button)->getComponent<engine::Button>()->onClick.add(hub, row.onTap);
    // A tap on the objective panel brings its text back after the text's timed hide, or hides it.
    hub.objectivePanel->addComponent<engine::Button>().onClick.add(hub, &GameManager::ObjectiveButton);
    // The objective text sits in its own parent inside the objective panel.
    hub.ObjTextParent = ui::element("ObjTextParent", hub.objectivePanel->transform(), ui::kFill).gameObject();
    for (const TextRow& row : kTexts) {
        engine::Transform& parent = row.parent ? (hub.*row.parent)->transform() : play.transform();
        hub.*row.field = ui::text(row.name, parent, row.box, row.value);
    }
    // The open-world objective stays up until the player has read it.
    ui::button("OpenWorldObjectiveOk", hub.OpenWorldObjectivePanel->transform(), {kBottom, {0, 70}, {260, 100}}, "OK")
        .onClick.add(*hub.OpenWorldObjectivePanel, &engine::GameObject::setActive, false);
    for (const ImageRow& row : kImages) {
        hub.*row.field = ui::image(row.name, (hub.*row.parent)->transform(), ui::kFill, row.sprite);
        (hub.*row.field)->setFillAmount(0.0f);  // the bars start empty
    }
    const bool openWorld = ModeSelection::Modes == ModeSelection::GameModes::OpenWorldMode;
    for (const PanelButton& row : kPanelButtons) {
        const Operation onTap = openWorld && row.onTapOpenWorld ? row.onTapOpenWorld : row.onTap;
        if (!onTap) continue;
        ui::button(row.name, (hub.*row.panel)->transform(), row.box, row.label).onClick.add(hub, onTap);
    }
    ui::text("EnterInCarCaption", hub.EnterInCarText->transform(), ui::kFill, "GET IN THE CAR");
    // Each completed mission adds one to "Xp"; the first two missions' horse is free from two.
    ui::text("HorseLockText", hub.HorseLockPanel->transform(), ui::kFill, "COMPLETE TWO MISSIONS TO RIDE THE HORSE", 28);
    buildResultPanel(hub, *hub.MissionCompleted_Panel);
    buildPhoneCall(hub);  // the call panel and its hint on a canvas of their own, the dialogue in SplitScreen
    play.gameObject().setActive(false);  // the hub shows it when the vehicle canvases are in
}

}  // namespace content
