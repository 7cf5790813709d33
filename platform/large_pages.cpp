// platform/large_pages.cpp -- asking for large pages where the system has them
#include "platform/large_pages.h"

#include <cstdint>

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

void MapPages(const void* at, std::size_t bytes)
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_POPULATE_WRITE)
    const std::uintptr_t page = 4096;
    const auto from = reinterpret_cast<std::uintptr_t>(at) & ~(page - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(at) + bytes;
    // Older systems refuse it; the first write then maps the pages as before.
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)at, (void)bytes;
#endif
}

void MapLargePages()
{
    for (int i = 0; i < RegionCount; ++i)
        MapPages(Regions[i].at, Regions[i].bytes);
}
