// tests/replay_dump_test.cpp -- what `quorvane-replay --dump` writes against the committed content
#include <gtest/gtest.h>

#include <dirent.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/replay_run.h"

namespace {

const std::string Content = QUORVANE_SOURCE_DIR "/content/";

// The tool runs once for the whole suite and the tests only read its folder, so they may run in
// any order.
class DumpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char dir[] = "/tmp/quorvane-dump-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        Dir = dir;
        Result = RunCommand(std::string("'" QUORVANE_REPLAY "' --dump ") + dir);
    }
    static void TearDownTestSuite()
    {
        std::system(("rm -rf " + Dir).c_str());
    }

    static std::string Dumped(const std::string& name)
    {
        // A file that was not dumped reads as an empty string and so fails the comparison in the
        // test that wanted it.
        return ReadWholeFile(Dir + "/" + name);
    }

    static std::string Dir;
    static ReplayResult Result;
};

std::string DumpTest::Dir;
ReplayResult DumpTest::Result;

// Empty lines are kept, but a final newline adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string s; std::getline(in, s);)
        lines.push_back(s);
    return lines;
}

// The value of a "key: value" line of issue.txt.
std::string IssueField(const std::string& issue, const std::string& key)
{
    std::istringstream in(issue);
    for (std::string s; std::getline(in, s);)
        if (s.rfind(key + ":", 0) == 0) {
            // Skips the colon and the spaces after it. In "number: 7" the search starts at 7, just
            // past the colon, and finds the value at 8. A key with nothing after it gives an empty
            // string, as does a missing key.
            const std::size_t start = s.find_first_not_of(' ', key.size() + 1);
            return start == std::string::npos ? "" : s.substr(start);
        }
    return "";
}

void ReplaceAll(std::string& line, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text, so a replacement that contains the pattern
    // cannot be replaced again without end.
    for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
        line.replace(at, from.size(), to);
}

// A committed text line as the issue compiler fills it in from issue.txt.
std::string FilledIn(std::string line)
{
    // Read on the first call and kept, as this runs for each line of each section.
    static const std::string issue = ReadWholeFile(Content + "issue.txt");
    const std::string month = IssueField(issue, "month");
    std::string upper = month;
    for (char& c : upper)
        c = char(std::toupper((unsigned char)c));
    ReplaceAll(line, "{number}", IssueField(issue, "number"));
    ReplaceAll(line, "{month}", month);
    ReplaceAll(line, "{MONTH}", upper);
    return line;
}

bool Ascii(const std::string& s)
{
    // The loop variable is unsigned because a plain char may be negative for bytes from 128 up and
    // would then pass the test.
    for (unsigned char c : s)
        if (c >= 128)
            return false;
    return true;
}

TEST_F(DumpTest, BlocksAreTheCommittedFiles)
{
    ASSERT_EQ(Result.status, 0) << Result.err;
    // Each pair is the name in the dump folder and the name under content/.
    const char* same[][2] = {
        {"background.bmp", "background.bmp"}, {"tune-1.xm", "tunes/tune-1.xm"},
        {"tune-2.xm", "tunes/tune-2.xm"},     {"tune-3.xm", "tunes/tune-3.xm"},
        {"tune-4.xm", "tunes/tune-4.xm"},     {"intro.sid", "tunes/intro.sid"},
    };
    for (const auto& pair : same) {
        const std::string committed = ReadWholeFile(Content + pair[1]);
        // Two missing files would both read as empty and compare equal, so the committed one is
        // checked first.
        EXPECT_FALSE(committed.empty()) << "content/" << pair[1] << " is missing";
        // A plain truth test keeps a failure from printing whole binary files.
        EXPECT_TRUE(Dumped(pair[0]) == committed) << pair[0];
    }
    // These are checked by size alone: one byte per pixel for the sheets, such as 2048 x 12 =
    // 24576, and 256 x 3 = 768 for each palette.
    const struct {
        const char* name;
        std::size_t size;
    } blocks[] = {
        {"reader-font.idx", 2048 * 12}, {"intro-font.idx", 1024 * 16}, {"logo.idx", 800 * 130},
        {"reader-font.pal", 768},       {"intro-font.pal", 768},       {"logo.pal", 768},
    };
    for (const auto& b : blocks) {
        const std::string d = Dumped(b.name);
        EXPECT_EQ(d.size(), b.size) << b.name;
    }
}

TEST_F(DumpTest, PointerDataAreTheCommittedNumbers)
{
    const std::string committed = ReadWholeFile(Content + "pointer.txt");
    ASSERT_FALSE(committed.empty()) << "content/pointer.txt is missing";
    std::vector<int> expected, dumped;
    for (const std::string& line : SplitLines(committed)) {
        // Drops a comment from the line; without a '#', find returns npos and substr keeps the
        // whole line.
        std::istringstream in(line.substr(0, line.find('#')));
        for (int v; in >> v;)
            expected.push_back(v);
    }
    std::istringstream in(Dumped("pointer.txt"));
    for (int v; in >> v;)
        dumped.push_back(v);
    // The fixed count also fails when the committed file and the dump have both changed length
    // together.
    EXPECT_EQ(dumped.size(), 1427u);
    EXPECT_EQ(dumped, expected);
}

TEST_F(DumpTest, SectionsKeepTheirLinesUpToTheEnd)
{
    DIR* d = opendir((Content + "sections").c_str());
    ASSERT_NE(d, nullptr);
    std::vector<std::string> files;
    // Leaves out the "." and ".." entries along with hidden files. The order readdir gives does
    // not matter, as each file is compared by itself.
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.')
            files.push_back(e->d_name);
    closedir(d);
    for (const std::string& file : files) {
        std::vector<std::string> committed;
        for (const std::string& line : SplitLines(ReadWholeFile(Content + "sections/" + file)))
            if (line.rfind("<<< ", 0) != 0 && line != ">>>")  // the marks around generated tables
                committed.push_back(line);
        // Whatever follows the last <END> line is not part of the section, so it is cut off before
        // the counts are compared.
        while (!committed.empty() && committed.back() != "<END>")
            committed.pop_back();
        // The first two characters of the file name select the dump: a name starting with 05
        // belongs to section-05.txt.
        const std::vector<std::string> dumped = SplitLines(Dumped("section-" + file.substr(0, 2) + ".txt"));
        // Equal lengths are required here because the loop below indexes both lists.
        ASSERT_EQ(dumped.size(), committed.size()) << file;
        for (std::size_t i = 0; i < dumped.size(); ++i) {
            // Lines holding bytes from 128 up are skipped here and compared in the UTF-8 dump
            // below.
            if (Ascii(committed[i])) {
                EXPECT_EQ(dumped[i], FilledIn(committed[i])) << file << ":" << i + 1;
            }
        }
        // In UTF-8 every line comes back as the editor wrote it, box art included.
        const std::vector<std::string> utf8 =
            SplitLines(Dumped("section-" + file.substr(0, 2) + ".utf8.txt"));
        ASSERT_EQ(utf8.size(), committed.size()) << file;
        for (std::size_t i = 0; i < utf8.size(); ++i)
            EXPECT_EQ(utf8[i], FilledIn(committed[i])) << file << ":" << i + 1;
    }
}

TEST_F(DumpTest, TextsAsStartUpLeavesThem)
{
    const std::vector<std::string> captions = SplitLines(Dumped("captions.txt"));
    ASSERT_EQ(captions.size(), 13u);
    EXPECT_EQ(captions[0], "Editorial.");
    EXPECT_EQ(captions[12], "Rules.");
    EXPECT_EQ(Dumped("title.txt"), FilledIn("THE QUORVANE {number}\n"));
    EXPECT_EQ(Dumped("tunes.txt"),
              "Pixel Strut\tVexa/Quorvane\nPaper Moons\tLumen Drift\nNight Engine\tKoil Sektor\n"
              "Rain on Dial-Up\tmellowcat\n");

    const std::string scroll = Dumped("scroll.txt");
    // The scroll text has to begin with at least 101 spaces.
    EXPECT_EQ(scroll.substr(0, 101), std::string(101, ' '));
    EXPECT_EQ(scroll.back(), '\n');

    const std::vector<std::string> intro = SplitLines(Dumped("intro.txt"));
    ASSERT_EQ(intro.size(), 12u);
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) {
        for (char c : intro[i]) {
            EXPECT_TRUE(c >= 32 && c <= 95) << "intro line " << i + 1 << ": " << intro[i];
        }
    }
    EXPECT_EQ(intro[5].substr(0, 61), std::string(61, ' '));
    EXPECT_EQ(intro[11].substr(0, 61), std::string(61, ' '));
}

}  // namespace
