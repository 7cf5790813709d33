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

// Asks the system to back the storage with large pages; to be called before it is first written.
// Where there are none, the storage stays as it is.
void PreferLargePagesAt(void* at, std::size_t bytes);

template <class T, std::size_t N>
void PreferLargePages(OnLargePages<T, N>& storage)
{
    PreferLargePagesAt(&storage, sizeof storage);
}
