// The log on several threads: each stamps its own frame, repeats no other thread's
// once-faults, and a quiet thread (and the workers it runs a job on) reaches no sink.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WorkerGroup.h"

using namespace cf;

namespace {

// Keeps each line with its frame stamp.
class FrameSink : public LogSink {
public:
    void write(std::string_view line, std::int64_t frame) override {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::string(line) + "@" + std::to_string(frame));
    }
    int count(const std::string& line) const {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    std::size_t size() const {
        std::lock_guard lock(m_mutex);
        return m_lines.size();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

TEST(LogThreads, FramesOnceKeysAndQuietBelongToTheThread) {
    auto sink = std::make_shared<FrameSink>();
    Log::addSink(sink);
    struct Case {
        std::int64_t frame;
        bool quiet;
    };
    const std::vector<Case> cases{{5, false}, {9, false}, {7, true}};
    std::vector<std::thread> threads;
    for (const Case& c : cases)
        threads.emplace_back([c] {
            Log::setThreadQuiet(c.quiet);
            for (int i = 0; i < 200; ++i) {
                Log::setFrame(c.frame);
                Log::info("line");
                Log::once("fault", "fault");
            }
            // Work handed to a group's workers logs as this thread does.
            WorkerGroup group(2);
            auto job = [](int) { Log::info("worker"); };
            group.run(job);
            // A quiet thread kept no key: heard again, it logs the fault once.
            Log::setThreadQuiet(false);
            Log::once("fault", "fault");
        });
    for (auto& t : threads) t.join();
    Log::removeSink(sink);

    for (const Case& c : cases) {
        const std::string at = "@" + std::to_string(c.frame);
        EXPECT_EQ(sink->count("line" + at), c.quiet ? 0 : 200) << at;
        EXPECT_EQ(sink->count("fault" + at), 1) << at;
        EXPECT_EQ(sink->count("worker" + at), c.quiet ? 0 : 3) << at;
    }
    EXPECT_EQ(sink->size(), 2u * (200 + 1 + 3) + 1);
}

}  // namespace
