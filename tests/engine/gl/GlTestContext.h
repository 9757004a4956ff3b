#pragma once
// One hidden window with a GL context for the whole test executable; tests
// skip when the machine cannot make one. Set CF_TEST_PICTURES to a folder to
// have tests write what they rendered there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/RgbImage.h"
#include "platform/image/PngFile.h"
#include "platform/sdl/GlWindow.h"

namespace cf::test {

inline GlWindow* glContext() {
    static std::unique_ptr<GlWindow> window = [] {
        GlWindowOptions o;
        o.hidden = true;
        o.width = 64;
        o.height = 64;
        o.vsync = false;
        return GlWindow::create(o);
    }();
    if (window) window->makeCurrent();
    return window.get();
}

#define CF_REQUIRE_GL()                                                                  \
    do {                                                                                 \
        if (!::cf::test::glContext()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine"; \
    } while (0)

inline void keepPicture(const std::string& name, const RgbImage& image) {
    const char* dir = std::getenv("CF_TEST_PICTURES");
    if (dir && *dir) writePng(std::string(dir) + "/" + name + ".png", image);
}

}  // namespace cf::test
