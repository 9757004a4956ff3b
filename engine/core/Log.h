#pragma once
// The engine's log: plain text lines fanned out to sinks (standard error, a
// file in the data folder, a capture that tests and scripts read).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

/// Receives every log line. Called under the log's lock, so a sink must not log.
class LogSink {
public:
    virtual ~LogSink() = default;
    /// `frame` is the engine's frame count when the line was written.
    virtual void write(std::string_view line, std::int64_t frame) = 0;
};

/// Keeps every line in memory, for tests and the script runner's expect.log.
class CaptureSink : public LogSink {
public:
    void write(std::string_view line, std::int64_t frame) override;
    /// Copy of the lines captured so far.
    std::vector<std::string> lines() const;
    /// True if some captured line equals `line` exactly.
    bool contains(std::string_view line) const;
    /// Number of captured lines equal to `line`.
    int count(std::string_view line) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

/// Writes lines to a stream-like callback, optionally prefixed with the frame number.
class StreamSink : public LogSink {
public:
    enum class Target { StdErr, StdOut };
    StreamSink(Target target, bool withFrame) : m_target(target), m_withFrame(withFrame) {}
    void write(std::string_view line, std::int64_t frame) override;

private:
    Target m_target;
    bool m_withFrame;
};

/// Appends lines to a file; a file that cannot be opened is reported once on stderr.
class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    void write(std::string_view line, std::int64_t frame) override;
    bool isOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};

/// The process's log. Sinks are shared by every thread; the frame number, the keys of
/// `once` and the quiet switch belong to the calling thread, so engines running side by
/// side on threads of their own stamp their own frames and repeat no one else's faults.
class Log {
public:
    /// Writes one line to every sink, unless this thread is quiet. Thread-safe.
    static void info(std::string_view line);
    /// Writes one line only the first time this thread sees `onceKey` (for repeated content
    /// faults). A quiet thread neither writes nor keeps the key.
    static void once(std::string_view onceKey, std::string_view line);

    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    static void clearSinks();
    /// The frame number stamped on this thread's lines; the frame loop keeps it current.
    static void setFrame(std::int64_t frame);
    static std::int64_t frame();
    /// Forgets this thread's keys of `once`, so a new run logs them again.
    static void resetOnce();
    /// Silences this thread's lines (worker battles that the player's log must not see).
    static void setThreadQuiet(bool quiet);
    static bool threadQuiet();
};

}  // namespace cf
