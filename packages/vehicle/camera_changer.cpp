/*
 * Keeps one index into the camera list and switches the objects to match it. Setting the index and
 * stepping both end in show(), which goes over the whole list, so a camera switched on elsewhere
 * is turned off again.
 */
#include "packages/vehicle/camera_changer.h"

#include "engine/core/log.h"

#include <algorithm>
#include <string>

namespace pkg::vehicle {

void CameraChanger::setCurrentCameraIndex(int index) {
    const int count = static_cast<int>(cameras.size());
    // An empty list has no valid range to clamp into, so this returns before the clamp.
    if (count == 0) {
        index_ = 0;
        return;
    }
    if (index < 0 || index >= count) {
        Debug::LogWarning("CameraChanger on " + gameObject().name + ": no camera " + std::to_string(index) + " of " +
                          std::to_string(count) + "; showing the nearest.");
        index = std::clamp(index, 0, count - 1);
    }
    index_ = index;
    show();
}

void CameraChanger::next() { step(1); }
void CameraChanger::previous() { step(-1); }

// Steps over destroyed cameras; with none left the index stays.
void CameraChanger::step(int direction) {
    const int count = static_cast<int>(cameras.size());
    for (int tried = 1; tried <= count; ++tried) {
        // Adding count before the second remainder keeps the result from going negative: stepping
        // back from 0 of 3 gives -1, then 2. The last try lands on the current index again.
        const int candidate = ((index_ + direction * tried) % count + count) % count;
        if (cameras[candidate]) {
            index_ = candidate;
            break;
        }
    }
    show();
}

void CameraChanger::show() {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (engine::GameObject* c = cameras[i].get()) c->setActive(static_cast<int>(i) == index_);
    }
}

}  // namespace pkg::vehicle
