// platform/large_pages.h -- whole frames on memory pages of their own size
#pragma once
#include <cstddef>

// Every frame reads or writes whole 800 x 600 buffers after a sleep that leaves the caches cold; on
// 4 KB pages each of them takes 469 page walks a frame, on a 2 MB page one.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
constexpr std::size_t LargePageBytes = std::size_t(2) << 20;
#else
constexpr std::size_t LargePageBytes = 64;
#endif

// An array that starts a large page and fills it, its size rounded up by the alignment.
template <class T, std::size_t N>
struct alignas(LargePageBytes) OnLargePages {
    T items[N];
};

// Asks the system to back the storage with large pages and keeps it among those MapLargePages maps;
// to be called before the storage is first written. Where there are none, it stays as it is.
void PreferLargePagesAt(void* at, std::size_t bytes);

template <class T, std::size_t N>
void PreferLargePages(OnLargePages<T, N>& storage)
{
    PreferLargePagesAt(&storage, sizeof storage);
}

// Has the system map the pages under these bytes for writing, without writing to them.
void MapPages(const void* at, std::size_t bytes);
// Has the system map the pages of every storage asked for so far, without writing to it: a large
// page found by the first write can take the system milliseconds to free, which the window's set-up
// can wait out on another thread instead of the first frames.
void MapLargePages();
