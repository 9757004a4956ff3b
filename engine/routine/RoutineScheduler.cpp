#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace cf {

void Routine::promise_type::unhandled_exception() noexcept {
    Log::info("routine stopped by an exception");
    wait = WaitKind::None;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_entries)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::arm(Entry& e) {
    auto& p = e.handle.promise();
    e.waitFrame = m_time.frameCount();
    switch (p.wait) {
        case WaitKind::GameSeconds: e.wakeAt = m_time.time() + p.waitSeconds; break;
        case WaitKind::RealSeconds: e.wakeAt = m_time.realtimeSinceStartup() + p.waitSeconds; break;
        default: e.wakeAt = 0.0; break;
    }
}

bool RoutineScheduler::step(Entry& e) {
    e.handle.promise().wait = WaitKind::None;
    e.running = true;
    ++m_depth;
    e.handle.resume();
    --m_depth;
    e.running = false;
    if (e.handle.done() || e.handle.promise().wait == WaitKind::None) return false;
    arm(e);
    return true;
}

RoutineHandle RoutineScheduler::start(Routine routine, const void* owner) {
    if (!routine.valid()) return {};
    Entry entry{routine.release(), owner, ++m_nextId, 0, 0.0};
    // Resuming may start further routines and grow the vector, so run the first
    // step on a local copy and store it afterwards.
    m_starting.push_back(&entry);
    bool alive = step(entry);
    m_starting.pop_back();
    if (!alive || entry.stopped) {
        entry.handle.destroy();
        return {};
    }
    m_entries.push_back(entry);
    return {entry.id};
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (!h) return;
    for (auto& e : m_entries)
        if (e.id == h.id) e.stopped = true;
    compact();
}

void RoutineScheduler::stopAll(const void* owner) {
    for (auto& e : m_entries)
        if (e.owner == owner) e.stopped = true;
    for (Entry* e : m_starting)
        if (e->owner == owner) e->stopped = true;
    compact();
}

bool RoutineScheduler::isRunning(RoutineHandle h) const {
    return h && std::any_of(m_entries.begin(), m_entries.end(),
                            [&](const Entry& e) { return e.id == h.id && !e.stopped; });
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::resumeDue() {
    const std::int64_t frame = m_time.frameCount();
    const double game = m_time.time(), real = m_time.realtimeSinceStartup();
    // Only routines that existed when the phase began; new ones wait for the next frame.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = m_entries[i];
        if (e.stopped || frame <= e.waitFrame) continue;
        auto kind = e.handle.promise().wait;
        bool due = kind == WaitKind::Frame || (kind == WaitKind::GameSeconds && game >= e.wakeAt) ||
                   (kind == WaitKind::RealSeconds && real >= e.wakeAt);
        if (!due) continue;
        Entry local = e;  // the vector may grow while the routine runs
        bool alive = step(local);
        Entry& stored = m_entries[i];
        bool stoppedMeanwhile = stored.stopped;
        stored = local;
        if (!alive || stoppedMeanwhile) stored.stopped = true;
    }
    compact();
}

void RoutineScheduler::compact() {
    if (m_depth > 0) return;
    for (auto& e : m_entries)
        if (e.stopped && !e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(m_entries, [](const Entry& e) { return !e.handle; });
}

}  // namespace cf
