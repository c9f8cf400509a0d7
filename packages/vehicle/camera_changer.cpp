#include "packages/vehicle/camera_changer.h"

#include "engine/core/log.h"

#include <algorithm>
#include <string>

namespace pkg::vehicle {

void CameraChanger::setCurrentCameraIndex(int index) {
    const int count = static_cast<int>(cameras.size());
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

void CameraChanger::next() {
    if (cameras.empty()) return;
    index_ = (index_ + 1) % static_cast<int>(cameras.size());
    show();
}

void CameraChanger::previous() {
    if (cameras.empty()) return;
    const int count = static_cast<int>(cameras.size());
    index_ = (index_ + count - 1) % count;
    show();
}

void CameraChanger::show() {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (engine::GameObject* c = cameras[i].get()) c->setActive(static_cast<int>(i) == index_);
    }
}

}  // namespace pkg::vehicle
