#pragma once
// Feeds a free-look camera's two axes from the named input axes each frame, and holds them at 0
// while the pointer is over any UI element, so a drag that starts on a button does not turn it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <string>

namespace pkg::vcam {
class FreeLookCamera;
}

class FreeLookUIHandling : public engine::Behaviour {
public:
    engine::Ref<pkg::vcam::FreeLookCamera> freeLookCamera;  // editor

    // The UI event system's "pointer over UI" test, any pointer.
    bool IsPointerOverUIElement() const;

    void update() override;

private:
    std::string mouseXInputName = "Mouse X";
    std::string mouseYInputName = "Mouse Y";
};
