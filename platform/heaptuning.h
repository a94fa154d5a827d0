// How the C library's allocator treats the large, short-lived scratch images of painting.
#pragma once

namespace HeapTuning {

// Called first thing in main(), before anything is allocated in earnest. Does nothing where the
// allocator is not glibc's.
void keepLargeBlocksApart();

} // namespace HeapTuning
