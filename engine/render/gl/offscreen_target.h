#pragma once
// An OpenGL ES 3.0 context with no display (EGL's surfaceless platform) drawing into a frame
// buffer of its own: what a picture of the screen is drawn into when nothing shows it.
//
// Made on first need only: the game, its tests and benchmarks never open one unless a picture
// is asked for.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::gl {

class OffscreenTarget {
public:
    // A current context with a `width` x `height` colour and depth buffer bound; null with the
    // reason in `why` when no context can be made (no EGL, no GLES 3 driver).
    static std::unique_ptr<OffscreenTarget> create(int width, int height, std::string& why);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Makes the context current and the frame buffer `width` x `height` (kept when unchanged);
    // the reason when the driver cannot complete a frame buffer of that size, or an empty string.
    std::string bind(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // What was drawn, as RGBA rows from the top of the picture down.
    std::vector<std::uint8_t> readPixels() const;

private:
    struct Egl;
    OffscreenTarget() = default;
    std::string makeBuffers(int width, int height);

    std::unique_ptr<Egl> egl_;
    unsigned frameBuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

// Whatever EGL context (and surfaces) the thread had current when made is current again when
// this ends: a picture drawn off screen in the middle of a window's frames leaves the window's
// context, and what SDL believes of it, as it was.
class KeepCurrentContext {
public:
    KeepCurrentContext();
    ~KeepCurrentContext();
    KeepCurrentContext(const KeepCurrentContext&) = delete;
    KeepCurrentContext& operator=(const KeepCurrentContext&) = delete;

private:
    void* display_;
    void* context_;
    void* draw_;
    void* read_;
};

// Tells the leak check at exit that a GL driver was loaded (a window's context counts too): the
// driver's own allocations are not the program's.
void noteDriverLoaded();

// Writes RGBA rows (top down) as a PNG file; the reason it could not, or an empty string.
std::string writePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine::gl
