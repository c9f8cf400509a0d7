/*
 * Stores the fill share; even a NaN call marks the image filled.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float amount) {
    filled_ = true;
    if (amount != amount) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
