// Keeps each ratio's pictures out of memory until a screen of that ratio asks for them.
#include "artblocks.h"

#include <array>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace ArtBlocks {

#if defined(__linux__)
namespace {

constexpr int MostScales = 8; // more than the build paints

// Blocks keepAllAway() shut off and bringIn() has not yet opened. GUI thread only, as the
// pictures are.
std::array<bool, MostScales + 1>& keptAway()
{
    static std::array<bool, MostScales + 1> kept{};
    return kept;
}

bool onPageBoundaries(const Block& b)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return page > 0 && std::uintptr_t(b.data) % page == 0 && b.size % page == 0;
}

} // namespace
#endif

void keepAllAway()
{
#if defined(__linux__)
    for (int scale = 1; scale <= MostScales; ++scale) {
        const Block b = block(scale);
        if (!b.data || !onPageBoundaries(b) || keptAway()[scale])
            continue;
        // No access gives the block a mapping of its own, which the system does not reach into
        // when it maps a neighbour's run of pages; what already came in is then handed back.
        void* at = const_cast<unsigned char*>(b.data);
        if (mprotect(at, b.size, PROT_NONE) != 0)
            continue;
        keptAway()[scale] = true;
        madvise(at, b.size, MADV_DONTNEED);
    }
#endif
}

const unsigned char* bringIn(int scale)
{
    const Block b = block(scale);
    if (!b.data)
        return nullptr;
#if defined(__linux__)
    if (keptAway()[scale]) {
        if (mprotect(const_cast<unsigned char*>(b.data), b.size, PROT_READ) != 0)
            return nullptr;
        keptAway()[scale] = false;
    }
#endif
    return b.data;
}

} // namespace ArtBlocks
