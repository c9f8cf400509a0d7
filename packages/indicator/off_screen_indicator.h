#pragma once
// Marks targets on the screen: an icon over each target in view, an arrow at the screen edge
// for each one out of view or behind the camera (placement rules in edge_placement.h).
//
// Targets are TargetMarkers. A marker registers itself when switched on and leaves when
// switched off; code may also clear the list and add entries (duplicates are kept, once per
// add). Each lateUpdate, while the indicator is active, it works out one state per distinct
// target whose marker is switched on, in list order. onTargetChanged() refreshes the list:
// destroyed and switched-off targets drop out, markers switched on meanwhile (or before a
// clear) come back; then targetsChanged is raised.
//
// Drawing: with a container (by default the RectTransform on the indicator's own object, under
// a canvas) it keeps one Image per state below it, showing the marker's icon or arrow sprite
// in the marker's colour, the arrow turned to its angle; an entry is hidden when its marker
// shows neither the on-screen box nor the off-screen arrow for where it is.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "packages/indicator/target_marker.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Camera;
class Image;
class RectTransform;
}  // namespace engine

namespace pkg::indicator {

struct IndicatorState {
    engine::Ref<TargetMarker> target;
    bool onScreen = false;
    glm::vec2 screenPosition{0.0f};  ///< screen pixels, origin bottom-left
    float angleDegrees = 0.0f;       ///< arrow direction, counter-clockwise from right; 0 on screen
    float distance = 0.0f;           ///< metres from the camera
};

class OffScreenIndicator : public engine::Behaviour {
public:
    // Editor data.
    engine::Ref<engine::Camera> camera;                ///< empty: the main camera
    glm::vec2 edgeMargin{40.0f, 50.0f};                ///< pixels the arrows keep from the screen edges
    engine::Ref<engine::RectTransform> container;      ///< where the images go; empty: own rectangle
    glm::vec2 markerSize{64.0f, 64.0f};                ///< of each image, in container units

    void setCamera(engine::Camera* c);
    // The camera in use: the set one, else the main camera; null when there is none.
    engine::Camera* activeCamera() const;

    const std::vector<engine::Ref<TargetMarker>>& targets() const { return targets_; }
    void clearTargets() { targets_.clear(); }
    void addTarget(TargetMarker& marker) { targets_.emplace_back(&marker); }
    // Removes every entry of `marker`.
    void removeTarget(const TargetMarker& marker);
    // Adds `marker` unless it is listed already (what a marker does when switched on).
    void registerMarker(TargetMarker& marker);

    // The targets-changed notification.
    void onTargetChanged();
    engine::Event<> targetsChanged;

    // The last frame's result.
    const std::vector<IndicatorState>& states() const { return states_; }
    // Works the states out now (lateUpdate does this every frame) and updates the images.
    void refresh();

    void awake() override;
    void lateUpdate() override;

private:
    void gatherMarkers();
    void drawStates();
    engine::RectTransform* drawingContainer() const;

    std::vector<engine::Ref<TargetMarker>> targets_;
    std::vector<IndicatorState> states_;
    std::vector<engine::Ref<engine::Image>> images_;
    bool warnedNoCamera_ = false;
    bool hadCamera_ = false;  // it has had a camera to mark with
};

}  // namespace pkg::indicator
