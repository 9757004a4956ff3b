#pragma once
// Screenshots from the camera on the same object, at a fixed size that need
// not match the screen's: on CaptureScreenshot(), when "k" goes down, and in
// every frame while "v" is held. The frame renders off-screen, reads the
// pixels back and names the file; encoding and writing happen on the
// screenshot writer's thread. Files are numbered screen_<w>x<h>_<n>.<ext> in
// the folder "screenshots" of the game's data folder.
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"
#include "engine/render/RgbImage.h"
#include "engine/scene/GameObject.h"
#include "game/camera/ScreenshotWriter.h"

namespace cf {

class PhotoTaking : public Component {
    CF_COMPONENT(PhotoTaking)
public:
    enum class Format : int { RAW = 0, JPG = 1, PNG = 2, PPM = 3 };
    struct Area {
        float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    };

    int captureWidth = 3840;
    int captureHeight = 2160;
    /// Hidden while the picture is taken (an overlay, say), then back in the state it had.
    Ref<GameObject> hideObject;
    /// Keeps the render target from one capture to the next.
    bool optimizeForManyScreenshots = true;
    Format format = Format::PPM;
    /// Destination folder; when empty, worked out at the first capture and kept here.
    std::string folder;
    /// The area read back, as of the moment the render target was made.
    Area rect;
    std::unique_ptr<RenderTarget> renderTexture;
    RgbImage screenShot;
    int counter = 0;
    bool captureScreenshot = false;
    bool captureVideo = false;

    ~PhotoTaking() override;
    void describe(Fields& f) override;
    void update() override;
    void onDestroy() override;

    /// Asks for one capture in the next frame.
    void CaptureScreenshot();
    /// The file extension of `f`: raw, jpg, png or ppm.
    static const char* extension(Format f);
    /// The writer, once a capture has started it (tests wait on it).
    ScreenshotWriter* writer() const { return m_writer.get(); }

    static void registerType();

private:
    std::string uniqueFilename(int width, int height);
    void capture();

    std::unique_ptr<ScreenshotWriter> m_writer;
};

}  // namespace cf
