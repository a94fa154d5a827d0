// Whether the game has a core to spare for a helper thread at start.
#pragma once

#if defined(__linux__)
#include <sched.h>
#endif

namespace SpareCore {

// False only where the process may run on a single core: a helper thread would then merely take
// turns with the main thread's own work. True where that cannot be told.
inline bool available()
{
#if defined(__linux__)
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    return sched_getaffinity(0, sizeof cpus, &cpus) != 0 || CPU_COUNT(&cpus) >= 2;
#else
    return true;
#endif
}

} // namespace SpareCore
