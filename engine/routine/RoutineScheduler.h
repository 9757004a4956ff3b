#pragma once
// Owns running routines and resumes them once per frame when their wait is over.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace cf {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : m_time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` at once up to its first wait; `owner` groups routines for stopAll.
    /// Returns an empty handle when the routine finished without waiting.
    RoutineHandle start(Routine routine, const void* owner);
    /// Stops one routine; safe from inside that routine (it ends at its next wait). O(1).
    void stop(RoutineHandle h);
    /// Stops every routine of `owner`, in time proportional to that owner's routines.
    void stopAll(const void* owner);
    /// Resumes every routine whose wait is over (the frame's routine phase), in start order.
    void resumeDue();
    bool isRunning(RoutineHandle h) const;
    size_t count() const { return m_live; }

private:
    struct Entry {
        Routine::Handle handle;
        const void* owner;
        std::uint64_t id;
        std::int64_t waitFrame;  // frame in which the wait began
        double waitFrom;         // game steps or frames when the wait began, depending on the wait
        double waitSteps;        // length of the wait in steps
        WaitKind kind = WaitKind::None;  // the promise's, kept here: the phase need not touch every frame
        bool running = false;
        bool stopped = false;
    };
    bool step(Entry& e);  // resumes once; false when the routine ended
    void arm(Entry& e);
    void markStopped(Entry& e);
    Entry* find(std::uint64_t id);
    void compactIfWorthIt();

    const Time& m_time;
    std::vector<Entry> m_entries;                       // start order; stopped ones linger until compaction
    std::unordered_map<std::uint64_t, size_t> m_indexOf;  // id -> position in m_entries
    std::unordered_map<const void*, std::vector<std::uint64_t>> m_byOwner;
    std::vector<Entry*> m_starting;  // routines in their first step, not yet stored
    std::uint64_t m_nextId = 0;
    size_t m_live = 0;
    size_t m_dead = 0;  // stopped or finished entries still in m_entries
    int m_depth = 0;    // nesting of resumes; compaction waits until it is 0
};

}  // namespace cf
