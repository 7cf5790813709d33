// tools/issuec/compile.cpp -- every step of compiling the issue, in the order the texts need
#include <cstdio>

#include "tools/issuec/issuec.h"

// Runs every step even after an earlier one has reported errors, so one run can show the mistakes
// of several. The result is decided once, after Finish, by the error count all steps share in
// report.
bool CompileIssue(const std::string& content, Report& report, Issue& issue)
{
    CompileIssueFile(content, report, issue);
    CompileImages(content, report, issue);
    CompilePages(content, report, issue);
    CompileScroll(content, report, issue);
    CompileIntroTexts(content, report, issue);
    CompilePointerData(content, report, issue);
    CompileTunes(content, report, issue);
    report.Finish();
    if (report.errors > 0) {
        std::fprintf(stderr, "quorvane-issuec: %d error%s in the issue's content\n", report.errors,
                     report.errors == 1 ? "" : "s");
        return false;
    }
    return true;
}
