// tests/fuzz/issuec_texts_fuzz.cpp -- the issue compiler's text readers on any bytes: the first byte
// chooses the file, the rest becomes it
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_content.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/issuec/issuec.h"

namespace {

using Step = void (*)(const std::string&, Report&, Issue&);

struct Target {
    const char* file;
    Step step;
};

const Target Targets[] = {
    {"issue.txt", CompileIssueFile},  {"sections/13-rules.txt", CompilePages}, {"scroll.txt", CompileScroll},
    {"intro.txt", CompileIntroTexts}, {"pointer.txt", CompilePointerData},
};
constexpr std::size_t TargetCount = sizeof Targets / sizeof Targets[0];

}  // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string content = FuzzContent();
    const Target& t = Targets[data[0] % TargetCount];
    const std::string path = content + "/" + t.file;
    FuzzWrite(path, data + 1, size - 1);
    Report report;
    Issue issue;
    // The texts fill in the issue file's values, so it comes first, as in a build.
    if (t.step != CompileIssueFile)
        CompileIssueFile(content, report, issue);
    t.step(content, report, issue);
    report.Finish();
    return 0;
}
