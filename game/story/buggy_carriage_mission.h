#pragma once
// Story mission 3's stage script: the scene's horse is swapped for the buggy's own horse behind a
// black screen, the player drives the buggy to the town, and an end cut-scene leads to the result
// panel, which this script shows itself. Before its first frame it registers as
// GameManager::StoryMission3, so the sound setting reaches the buggy horse at any stage.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class RigidBody;
}  // namespace engine
namespace pkg::character {
class Footsteps;
}

class BuggyCarriageMission : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    Object MesheBuggyHorse;                // shown when the scene's horse is taken away
    Object CharPosAfterDemountForcefully;  // where the character stands to mount the buggy horse
    std::vector<Object> GameObjectsForTag;  // tagged "Animal" once the buggy is ready
    Object BuggyMissionFinsh;               // the town trigger, on once the buggy is ready
    engine::Ref<engine::AudioSource> BuggyHorseAnimSound;
    engine::Ref<pkg::character::Footsteps> HorseStepsMangerVol;
    engine::Ref<engine::Animator> HorseAnimator;
    Object Effets;
    Object BuggyProbes, BuggyProbesAfterMissionEnd;  // swapped for the end cut-scene
    Object MissionEndTimeLine;
    Object BuggyMissionEndPoint;  // the town target
    std::vector<engine::Ref<engine::RigidBody>> BuggyRigidBodies;  // 0 the buggy horse, 1 the buggy
    Object HorsetransformEnd, BuggyTransformEnd;  // the end cut-scene's poses
    Object HorseTrigerrs;
    Object ArrowsFirstHalf, ArrowsSecondHalf;

    // Stage operations, bound to the template's triggers.
    void ActiveBuggyAndCharcterMount();
    void FinishBuggyMission();
    void MissionEndFun();

    // The effects volume, as set, for the buggy horse's sound and steps.
    void ChangeHorseAudioSourceValues(float Value);

    // Follow-ups, called by name after a delay.
    void DemountChar();
    void HandleBuggySit();
    void ActiveBuggyTimeLine();
    void ActiveMissionEndPanel();

    void start() override;

private:
    engine::Sequence FadeInPanel();
    engine::RigidBody* teamBody(std::size_t index, const char* what) const;
};
