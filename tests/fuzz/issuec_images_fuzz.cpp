// tests/fuzz/issuec_images_fuzz.cpp -- the issue compiler's picture checks on any bytes: the first
// byte chooses the picture, the rest becomes it
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_content.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/issuec/issuec.h"

namespace {

const char* const Pictures[] = {"background.bmp", "reader-font.bmp", "intro-font.bmp", "logo.bmp"};

}  // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string content = FuzzContent();
    const std::string path = content + "/" + Pictures[data[0] % 4];
    FuzzWrite(path, data + 1, size - 1);
    Report report;
    Issue issue;
    CompileImages(content, report, issue);
    report.Finish();
    return 0;
}
