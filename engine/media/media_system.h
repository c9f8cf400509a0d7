#pragma once
// Sound, materials, quality levels and resources. (Filled in by the media module.)

namespace engine {

class Log;

class MediaSystem {
public:
    explicit MediaSystem(Log& log) : log_(log) {}
    void update(float unscaledDt) {}

private:
    Log& log_;
};

}  // namespace engine
