/*
 * Adds up three stored distances and reads the stored experience, then fills whichever texts and
 * bars are bound, without writing anything back.
 */
#include "game/menu/user_profile_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/pref_manager.h"
#include "game/core/text_format.h"

#include <cmath>
#include <string>

void UserProfileScript::onEnable() {
    float km = Prefs::getFloat("HorseCoveredDistance", 0.0f) + Prefs::getFloat("JeepCoveredDistance", 0.0f);
    km += Prefs::getFloat("CharCoveredDistance", 0.0f);
    // One test covers all three distances, since infinity or not-a-number carries through the sum.
    if (!std::isfinite(km)) {
        // A damaged odometer must not leave the bar where an earlier showing put it.
        Debug::LogWarning("profile: the stored distances do not add up to a number; 0 is shown");
        km = 0.0f;
    }
    const int xp = Prefs::getInt(PrefManager::Xp, 0);
    if (DistanceValue) DistanceValue->text = f1(km);
    if (XpValue) XpValue->text = std::to_string(xp);
    // 250 km gives 0.25 here, and 10 points give 0.4 below.
    if (DistanceFillImage) DistanceFillImage->setFillAmount(km * kDistanceFillPerKm);
    if (XpFillImage) XpFillImage->setFillAmount(static_cast<float>(xp) * kXpFillPerPoint);
}
