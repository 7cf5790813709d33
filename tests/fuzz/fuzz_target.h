// tests/fuzz/fuzz_target.h -- the entry point libFuzzer calls with each input
#pragma once
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
