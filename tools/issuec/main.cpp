// tools/issuec/main.cpp -- quorvane-issuec CONTENT_DIR OUT_DIR
#include <sys/stat.h>

#include <cstdio>

#include "platform/printable.h"
#include "tools/issuec/edition.h"
#include "tools/issuec/issuec.h"

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string(argv[1]).rfind("--text-edition", 0) == 0)
        return TextEditionMain(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: quorvane-issuec CONTENT_DIR OUT_DIR\n"
                     "       quorvane-issuec --text-edition-characters CONTENT_DIR OUT.txt\n"
                     "       quorvane-issuec --text-edition CONTENT_DIR FONT.woff2 OUT.html\n");
        return 2;
    }
    const std::string content = argv[1];
    Report report;
    Issue issue;
    // Beside what the program links, so that a build after a page edit does not play the tunes again.
    const std::string proofs = std::string(argv[2]) + "/proven-tunes";
    mkdir(argv[2], 0755);
    mkdir(proofs.c_str(), 0755);
    SetTuneProofs(TuneProofs::Play, proofs);
    if (!CompileIssue(content, report, issue))
        return 1;
    if (!WriteIssue(issue, argv[2])) {
        std::fprintf(stderr, "quorvane-issuec: cannot write into %s\n", Printable(argv[2]).c_str());
        return 1;
    }
    return 0;
}
