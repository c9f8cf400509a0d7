#pragma once
// The character's side of riding, on the character's object. A horse's mount trigger offers the
// horse when the character walks into it; mount() then seats the character on that horse's
// saddle, and dismount() puts it back on its feet beside the horse. The mount, dismount, jump
// and sprint buttons are bound to the operations below in content.
//
// Seated, the character's controller is off and its body follows the saddle (kinematic, no
// gravity, no contacts); dismounting restores the body's own settings and the controller.
// The mount button (its image, its label and its interactable switch) is on while a horse is in
// reach and the character is on foot; the dismount button while it rides. A rider that is held
// (see setHeld) or switched off offers neither and its mount and dismount do nothing.

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

#include <string>

namespace pkg::horse {

class Animal;

class HorseRider : public engine::Behaviour {
public:
    // Editor data.
    engine::Ref<engine::Button> mountButton;
    engine::Ref<engine::Button> dismountButton;
    engine::Ref<engine::Animator> animator;  ///< empty: the first Animator at or below this object
    std::string ridingBool = "IsRiding";     ///< animator bool, set while seated

    engine::Event<Animal&> mounted;     ///< after the character sits on the horse
    engine::Event<Animal&> dismounted;  ///< after it stands beside it

    bool isMounted() const { return seated_; }
    Animal* horse() const { return horse_.get(); }
    // The horse a mount trigger offers, if it is still there to ride.
    Animal* horseInReach() const;
    bool canMount() const { return free() && !isMounted() && horseInReach() != nullptr; }

    // The game holds the rider while it has the character busy (a phone call, a cut-scene):
    // no seat change until it lets go, when the buttons show what applies again.
    void setHeld(bool held);
    bool isHeld() const { return held_; }

    // Button hooks. Each does nothing when it does not apply (mount with no horse in reach or
    // while seated, dismount on foot, jump and sprint on foot).
    void mount();
    void dismount();
    void jump();
    void sprint();

    // Called by mount triggers as the character enters and leaves them.
    void offer(Animal& horse);
    void withdraw(Animal& horse);

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    struct BodySettings {
        bool isKinematic = false;
        bool useGravity = true;
        bool detectCollisions = true;
        int constraints = 0;
    };

    bool free() const { return !held_ && isActiveAndEnabled(); }
    void refreshButtons();
    void showButton(engine::Button* button, bool on);
    void placeBeside(Animal& horse);

    engine::Ref<Animal> inReach_;
    engine::Ref<Animal> horse_;
    BodySettings saved_;
    bool seated_ = false;  // also when the horse went away under the rider
    bool controllerWasEnabled_ = true;
    bool held_ = false;
    int shown_ = -1;  // the buttons' state last shown: bit 0 mount, bit 1 dismount
};

}  // namespace pkg::horse
