// tests/fuzz/issuec_tunes_fuzz.cpp -- the issue compiler's tune checks on any bytes, with the players
// proving what passes for as long as the build does: an even first byte makes the rest an XM module, an
// odd one a PSID tune
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/fuzz_content.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/issuec/issuec.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    FuzzContent();
    const Bytes b(data + 1, data + size);
    Report report;
    if (data[0] % 2 == 0)
        CompileXmTune("tune.xm", b, ProofSeconds, report);
    else
        CompilePsidTune("intro.sid", b, ProofSeconds, report);
    report.Finish();
    return 0;
}
