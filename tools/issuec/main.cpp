// tools/issuec/main.cpp -- quorvane-issuec CONTENT_DIR OUT_DIR
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/issuec/edition.h"
#include "tools/issuec/issuec.h"

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadFile(const std::string& path, Bytes& bytes)
{
    if (IsDirectory(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    const std::string s = all.str();
    bytes.assign(s.begin(), s.end());
    return true;
}

bool FileExists(const std::string& path)
{
    return std::ifstream(path).good();
}

bool Present(const std::string& path, Report& report)
{
    if (IsDirectory(path)) {
        report.Error(path, "is a directory; the issue needs a file here");
        return false;
    }
    if (FileExists(path))
        return true;
    report.Error(path, "is missing; the issue needs it");
    return false;
}

bool ReadContent(const std::string& path, Bytes& bytes, Report& report)
{
    if (!Present(path, report))
        return false;
    if (ReadFile(path, bytes))
        return true;
    report.Error(path, "cannot be read");
    return false;
}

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
    if (!CompileIssue(content, report, issue))
        return 1;
    if (!WriteIssue(issue, argv[2])) {
        std::fprintf(stderr, "quorvane-issuec: cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
