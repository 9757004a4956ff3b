#include "game/camera/PhotoTaking.h"

#include <filesystem>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace cf {

namespace {

// The order follows the values of Format, from RAW = 0 to PPM = 3, and must change with them.
const std::vector<std::string_view> kFormatNames{"RAW", "JPG", "PNG", "PPM"};

}  // namespace

PhotoTaking::~PhotoTaking() = default;

void PhotoTaking::describe(Fields& f) {
    f("captureWidth", captureWidth);
    f("captureHeight", captureHeight);
    f("hideObject", hideObject);
    f("optimizeForManyScreenshots", optimizeForManyScreenshots);
    f.enumeration("format", format, kFormatNames);
    f("folder", folder);
    f("rect.x", rect.x);
    f("rect.y", rect.y);
    f("rect.width", rect.width);
    f("rect.height", rect.height);
    f("counter", counter);
    f("captureScreenshot", captureScreenshot);
    f("captureVideo", captureVideo);
}

const char* PhotoTaking::extension(Format f) {
    switch (f) {
        case Format::RAW: return "raw";
        case Format::JPG: return "jpg";
        case Format::PNG: return "png";
        case Format::PPM: return "ppm";
    }
    return "raw";
}

void PhotoTaking::CaptureScreenshot() { captureScreenshot = true; }

// Can block for a while: the writer's destructor waits for its thread to finish the queue.
void PhotoTaking::onDestroy() {
    m_writer.reset();  // writes what is still queued
}

void PhotoTaking::update() {
    const InputSystem* in = InputSystem::find(engine());
    // Or-ing keeps a request made through CaptureScreenshot since the last update. captureVideo,
    // in contrast, is replaced every frame by the state of the key.
    captureScreenshot = captureScreenshot || (in && in->input().keyPressedThisFrame("k"));
    captureVideo = in && in->input().keyHeld("v");
    if (!captureScreenshot && !captureVideo) return;
    // Cleared before the capture, so a request that ends up skipped is not tried again in the next
    // frame.
    captureScreenshot = false;
    capture();
}

void PhotoTaking::capture() {
    RenderService* service = RenderService::find(engine());
    Renderer* renderer = service ? service->renderer() : nullptr;
    Camera* camera = gameObject().getComponent<Camera>();
    if (!renderer || !camera) {
        Log::once("PhotoTaking.noRenderer", "PhotoTaking: no renderer or no camera here; no screenshot is taken");
        return;
    }
    if (!m_writer) m_writer = std::make_unique<ScreenshotWriter>(service->encoder());
    // A writer that is behind holds this frame until it has a place: a held "v" then
    // runs slower, but every frame it is held becomes a picture.
    if (!m_writer->hasRoom()) m_writer->waitForRoom();

    // The object goes back to the state it had: an overlay that was already hidden stays hidden.
    const bool hidden = hideObject && hideObject->activeSelf();
    if (hidden) hideObject->setActive(false);
    if (!renderTexture) {
        rect = {0.f, 0.f, float(captureWidth), float(captureHeight)};
        renderTexture = renderer->createTarget(captureWidth, captureHeight);
    }
    if (renderTexture) {
        renderer->render(*camera, *renderTexture);
        screenShot = renderer->readPixels(*renderTexture);
        const int width = int(rect.width), height = int(rect.height);
        ScreenshotWriter::Job job;
        job.filename = uniqueFilename(width, height);
        switch (format) {
            case Format::PNG: job.encoding = ScreenshotWriter::Encoding::Png; break;
            case Format::JPG: job.encoding = ScreenshotWriter::Encoding::Jpeg; break;
            case Format::PPM: {
                const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
                job.fileHeader.assign(header.begin(), header.end());
                break;
            }
            case Format::RAW: break;
        }
        job.picture = std::move(screenShot);
        screenShot = RgbImage();
        m_writer->push(std::move(job));
    }
    if (hidden && hideObject) hideObject->setActive(true);
    if (!optimizeForManyScreenshots) {
        renderTexture.reset();
        screenShot = RgbImage();
    }
}

std::string PhotoTaking::uniqueFilename(int width, int height) {
    const std::string ext = extension(format);
    if (folder.empty()) {
        folder = dataFolder() + "/screenshots";
        ensureFolder(folder);  // logs when it cannot; the writer then names the file it could not write
        // Number on from the pictures of this size and format already there.
        const std::string prefix = "screen_" + std::to_string(width) + "x" + std::to_string(height);
        const std::string suffix = "." + ext;
        std::error_code ec;
        counter = 0;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string name = it->path().filename().string();
            if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix))
                ++counter;
        }
    }
    // The count can land on a name still taken (a picture below it was deleted): move on
    // to the first free number rather than overwrite a kept picture.
    std::string result;
    std::error_code ec;
    do {
        result = folder + "/screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" +
                 std::to_string(counter) + "." + ext;
        ++counter;
    } while (std::filesystem::exists(result, ec));
    return result;
}

void PhotoTaking::registerType() {
    ComponentRegistry::global().add<PhotoTaking>().op("CaptureScreenshot", &PhotoTaking::CaptureScreenshot);
}

}  // namespace cf
