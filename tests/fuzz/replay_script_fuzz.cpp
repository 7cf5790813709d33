// tests/fuzz/replay_script_fuzz.cpp -- the replay tool's script parser on any text
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/scripted/scripted.h"
#include "tests/fuzz/fuzz_target.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    ScriptedLoadScript(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
