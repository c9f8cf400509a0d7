#pragma once
// The horse's mount area: a trigger collider on this object or below the horse. A character
// (a HorseRider at or above the entering collider) walking in is offered the horse; walking out
// withdraws it. The game adds its own steps to `entered`: they run for every collider that is
// not itself a trigger, after the trigger's own handling.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace pkg::horse {

class Animal;

class MountTrigger : public engine::Behaviour {
public:
    // Editor data.
    engine::Ref<Animal> animal;  ///< empty: the Animal at or above this object

    engine::Event<engine::Collider&> entered;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    Animal* horse();
};

}  // namespace pkg::horse
