// platform/large_pages.cpp -- asking for large pages where the system has them
#include "platform/large_pages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace {

struct Region {
    void* at;
    std::size_t bytes;
};
Region Regions[4];
int RegionCount = 0;

}  // namespace

void PreferLargePagesAt(void* at, std::size_t bytes)
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Refused (no transparent large pages, or none free) it changes nothing.
    madvise(at, bytes, MADV_HUGEPAGE);
#endif
    if (RegionCount < int(sizeof Regions / sizeof Regions[0]))
        Regions[RegionCount++] = {at, bytes};
}

void MapLargePages()
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_POPULATE_WRITE)
    // Older systems refuse it; the first write then maps the pages as before.
    for (int i = 0; i < RegionCount; ++i)
        madvise(Regions[i].at, Regions[i].bytes, MADV_POPULATE_WRITE);
#endif
}
