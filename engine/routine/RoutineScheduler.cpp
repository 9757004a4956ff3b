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
    e.kind = p.wait;
    // Waits count steps from their start, so a wait lasts the same number of steps
    // whatever the clock read when it began (sums of 1/60 s would round differently).
    e.waitSteps = p.waitSeconds / Time::kStepSeconds;
    switch (p.wait) {
        case WaitKind::GameSeconds: e.waitFrom = m_time.gameSteps(); break;
        case WaitKind::RealSeconds: e.waitFrom = static_cast<double>(m_time.frameCount()); break;
        default: e.waitFrom = 0.0; break;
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

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) {
    auto it = m_indexOf.find(id);
    return it == m_indexOf.end() ? nullptr : &m_entries[it->second];
}

// A routine that is not running is destroyed at once; one that stops itself ends
// when its resume returns.
void RoutineScheduler::markStopped(Entry& e) {
    if (e.stopped) return;
    e.stopped = true;
    --m_live;
    ++m_dead;
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

RoutineHandle RoutineScheduler::start(Routine routine, const void* owner) {
    if (!routine.valid()) return {};
    Entry entry{routine.release(), owner, ++m_nextId, 0, 0.0, 0.0};
    // Resuming may start further routines and grow the vector, so run the first
    // step on a local entry and store it afterwards.
    m_starting.push_back(&entry);
    bool alive = step(entry);
    m_starting.pop_back();
    if (!alive || entry.stopped) {
        entry.handle.destroy();
        return {};
    }
    m_indexOf[entry.id] = m_entries.size();
    m_entries.push_back(entry);
    auto& ids = m_byOwner[owner];
    if (ids.size() >= 16)  // forget finished ones so a long-lived owner's list stays short
        std::erase_if(ids, [this](std::uint64_t id) { return m_indexOf.count(id) == 0 || find(id)->stopped; });
    ids.push_back(entry.id);
    ++m_live;
    return {entry.id};
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (!h) return;
    if (Entry* e = find(h.id)) markStopped(*e);
}

void RoutineScheduler::stopAll(const void* owner) {
    if (auto it = m_byOwner.find(owner); it != m_byOwner.end()) {
        for (std::uint64_t id : it->second)
            if (Entry* e = find(id)) markStopped(*e);
        m_byOwner.erase(it);
    }
    for (Entry* e : m_starting)
        if (e->owner == owner) e->stopped = true;
}

bool RoutineScheduler::isRunning(RoutineHandle h) const {
    if (!h) return false;
    auto it = m_indexOf.find(h.id);
    return it != m_indexOf.end() && !m_entries[it->second].stopped;
}

void RoutineScheduler::resumeDue() {
    const std::int64_t frame = m_time.frameCount();
    const double game = m_time.gameSteps(), real = static_cast<double>(frame);
    // Only routines that existed when the phase began; new ones wait for the next frame.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = m_entries[i];
        if (e.stopped || frame <= e.waitFrame) continue;
        const WaitKind kind = e.kind;
        bool due = kind == WaitKind::Frame || (kind == WaitKind::GameSeconds && Time::stepsElapsed(game - e.waitFrom, e.waitSteps)) ||
                   (kind == WaitKind::RealSeconds && Time::stepsElapsed(real - e.waitFrom, e.waitSteps));
        if (!due) continue;
        Entry local = e;  // the vector may grow while the routine runs
        m_entries[i].running = true;
        bool alive = step(local);
        Entry& stored = m_entries[i];
        const bool stoppedMeanwhile = stored.stopped;
        stored = local;
        stored.stopped = stoppedMeanwhile;
        if (stoppedMeanwhile) {
            stored.handle.destroy();  // it stopped itself (or was stopped) while running
            stored.handle = {};
        } else if (!alive) {
            markStopped(stored);
        }
    }
    compactIfWorthIt();
}

void RoutineScheduler::compactIfWorthIt() {
    // Stopped entries cost a skipped slot each frame; removing them costs a pass over all.
    if (m_depth > 0 || m_dead == 0 || m_dead * 4 < m_entries.size()) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.stopped; });
    m_indexOf.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) m_indexOf[m_entries[i].id] = i;
    m_dead = 0;
}

}  // namespace cf
