// platform/large_pages.cpp -- asking for large pages where the system has them
#include "platform/large_pages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

void PreferLargePagesAt(void* at, std::size_t bytes)
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Refused (no transparent large pages, or none free) it changes nothing.
    madvise(at, bytes, MADV_HUGEPAGE);
#else
    (void)at, (void)bytes;
#endif
}
