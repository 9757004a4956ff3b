/*
 * Counts the cores this process may use, falling back to the hardware thread count where the
 * affinity query is absent or fails.
 */
#include "engine/core/WorkerGroup.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace cf {

int usableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace cf
