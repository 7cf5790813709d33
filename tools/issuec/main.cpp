// tools/issuec/main.cpp -- quorvane-issuec CONTENT_DIR OUT_DIR
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/issuec/issuec.h"

void Report::Error(const std::string& where, const std::string& what)
{
    std::fprintf(stderr, "%s: error: %s\n", where.c_str(), what.c_str());
    ++errors;
}

void Report::Warning(const std::string& where, const std::string& what)
{
    std::fprintf(stderr, "%s: warning: %s\n", where.c_str(), what.c_str());
}

bool ReadFile(const std::string& path, Bytes& bytes)
{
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

std::string Where(const std::string& file, int line, int column)
{
    std::string w = file + ":" + std::to_string(line);
    if (column > 0)
        w += ":" + std::to_string(column);
    return w;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvane-issuec CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    const std::string content = argv[1];
    Report report;
    Issue issue;
    CompileIssueFile(content, report, issue);
    CompileImages(content, report, issue);
    CompilePages(content, report, issue);
    CompileScroll(content, report, issue);
    CompileIntroTexts(content, report, issue);
    CompilePointerData(content, report, issue);
    CompileTunes(content, report, issue);
    if (report.errors > 0) {
        std::fprintf(stderr, "quorvane-issuec: %d error%s in the issue's content\n", report.errors,
                     report.errors == 1 ? "" : "s");
        return 1;
    }
    if (!WriteIssue(issue, argv[2])) {
        std::fprintf(stderr, "quorvane-issuec: cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
