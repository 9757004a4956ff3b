/*
 * Runs one piece of work at a time on a second thread while the main thread is free until it calls
 * wait. One mutex guards the work, the flags, the stored error and the queue of calls. Calls
 * queued by callOnMain run inside wait, so work that uses it cannot finish until the main thread
 * gets there.
 */
#include "app/game/SimulationThread.h"

#include <utility>

namespace cf {

SimulationThread::SimulationThread() : m_main(std::this_thread::get_id()), m_thread([this] { loop(); }) {}

SimulationThread::~SimulationThread() {
    // Going away while unwinding from another failure: the work's own failure has nowhere to go.
    try {
        // Work in progress may be blocked in callOnMain, so joining without serving its calls
        // first could hang.
        wait();
    } catch (...) {
    }
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SimulationThread::start(std::function<void()> work) {
    {
        std::lock_guard lock(m_mutex);
        m_work = std::move(work);
        m_hasWork = true;
        m_done = false;
    }
    m_busy = true;
    m_wake.notify_one();
}

void SimulationThread::wait() {
    if (!m_busy) return;
    std::unique_lock lock(m_mutex);
    for (;;) {
        while (!m_calls.empty()) {
            // The entry holds pointers to locals of the blocked caller. They stay valid because
            // that caller cannot return before ran is set.
            const Call call = m_calls.front();
            m_calls.pop_front();
            // The call runs unlocked, so other threads can queue calls meanwhile.
            lock.unlock();
            try {
                (*call.fn)();
            } catch (...) {
                *call.error = std::current_exception();
            }
            lock.lock();
            *call.ran = true;
            // Several callers may be sleeping here; all wake, and each checks its own flag.
            m_called.notify_all();
        }
        if (m_done) break;
        m_mainWake.wait(lock, [this] { return m_done || !m_calls.empty(); });
    }
    m_busy = false;
    // Taking the error out clears it, so one failure is thrown only once.
    std::exception_ptr error = std::exchange(m_error, nullptr);
    lock.unlock();
    if (error) std::rethrow_exception(error);
}

void SimulationThread::callOnMain(const std::function<void()>& fn) {
    // The main thread serves the queue itself, so queueing here would make it wait for itself.
    if (onMainThread()) {
        fn();
        return;
    }
    bool ran = false;
    std::exception_ptr error;
    {
        std::unique_lock lock(m_mutex);
        m_calls.push_back({&fn, &ran, &error});
        m_mainWake.notify_one();
        m_called.wait(lock, [&ran] { return ran; });
    }
    if (error) std::rethrow_exception(error);
}

void SimulationThread::loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_hasWork || m_stop; });
        // Work is tested before stop, so work already handed over still runs when both are set.
        if (!m_hasWork) return;  // stopping, nothing left to do
        std::function<void()> work = std::move(m_work);
        m_hasWork = false;
        lock.unlock();
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        work = nullptr;  // what it holds goes on this thread, before the main thread goes on
        lock.lock();
        m_error = error;
        m_done = true;
        m_mainWake.notify_one();
    }
}

}  // namespace cf
