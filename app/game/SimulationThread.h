#pragma once
// A thread of its own for the engine's frames, so that the window's thread can
// draw the previous frame meanwhile. The thread that makes it is the main thread:
// it owns the window and the GL context. Work that must run there (GL, the system
// clipboard) is handed over with callOnMain, and the main thread runs it while it
// waits for the simulation thread in wait().
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace cf {

class SimulationThread {
public:
    /// Starts the (idle) simulation thread; the calling thread becomes the main thread.
    SimulationThread();
    /// Waits for work still running (a failure it threw is dropped), then stops the thread.
    ~SimulationThread();
    SimulationThread(const SimulationThread&) = delete;
    SimulationThread& operator=(const SimulationThread&) = delete;

    /// Main thread: runs `work` on the simulation thread and returns at once. Work
    /// started earlier must have been waited for.
    void start(std::function<void()> work);
    /// Main thread: returns when the work started last has finished, meanwhile running the
    /// calls handed over with callOnMain. An exception the work threw is thrown here.
    /// Returns at once when nothing was started.
    void wait();
    /// True while started work has not been waited for.
    bool busy() const { return m_busy; }

    /// Any thread: runs `fn` on the main thread and returns once it has run. On the main
    /// thread itself it runs at once; from elsewhere it waits until the main thread is in wait().
    void callOnMain(const std::function<void()>& fn);
    bool onMainThread() const { return std::this_thread::get_id() == m_main; }

private:
    void loop();

    std::thread::id m_main;
    std::mutex m_mutex;
    std::condition_variable m_wake;   // the simulation thread: work arrived, or stop
    std::condition_variable m_mainWake;  // the main thread: work done, or a call handed over
    std::condition_variable m_called; // a caller of callOnMain: its call has run
    std::function<void()> m_work;
    bool m_hasWork = false, m_done = false, m_stop = false;
    bool m_busy = false;  // main thread only
    std::exception_ptr m_error;
    struct Call {
        const std::function<void()>* fn;
        bool* ran;
        std::exception_ptr* error;
    };
    std::deque<Call> m_calls;
    std::thread m_thread;  // last: starts once the rest is made
};

}  // namespace cf
