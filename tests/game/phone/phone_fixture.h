/*
 * Wires up a call so that tests can ring, drag the icon and check the answer without loading a
 * scene. SetUp creates the hub early because the builders for the character, friend, panel and
 * split screen store their objects in its fields, where the tests read the outcome. Panel and
 * split screen start hidden: ring() shows the first, and a drag then answers and opens the second,
 * which starts the typing. Dialogue lines, mission index and removed references therefore have to
 * be set before answer().
 */
#pragma once
// A hand-wired phone call: a hub that builds nothing, a character with its talking layer, the
// friend with a phone, a sound service with two voices, the call panel with its icon on a canvas
// of its own, and the split screen with the dialogue. A finger drags the icon; the runtime's own
// step drives the typing.

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/sound_manager.h"
#include "game/hub/game_manager.h"
#include "game/phone/call_icon_drag.h"
#include "game/phone/text_animation.h"
#include "game/story/h_mission_manger.h"
#include "packages/character/head_tracking.h"
#include "packages/character/melee_input.h"
#include "packages/character/third_person_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace phonetest {

using engine::GameObject;

class PhoneCallTest : public ::testing::Test {
protected:
    // Differs from the full volume of 1 used during a call, so a check can tell the player's kept
    // value from the call's.
    static constexpr float kPlayerVolume = 0.4f;  // the effects volume the player chose

    engine::Runtime runtime;
    // Built from runtime, so it must stay declared after it: members are initialised in order of
    // declaration.
    engine::UiDriver finger{runtime};
    GameManager* hub = nullptr;
    SoundManager* sound = nullptr;
    pkg::character::ThirdPersonController* character = nullptr;
    engine::Animator* friendAnim = nullptr;
    engine::Canvas* canvas = nullptr;
    Call_Icon_Drag* drag = nullptr;
    engine::RectTransform* icon = nullptr;
    engine::RectTransform* panelRect = nullptr;
    Text_Animation* dialogue = nullptr;

    void SetUp() override {
        // Reset here and again in TearDown, so a test neither inherits hand-over values from an
        // earlier one nor leaves its own behind.
        resetHandOverValues();
        ModeSelection::Modes = static_cast<ModeSelection::GameModes>(-1);  // the hub builds nothing
        hub = &GameObject::create("GameManager").addComponent<GameManager>();
        buildSound();
        buildCharacter();
        buildFriend();
        buildCallPanel();
        buildSplitScreen();
    }
    void TearDown() override { resetHandOverValues(); }

    // Shows the call, as the hub's tutorial step does.
    void ring() { hub->CallPanel->setActive(true); }
    // A finger drags the icon by `delta` screen pixels and lifts.
    void dragIcon(glm::vec2 delta = {40.0f, 0.0f}) { finger.drag(*icon, delta); }
    // Rings first, because dragging the icon of a hidden panel answers nothing.
    void answer() {
        ring();
        dragIcon();
    }
    // Dereferences sound without a check, so a test that destroys the sound object must not call
    // this afterwards.
    engine::AudioSource& sfx() const { return *sound->sfxAudioSource; }
    // A hidden parent counts as hidden, and so does an empty reference; a false result alone does
    // not prove that the object exists.
    bool shown(const engine::Ref<GameObject>& object) const { return object && object->activeInHierarchy(); }

private:
    void buildSound() {
        GameObject& go = GameObject::create("SoundManager");
        auto& source = go.addComponent<engine::AudioSource>();
        // Silent from the start, so isPlaying() in a test means that a voice was started.
        source.playOnAwake = false;
        source.setVolume(kPlayerVolume);
        sound = &go.addComponent<SoundManager>();
        sound->sfxAudioSource = source;
        for (const char* name : {"VoiceA", "VoiceB"}) {
            // The list name and the clip name differ on purpose: dialogue asks for "VoiceA", while
            // tests fetch the clip itself as "clip_VoiceA".
            sound->SoundsList.push_back({name, engine::AudioClip::create(std::string("clip_") + name, 2.0f), 1.0f, false});
        }
    }
    void buildCharacter() {
        GameObject& go = GameObject::create("Character");
        go.addComponent<engine::RigidBody>().constraints = 112;
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->parameters = {{"Talking"}};
        // The talking layer starts at weight 0, so a weight of 1 after the answer shows that it
        // was raised.
        controller->layers = {{"Base Layer", 1.0f, false}, {"EnterExitVehicle", 0.0f, false}, {"CharacterTalking", 0.0f, false}};
        hub->CharacterAnim = go.addComponent<engine::Animator>(controller);
        go.addComponent<pkg::character::MeleeInput>();
        go.addComponent<pkg::character::HeadTracking>();
        character = &go.addComponent<pkg::character::ThirdPersonController>();
        hub->Character = *character;
        hub->CharAnim = true;
        hub->ThirdPersonCamera = GameObject::create("ThirdPersonCamera");
        hub->MobileChar = GameObject::create("PlayerPhone");
        hub->MobileChar->setActive(false);
    }
    void buildFriend() {
        GameObject& root = GameObject::create("StoryMission(Clone)");
        auto& mission = root.addComponent<HMissionManger>();
        mission.AiMobilePhone = GameObject::create("FriendPhone", &root.transform());
        mission.AiMobilePhone->setActive(false);
        auto controller = std::make_shared<engine::AnimatorController>();
        // Mission index 1 sets TalkingSitting and the others Talking, so the friend's controller
        // needs both bools.
        controller->parameters = {{"Talking"}, {"TalkingSitting"}};
        friendAnim = &GameObject::create("Friend", &root.transform()).addComponent<engine::Animator>(controller);
        hub->MissionsVarRef = mission;
        hub->HenryAnim = *friendAnim;
    }
    // An 800 x 300 panel at the screen's centre; the 100 x 100 icon starts at its centre.
    void buildCallPanel() {
        engine::RectTransform& root = engine::RectTransform::create("PhoneCallCanvas", nullptr);
        canvas = &root.gameObject().addComponent<engine::Canvas>();
        panelRect = &engine::RectTransform::create("CallPanel", &root.transform());
        panelRect->setSizeDelta({800.0f, 300.0f});
        panelRect->gameObject().addComponent<engine::Image>();
        icon = &engine::RectTransform::create("CallIcon", &panelRect->transform());
        icon->setSizeDelta({100.0f, 100.0f});
        icon->gameObject().addComponent<engine::Image>();
        // Sits on the canvas root rather than on the panel, so it keeps running after the answer
        // hides the panel and can go on updating the character's talking bool.
        drag = &root.gameObject().addComponent<Call_Icon_Drag>();
        drag->rectTransform = *icon;
        drag->canvas = *canvas;
        // On the icon itself, so fading it during a drag leaves the panel as it is.
        drag->canvasGroup = icon->gameObject().addComponent<engine::CanvasGroup>();
        // The bounds for the icon's centre are half the panel less half the icon: 400 - 50 = 350
        // sideways and 150 - 50 = 100 up and down.
        drag->ParentReact = *panelRect;
        hub->CallPanel = panelRect->gameObject();
        hub->CallPanel->setActive(false);
        hub->TutCallImage = GameObject::create("TutCallImage", &root.transform());
    }
    void buildSplitScreen() {
        GameObject& split = GameObject::create("SplitScreen");
        // Switched off before the dialogue component is added, so typing waits for the answer and
        // a test can fill MyDialouges first.
        split.setActive(false);
        dialogue = &split.addComponent<Text_Animation>();
        dialogue->DialougeTextChar1 = GameObject::create("DialougeTextChar1", &split.transform()).addComponent<engine::Text>();
        dialogue->DialougeTextChar2 = GameObject::create("DialougeTextChar2", &split.transform()).addComponent<engine::Text>();
        hub->SplitScreen = split;
    }
};

}  // namespace phonetest
