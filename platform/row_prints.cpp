// platform/row_prints.cpp -- a frame row's print, taken with the widest vectors the machine has
#include <cstring>

#include "platform/front.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__EMSCRIPTEN__)
#include <wasm_simd128.h>
#endif

namespace {

// Every pair of pixels is mixed with a key word of its own place in the row, so that a row whose parts
// only changed places has another print too.
constexpr int RowWords = FrameWidth / 2;
static_assert(FrameWidth % 16 == 0);

struct Keys {
    std::uint64_t word[RowWords];
};

constexpr Keys MakeKeys()
{
    Keys keys{};
    std::uint64_t state = 0;
    for (std::uint64_t& k : keys.word) {
        state += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        k = z ^ (z >> 31);
    }
    return keys;
}

alignas(32) constexpr Keys Key = MakeKeys();

// What every variant computes: pixel pair i (the 64-bit word w, key k) goes to lane i % 8, which adds
// the product of the two halves of w ^ k, and its neighbour lane (i % 8) ^ 1 adds w itself, so that
// no bit of the row is lost to a product with zero.
[[maybe_unused]] void PrintRowPlain(const std::uint32_t* row, RowPrint* print)
{
    std::uint64_t lane[RowPrintLanes] = {};
    for (int i = 0; i < RowWords; ++i) {
        std::uint64_t w = 0;
        std::memcpy(&w, row + 2 * i, sizeof w);
        const std::uint64_t d = w ^ Key.word[i];
        lane[i % RowPrintLanes] += (d & 0xFFFFFFFFu) * (d >> 32);
        lane[(i % RowPrintLanes) ^ 1] += w;
    }
    std::memcpy(print->lane, lane, sizeof lane);
}

#if defined(__x86_64__)

void PrintRowSse2(const std::uint32_t* row, RowPrint* print)
{
    // Four named accumulators, not an array: the compiler keeps an array's lanes on the stack, and the
    // chain of adds then waits on a store and a load every step, four times slower.
    __m128i a0 = _mm_setzero_si128(), a1 = a0, a2 = a0, a3 = a0;
    const auto step = [row](int s, int q, __m128i& acc) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 2 * s + 4 * q));
        const __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(Key.word + s + 2 * q));
        const __m128i d = _mm_xor_si128(v, k);
        acc = _mm_add_epi64(acc, _mm_mul_epu32(d, _mm_srli_epi64(d, 32)));
        acc = _mm_add_epi64(acc, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    };
    for (int s = 0; s < RowWords; s += 8) {
        step(s, 0, a0);
        step(s, 1, a1);
        step(s, 2, a2);
        step(s, 3, a3);
    }
    __m128i* out = reinterpret_cast<__m128i*>(print->lane);
    _mm_storeu_si128(out, a0);
    _mm_storeu_si128(out + 1, a1);
    _mm_storeu_si128(out + 2, a2);
    _mm_storeu_si128(out + 3, a3);
}

__attribute__((target("avx2"))) void PrintRowAvx2(const std::uint32_t* row, RowPrint* print)
{
    __m256i a0 = _mm256_setzero_si256(), a1 = a0;
    const auto step = [row](int s, int q, __m256i& acc) __attribute__((target("avx2")))
    {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 2 * s + 8 * q));
        const __m256i k = _mm256_load_si256(reinterpret_cast<const __m256i*>(Key.word + s + 4 * q));
        const __m256i d = _mm256_xor_si256(v, k);
        acc = _mm256_add_epi64(acc, _mm256_mul_epu32(d, _mm256_srli_epi64(d, 32)));
        acc = _mm256_add_epi64(acc, _mm256_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    };
    for (int s = 0; s < RowWords; s += 8) {
        step(s, 0, a0);
        step(s, 1, a1);
    }
    __m256i* out = reinterpret_cast<__m256i*>(print->lane);
    _mm256_storeu_si256(out, a0);
    _mm256_storeu_si256(out + 1, a1);
}

using Printer = void (*)(const std::uint32_t*, RowPrint*);

Printer ChoosePrinter()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? PrintRowAvx2 : PrintRowSse2;
}

const Printer Chosen = ChoosePrinter();

#elif defined(__EMSCRIPTEN__)

void PrintRowWasm(const std::uint32_t* row, RowPrint* print)
{
    v128_t acc[4] = {wasm_i64x2_splat(0), wasm_i64x2_splat(0), wasm_i64x2_splat(0), wasm_i64x2_splat(0)};
    for (int s = 0; s < RowWords; s += 8)
        for (int q = 0; q < 4; ++q) {
            const v128_t v = wasm_v128_load(row + 2 * s + 4 * q);
            const v128_t d = wasm_v128_xor(v, wasm_v128_load(Key.word + s + 2 * q));
            const v128_t lo = wasm_i32x4_shuffle(d, d, 0, 2, 0, 2);
            const v128_t hi = wasm_i32x4_shuffle(d, d, 1, 3, 1, 3);
            acc[q] = wasm_i64x2_add(acc[q], wasm_u64x2_extmul_low_u32x4(lo, hi));
            acc[q] = wasm_i64x2_add(acc[q], wasm_i64x2_shuffle(v, v, 1, 0));
        }
    std::memcpy(print->lane, acc, sizeof acc);
}

#endif

}  // namespace

void PrintRow(const std::uint32_t* row, RowPrint* print)
{
#if defined(__x86_64__)
    Chosen(row, print);
#elif defined(__EMSCRIPTEN__)
    PrintRowWasm(row, print);
#else
    PrintRowPlain(row, print);
#endif
}

bool SamePrint(const RowPrint& a, const RowPrint& b)
{
    return std::memcmp(a.lane, b.lane, sizeof a.lane) == 0;
}
