#pragma once
// A few threads that run one job together with the calling thread: run() returns when
// every thread has done its part. For work split into parts that touch nothing shared.
#include <barrier>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace cf {

/// Runs one job on the calling thread and `extra` workers, returning when all are done.
/// The workers log as the caller does: its frame number, and nothing when it is quiet.
class WorkerGroup {
public:
    explicit WorkerGroup(int extra) : m_start(extra + 1), m_done(extra + 1) {
        for (int i = 1; i <= extra; ++i) m_threads.emplace_back([this, i] { loop(i); });
    }
    ~WorkerGroup() {
        if (m_threads.empty()) return;
        m_quit = true;
        m_start.arrive_and_wait();
        for (auto& t : m_threads) t.join();
    }
    int size() const { return static_cast<int>(m_threads.size()) + 1; }

    /// Calls fn(thread) for thread = 0 .. size()-1, thread 0 being the caller.
    template <class Fn>
    void run(Fn& fn) {
        if (m_threads.empty()) return fn(0);
        m_ctx = &fn;
        m_call = [](void* ctx, int thread) { (*static_cast<Fn*>(ctx))(thread); };
        m_quiet = Log::threadQuiet();
        m_frame = Log::frame();
        m_start.arrive_and_wait();
        fn(0);
        m_done.arrive_and_wait();
    }

    /// Splits 0 .. count into size() equal shares in thread order and calls fn(from, to) for
    /// each on its thread; fewer than `worthSharing` items are one share on the caller (waking
    /// the workers would cost more than they save).
    template <class Fn>
    void runShares(std::size_t count, std::size_t worthSharing, Fn&& fn) {
        if (m_threads.empty() || count < worthSharing) return fn(std::size_t{0}, count);
        auto share = [&](int thread) {
            const auto parts = static_cast<std::size_t>(size()), t = static_cast<std::size_t>(thread);
            fn(count * t / parts, count * (t + 1) / parts);
        };
        run(share);
    }

private:
    void loop(int index) {
        for (;;) {
            m_start.arrive_and_wait();
            if (m_quit) return;
            Log::setThreadQuiet(m_quiet);
            Log::setFrame(m_frame);
            m_call(m_ctx, index);
            m_done.arrive_and_wait();
        }
    }
    std::barrier<> m_start, m_done;
    std::vector<std::thread> m_threads;
    void (*m_call)(void*, int) = nullptr;
    void* m_ctx = nullptr;
    bool m_quit = false;  // these are written before the start barrier, read after it
    bool m_quiet = false;
    std::int64_t m_frame = 0;
};

/// The cores this process may run on (taskset, container limits), not the machine's; at least 1.
int usableCores();

}  // namespace cf
