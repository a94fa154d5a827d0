// The pictures for each screen pixel ratio, each ratio's in a resource block of its own.
#pragma once

#include <cstddef>

namespace ArtBlocks {

// The system brings a program's file into memory in runs (fault-around, and whole large folios
// of the page cache), so pictures next to anything the program reads would come in with it.
// On Linux each block starts and ends on a page boundary and keepAllAway() shuts it off from its
// neighbours until it is brought in; elsewhere the blocks simply follow one another. Either way a
// block starts where a picture's pixel words may be read in place.
#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
inline constexpr std::size_t Span = 4096;
#elif defined(__linux__)
inline constexpr std::size_t Span = 64 * 1024; // the largest page size of the other systems
#else
inline constexpr std::size_t Span = 16;
#endif

constexpr std::size_t padded(std::size_t bytes)
{
    return (bytes + Span - 1) / Span * Span;
}

struct Block {
    const unsigned char* data = nullptr; // Qt's binary resource format
    std::size_t size = 0;                // padded to whole Spans
};

// The block holding the pictures painted for `scale`, from 1 to the largest the build paints;
// empty outside that. Written by the build (embedblocks.cmake).
Block block(int scale);

// Called first thing in main(): takes every block out of memory and keeps it out, whatever the
// program reads next to it, until bringIn() asks for it. Does nothing where that cannot be done.
void keepAllAway();

// The block for `scale`, readable; null when there is none or it cannot be made readable.
const unsigned char* bringIn(int scale);

} // namespace ArtBlocks
