#pragma once
// A sound without samples: a name and a length, enough for sources to know when they end.

#include "engine/media/resource.h"

namespace engine {

class AudioClip : public Resource {
public:
    AudioClip(std::string name, float lengthSeconds);

    float length() const { return length_; }  ///< seconds; never negative

    // Makes a clip and registers it by name with the current runtime's media.
    static std::shared_ptr<AudioClip> create(std::string name, float lengthSeconds);
    // The registered clip of that name; null and one warning per missing name.
    static std::shared_ptr<AudioClip> get(std::string_view name);

private:
    float length_;
};

}  // namespace engine
