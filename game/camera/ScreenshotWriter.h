#pragma once
// Writes screenshots on threads of their own, so that neither encoding nor the
// disk holds up a frame. Pictures wait in a queue of a few places, which bounds
// the memory a held capture key can take; a capture that finds it full waits for
// a place (waitForRoom), so frames slow down while the writers catch up and no
// picture is lost.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PictureEncoder.h"
#include "engine/render/RgbImage.h"

namespace cf {

class ScreenshotWriter {
public:
    /// How the picture becomes the file's data.
    enum class Encoding { Raw, Png, Jpeg };

    /// One file: `fileHeader` (may be empty) and then the encoded picture go to `filename`.
    struct Job {
        std::string filename;
        std::vector<std::uint8_t> fileHeader;
        Encoding encoding = Encoding::Raw;
        RgbImage picture;
    };

    /// Pictures that may wait at once (3840 × 2160 RGB is 24.9 MB each).
    static constexpr std::size_t kQueueDepth = 3;

    /// Starts `threads` writers [Limit: >= 1]; by default up to three, one per spare core.
    /// `encoder` may be null when only raw pictures are written.
    explicit ScreenshotWriter(std::shared_ptr<const PictureEncoder> encoder, std::size_t depth = kQueueDepth,
                              std::size_t threads = 0);
    /// Writes what is still queued, then ends the threads.
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    /// True when a picture can be queued now.
    bool hasRoom() const;
    /// Queues `job`; false (and the job is dropped) when the queue is full.
    bool push(Job job);
    /// Pictures queued or being written.
    std::size_t pending() const;
    /// The file a writer finished last and whether it was written; `count` counts finished files.
    struct Finished {
        std::uint64_t count = 0;
        std::string filename;
        bool written = false;
    };
    Finished lastFinished() const;
    /// Blocks until a picture can be queued.
    void waitForRoom();
    /// The number of writer threads.
    std::size_t threads() const { return m_threads.size(); }
    /// Blocks until everything queued so far is written (tests, shutdown).
    void flush();

    /// Encodes and writes one job on the calling thread. Never throws: a file that cannot be
    /// written logs one line naming it and the reason. True when the file was written.
    static bool write(const Job& job, const PictureEncoder* encoder);

private:
    void run();

    std::shared_ptr<const PictureEncoder> m_encoder;
    const std::size_t m_depth;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;   // a job arrived, or the writer should stop
    std::condition_variable m_idle;   // a job was finished (room, or all written)
    std::deque<Job> m_queue;
    std::size_t m_busy = 0;           // jobs taken off the queue and not yet written
    Finished m_finished;
    bool m_stop = false;
    std::vector<std::thread> m_threads;  // last: they start once everything above exists
};

}  // namespace cf
