/*
 * Sends each line to a list of sinks shared by the whole process and stamps it with the calling
 * thread's frame number. info() reads the thread's own state first, without a lock, then holds one
 * mutex while the sinks write, so lines from two threads do not mix and the list cannot change
 * underneath. once() filters by key and hands on to info().
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace cf {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};
LogState& state() {
    // Built at the first call, so logging works even from the constructors of other static
    // objects.
    static LogState s;
    return s;
}
// What belongs to the thread that writes: each engine's frame loop runs on one thread.
struct ThreadLog {
    std::int64_t frame = 0;
    bool quiet = false;
    std::set<std::string, std::less<>> onceKeys;
};
ThreadLog& threadLog() {
    thread_local ThreadLog t;
    return t;
}
}  // namespace

void CaptureSink::write(std::string_view line, std::int64_t) {
    // lines() and count() do not take the log's lock, so the sink needs a mutex of its own.
    std::lock_guard lock(m_mutex);
    m_lines.emplace_back(line);
}
std::vector<std::string> CaptureSink::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}
bool CaptureSink::contains(std::string_view line) const { return count(line) > 0; }
int CaptureSink::count(std::string_view line) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
}
void CaptureSink::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

void StreamSink::write(std::string_view line, std::int64_t frame) {
    std::FILE* f = m_target == Target::StdErr ? stderr : stdout;
    if (m_withFrame)
        std::fprintf(f, "[%lld] %.*s\n", static_cast<long long>(frame), static_cast<int>(line.size()), line.data());
    else
        std::fprintf(f, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(f);
}

FileSink::FileSink(const std::string& path) {
    // "e" opens it close-on-exec: a browser or any other program the game starts
    // must not inherit the log's descriptor.
    m_file = std::fopen(path.c_str(), "ae");
    // Goes straight to stderr, not through Log; the sink stays usable and write() drops its lines.
    if (!m_file) std::fprintf(stderr, "log: cannot open %s for writing; logging to stderr only\n", path.c_str());
}
FileSink::~FileSink() {
    if (m_file) std::fclose(m_file);
}
void FileSink::write(std::string_view line, std::int64_t frame) {
    if (!m_file) return;
    std::fprintf(m_file, "[%lld] %.*s\n", static_cast<long long>(frame), static_cast<int>(line.size()), line.data());
    std::fflush(m_file);
}

void Log::info(std::string_view line) {
    const ThreadLog& t = threadLog();
    if (t.quiet) return;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto& sink : s.sinks) sink->write(line, t.frame);
}

void Log::once(std::string_view onceKey, std::string_view line) {
    ThreadLog& t = threadLog();
    // Quiet is tested first, as emplace() would record the key and the line would stay unwritten
    // once the thread may speak again.
    if (t.quiet || !t.onceKeys.emplace(onceKey).second) return;
    info(line);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}
void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase(s.sinks, sink);
}
void Log::clearSinks() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // A sink owned by nothing but this list is destroyed here under the lock, so its destructor
    // must not log.
    s.sinks.clear();
}
void Log::setFrame(std::int64_t frame) { threadLog().frame = frame; }
std::int64_t Log::frame() { return threadLog().frame; }
void Log::resetOnce() { threadLog().onceKeys.clear(); }
void Log::setThreadQuiet(bool quiet) { threadLog().quiet = quiet; }
bool Log::threadQuiet() { return threadLog().quiet; }

}  // namespace cf
