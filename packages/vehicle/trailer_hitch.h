#pragma once
// The car's tow hitch: a ball joint between its point and a trailer's coupling point. Attaching
// is manual: attachTrailer() takes the trailer set in `trailer`, else the nearest switched-on
// trailer whose coupling point is within attachDistance. The joint is solved as an impulse each
// physics step (velocity match at the joint plus a share of the gap closed), so a trailer
// attached a little apart is drawn in smoothly. A trailer that is destroyed is dropped.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace engine {
class RigidBody;
}

namespace pkg::vehicle {

class Trailer;

class TrailerHitch : public engine::Behaviour {
public:
    glm::vec3 point{0.0f};         ///< the hitch ball, in this object's local space
    engine::Ref<Trailer> trailer;  ///< what a manual attach takes; unset: the nearest in reach
    float attachDistance = 3.0f;   ///< m, reach of the nearest-trailer search
    float gapClosing = 0.2f;       ///< share of the joint's gap closed per step
    float maxClosingSpeed = 2.0f;  ///< m/s the gap closes at most

    engine::Event<> onAttach;
    engine::Event<> onDetach;

    bool attachTrailer();            ///< manual attach; false when there is nothing to attach
    bool attachTrailer(Trailer& t);  ///< attaches that one (replacing any other)
    void detachTrailer();
    Trailer* attachedTrailer() const { return attached_.get(); }
    bool isAttached() const { return static_cast<bool>(attached_); }
    glm::vec3 worldPoint() const;

    void fixedUpdate() override;
    void onDestroy() override;

private:
    engine::RigidBody* carBody() const;
    void drop();

    engine::Ref<Trailer> attached_;
    bool hadTrailer_ = false;  // a trailer was attached; it may have been destroyed since
};

}  // namespace pkg::vehicle
