/*
 * Encodes and writes queued pictures on a small set of threads. push() queues a job and wakes a
 * thread in run(), which takes the job off, counts it as busy, writes it without holding the lock
 * and records the result. m_mutex guards the queue, the busy count, the last result and the stop
 * flag. m_wake tells the threads of work or stopping; m_idle tells callers in waitForRoom() and
 * flush() that a job is done.
 */
#include "game/camera/ScreenshotWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/core/Log.h"

namespace cf {

namespace {

// A 3840 x 2160 PNG takes a core a fifth of a second: a held capture key keeps
// several writers busy, but the frame's own thread keeps a core of its own.
std::size_t defaultThreads(std::size_t depth) {
    const unsigned cores = std::thread::hardware_concurrency();
    // The core count may be reported as 0, which also gives one thread. With a depth of 3, 2 cores
    // give one thread and 8 cores give three.
    const std::size_t spare = cores > 1 ? cores - 1 : 1;
    return std::clamp<std::size_t>(spare, 1, std::min<std::size_t>(depth, 3));
}

}  // namespace

ScreenshotWriter::ScreenshotWriter(std::shared_ptr<const PictureEncoder> encoder, std::size_t depth,
                                   std::size_t threads)
    : m_encoder(std::move(encoder)), m_depth(depth < 1 ? 1 : depth) {
    // Uses m_depth, not the raw argument: a depth of 0 would put the clamp's upper bound below its
    // lower one.
    const std::size_t n = threads > 0 ? threads : defaultThreads(m_depth);
    m_threads.reserve(n);
    for (std::size_t i = 0; i < n; ++i) m_threads.emplace_back([this] { run(); });
}

ScreenshotWriter::~ScreenshotWriter() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, or a thread that has just tested the condition but does not sleep
        // yet would miss the wake-up and join() would hang.
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
}

bool ScreenshotWriter::hasRoom() const {
    std::lock_guard lock(m_mutex);
    // Pictures being written still take memory, so they count: with a depth of 3, one queued and
    // two in work is full.
    return m_queue.size() + m_busy < m_depth;
}

bool ScreenshotWriter::push(Job job) {
    {
        std::lock_guard lock(m_mutex);
        // Tested again under the lock, as another caller may have taken the place since hasRoom()
        // or waitForRoom().
        if (m_queue.size() + m_busy >= m_depth) return false;
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
    return true;
}

std::size_t ScreenshotWriter::pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size() + m_busy;
}

ScreenshotWriter::Finished ScreenshotWriter::lastFinished() const {
    std::lock_guard lock(m_mutex);
    return m_finished;
}

void ScreenshotWriter::waitForRoom() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.size() + m_busy < m_depth; });
}

void ScreenshotWriter::flush() {
    std::unique_lock lock(m_mutex);
    // Jobs pushed by other threads during the wait prolong it.
    m_idle.wait(lock, [this] { return m_queue.empty() && m_busy == 0; });
}

void ScreenshotWriter::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            // Tests the queue and not m_stop, so jobs queued before the stop are still written.
            if (m_queue.empty()) return;  // stopping, and everything is written
            job = std::move(m_queue.front());
            m_queue.pop_front();
            // Raised under the same lock as the pop; otherwise flush() could see an empty queue
            // and no busy thread while this job is in hand.
            ++m_busy;
        }
        const bool written = write(job, m_encoder.get());
        {
            std::lock_guard lock(m_mutex);
            --m_busy;
            ++m_finished.count;
            m_finished.filename = std::move(job.filename);
            m_finished.written = written;
        }
        // Wakes all waiters, since waitForRoom() and flush() wait for different conditions and a
        // single wake-up could reach the one that cannot go on yet.
        m_idle.notify_all();
    }
}

namespace {

void failed(const std::string& filename, const std::string& why) {
    Log::info("Could not write screenshot " + filename + ": " + why);
}

}  // namespace

bool ScreenshotWriter::write(const Job& job, const PictureEncoder* encoder) {
    // Whatever goes wrong here stays here: an error escaping a thread would end the game.
    try {
        std::vector<std::uint8_t> encoded;
        // Raw pixels are written straight from the job, without a copy; `encoded` lives outside
        // the branch so that this pointer stays valid.
        const std::vector<std::uint8_t>* data = &job.picture.pixels;
        if (job.encoding != Encoding::Raw) {
            if (!encoder) {
                failed(job.filename, "no picture encoder");
                return false;
            }
            encoded = job.encoding == Encoding::Png ? encoder->png(job.picture) : encoder->jpeg(job.picture);
            if (encoded.empty()) {
                failed(job.filename, "the picture could not be encoded");
                return false;
            }
            data = &encoded;
        }
        std::FILE* f = std::fopen(job.filename.c_str(), "wb");
        if (!f) {
            failed(job.filename, std::strerror(errno));
            return false;
        }
        bool ok = job.fileHeader.empty() ||
                  std::fwrite(job.fileHeader.data(), 1, job.fileHeader.size(), f) == job.fileHeader.size();
        ok = ok && (data->empty() || std::fwrite(data->data(), 1, data->size(), f) == data->size());
        // errno is saved before fclose() can overwrite it.
        const int writeErr = ok ? 0 : errno;
        // Buffered data may reach the disk only here, so a full disk can show up as a failed close
        // after every fwrite succeeded.
        const bool closed = std::fclose(f) == 0;
        const int closeErr = closed ? 0 : errno;
        if (!ok || !closed) {
            failed(job.filename, std::strerror(ok ? closeErr : writeErr));
            std::remove(job.filename.c_str());  // a half-written picture is no picture
            return false;
        }
        Log::info("Wrote screenshot " + job.filename + " of size " + std::to_string(data->size()));
        return true;
    } catch (const std::exception& e) {
        failed(job.filename, e.what());
    } catch (...) {
        failed(job.filename, "unknown error");
    }
    return false;
}

}  // namespace cf
