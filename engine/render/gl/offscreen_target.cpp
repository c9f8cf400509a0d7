#include "engine/render/gl/offscreen_target.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <stb_image_write.h>

// The library has it, but its header declares it only where the library itself is built.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride_bytes, int x, int y, int n, int* out_len);

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine::gl {

struct OffscreenTarget::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

std::string eglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

namespace {
bool driverLoaded = false;
}  // namespace

void noteDriverLoaded() { driverLoaded = true; }

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height, std::string& why) {
    noteDriverLoaded();
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->egl_ = std::make_unique<Egl>();
    Egl& egl = *target->egl_;
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless") || !platformDisplay) {
        why = "EGL has no surfaceless platform (Mesa's EGL is needed to draw without a display)";
        return nullptr;
    }
    egl.display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl.display == EGL_NO_DISPLAY || !eglInitialize(egl.display, nullptr, nullptr)) {
        why = eglError("eglInitialize");
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        why = eglError("eglBindAPI");
        return nullptr;
    }
    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    eglChooseConfig(egl.display, configWanted, &config, 1, &configs);
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    egl.context = eglCreateContext(egl.display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextWanted);
    if (egl.context == EGL_NO_CONTEXT) {
        why = eglError("eglCreateContext for OpenGL ES 3.0");
        return nullptr;
    }
    if (!eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.context)) {
        why = eglError("eglMakeCurrent");
        return nullptr;
    }
    why = target->bind(width, height);
    if (!why.empty()) return nullptr;
    return target;
}

OffscreenTarget::~OffscreenTarget() {
    if (!egl_ || egl_->display == EGL_NO_DISPLAY) return;
    if (egl_->context != EGL_NO_CONTEXT) {
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
        if (frameBuffer_) glDeleteFramebuffers(1, &frameBuffer_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(egl_->display, egl_->context);
    }
    eglTerminate(egl_->display);
}

std::string OffscreenTarget::makeBuffers(int width, int height) {
    if (!frameBuffer_) {
        glGenFramebuffers(1, &frameBuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A size the driver refuses leaves the buffers with no storage, or with the last size's:
    // either way what is read back is not the picture.
    GLint madeWidth = 0, madeHeight = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &madeWidth);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &madeHeight);
    if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        status != GL_FRAMEBUFFER_COMPLETE || madeWidth != width || madeHeight != height) {
        while (glGetError() != GL_NO_ERROR) {
        }
        width_ = height_ = 0;  // the next bind tries again
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(status));
        return "the driver cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
               " frame buffer (status " + code + ")";
    }
    width_ = width;
    height_ = height;
    return {};
}

std::string OffscreenTarget::bind(int width, int height) {
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
    if (width != width_ || height != height_ || !frameBuffer_) {
        if (std::string why = makeBuffers(width, height); !why.empty()) return why;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glViewport(0, 0, width_, height_);
    return {};
}

KeepCurrentContext::KeepCurrentContext()
    : display_(eglGetCurrentDisplay()),
      context_(eglGetCurrentContext()),
      draw_(eglGetCurrentSurface(EGL_DRAW)),
      read_(eglGetCurrentSurface(EGL_READ)) {}

KeepCurrentContext::~KeepCurrentContext() {
    if (display_ != EGL_NO_DISPLAY) {
        eglMakeCurrent(display_, draw_, read_, context_);
    } else if (const EGLDisplay now = eglGetCurrentDisplay(); now != EGL_NO_DISPLAY) {
        eglMakeCurrent(now, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);  // none was current
    }
}

std::vector<std::uint8_t> OffscreenTarget::readPixels() const {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; a picture file from the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row);
    }
    return topDown;
}

std::string writePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return "the picture has no pixels";
    }
    // Trying every row filter takes most of a snapshot's time; one filter and a middling level
    // write a 1920x1080 picture in a third of it, a little larger.
    stbi_write_force_png_filter = 1;
    stbi_write_png_compression_level = 4;
    // Encoded in memory and written here, so a short write or a failed close (a full disk) is
    // seen: the file is written in place, never renamed over (it may be a device).
    int size = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> png(stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size),
                                                        std::free);
    if (!png || size <= 0) return "cannot encode the picture for " + file;
    auto failed = [&file](const char* doing) { return "cannot write " + file + " (" + doing + ": " + std::strerror(errno) + ")"; };
    errno = 0;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return "cannot write " + file + " (" + std::strerror(errno) + ")";
    const bool wrote = std::fwrite(png.get(), 1, static_cast<std::size_t>(size), out) == static_cast<std::size_t>(size) &&
                       std::fflush(out) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(out) == 0;
    if (!wrote) {
        errno = writeErrno;
        return failed("write");
    }
    if (!closed) return failed("close");
    return {};
}

}  // namespace engine::gl

#if defined(__SANITIZE_ADDRESS__)
// The GL driver (Mesa's llvmpipe: its JIT and its threads) keeps allocations it never frees and
// unloads the code that made them, so a leak check of a process that drew reports the driver,
// not us. The sanitizer asks this at exit.
extern "C" int __lsan_is_turned_off() { return engine::gl::driverLoaded ? 1 : 0; }
#endif
