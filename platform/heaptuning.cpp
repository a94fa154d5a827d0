// The allocator's bar for large blocks, held where it starts.
#include "heaptuning.h"

#if __has_include(<malloc.h>)
#include <malloc.h> // also what defines __GLIBC__ where the allocator is glibc's
#endif

namespace HeapTuning {

void keepLargeBlocksApart()
{
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    // Painting the window makes a few large scratch images, each used once: a panel's exposed
    // stretch is some 280 kB at scale 2. glibc gives a large block a mapping of its own, handed
    // back to the system when freed, but after each such free raises its bar to that block's
    // size, so the next scratch stays in the heap, and in memory, for the rest of the run. A bar
    // held at 64 kB hands every scratch back.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}

} // namespace HeapTuning
