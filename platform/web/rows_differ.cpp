// platform/web/rows_differ.cpp -- two frame rows compared sixteen pixels at a time with WebAssembly's
// vectors: the library's memcmp costs as much as the whole hand-over besides
#include <wasm_simd128.h>

#include "platform/front.h"

static_assert(FrameWidth % 16 == 0);

bool RowsDiffer(const std::uint32_t* a, const std::uint32_t* b)
{
    for (int x = 0; x < FrameWidth; x += 16) {
        v128_t d = wasm_v128_xor(wasm_v128_load(a + x), wasm_v128_load(b + x));
        d = wasm_v128_or(d, wasm_v128_xor(wasm_v128_load(a + x + 4), wasm_v128_load(b + x + 4)));
        d = wasm_v128_or(d, wasm_v128_xor(wasm_v128_load(a + x + 8), wasm_v128_load(b + x + 8)));
        d = wasm_v128_or(d, wasm_v128_xor(wasm_v128_load(a + x + 12), wasm_v128_load(b + x + 12)));
        if (wasm_v128_any_true(d))
            return true;
    }
    return false;
}
