// tests/issuec_test.cpp -- the issue compiler refuses broken content with a message that says where
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/content_copy.h"

namespace {

// Breaks the issue's content in a copy and checks that the issue compiler refuses it with a
// message naming the file and the fault. A test writes or patches files under content/, calls
// Compile, and searches the joined output in Result for a fragment of the expected message. A
// broken file stays broken until the test overwrites, removes or renews it, so the steps inside
// one test build on each other and their order matters. Further down, small helpers assemble tune
// modules byte by byte, so that a single size field can be made wrong.
struct Result {
    int status;
    std::string output;
};

// A copy of the issue's content that a test may break.
class IssueCompiler : public testing::Test {
protected:
    // Must stay above dir: members are initialised in the order they are declared, and dir is read
    // from this one.
    const ContentCopy copy;
    const std::string dir = copy.dir;

    // The compiler's status and everything it printed.
    Result Compile()
    {
        // Standard output comes first and errors after it, not in the order they were printed, so
        // tests look for fragments and never compare the whole text.
        const ReplayResult r = copy.Compile();
        return {r.status, r.out + r.err};
    }

    void Write(const std::string& path, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the compiler runs. Old content is replaced and a missing file is created, but not a
        // missing directory.
        std::ofstream(dir + "/content/" + path, std::ios::binary) << text;
    }

    // Overwrites bytes of a content file in place.
    void Patch(const std::string& path, std::size_t at, const std::string& bytes)
    {
        // Opening for both reading and writing keeps the rest of the file; writing alone would
        // empty it. This mode does not create a missing file, and a failed open makes the write do
        // nothing without a word.
        std::fstream f(dir + "/content/" + path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(std::streamoff(at));
        f.write(bytes.data(), std::streamsize(bytes.size()));
    }

    // Tests that depend on shipped content ask this first, so a missing file is reported as such
    // and not as a wrong compiler message.
    bool Exists(const std::string& path) { return std::ifstream(dir + "/content/" + path).good(); }
};

}  // namespace

// The untouched content has to pass, or the refusals in the other tests would prove nothing about
// the damage they make.
TEST_F(IssueCompiler, AcceptsTheIssue)
{
    const Result r = Compile();
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(IssueCompiler, RefusesABrokenBackgroundWithWhatIsWrong)
{
    ASSERT_TRUE(Exists("background.bmp")) << "content/background.bmp is missing";
    // Each case overwrites header bytes at offset at. The values are little-endian, and strings
    // with zero bytes are given their length, because a plain literal would end at the first zero:
    // 36 01 00 00 is 310 where 54 is required.
    struct Case {
        std::size_t at;
        std::string bytes, message;
    } cases[] = {
        {0, "XM", "signature \"BM\" is missing"},
        {10, std::string("\x36\x01\0\0", 4), "must start at byte 54"},
        {22, std::string("\x58\x02\0\0", 4), "800 x 600"},  // height 600 stays; width is patched below
        {28, std::string("\x20\0", 2), "bit depth is 32"},
        {30, std::string("\x01\0\0\0", 4), "compressed"},
    };
    // Eight bytes from offset 18 cover the width and the height together. Both become 0x0320,
    // which is 800, so the message must report the picture as 800 x 800.
    cases[2] = {18, std::string("\x20\x03\0\0\x20\x03\0\0", 8), "the picture is 800 x 800"};
    for (const Case& c : cases) {
        // Each case starts from fresh content; otherwise the damage of the case before could be
        // reported in place of this one.
        copy.Renew();
        Patch("background.bmp", c.at, c.bytes);
        const Result r = Compile();
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.output.find("background.bmp"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(IssueCompiler, RefusesAFontSheetOfTheWrongForm)
{
    ASSERT_TRUE(Exists("reader-font.bmp")) << "content/reader-font.bmp is missing";
    // Offset 28 holds the bit depth in a BMP header, and 0x18 is 24.
    Patch("reader-font.bmp", 28, std::string("\x18\0", 2));
    Result r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("reader-font.bmp: error: the bit depth is 24, it must be 8"), std::string::npos)
        << r.output;

    copy.Renew();
    // In an 8-bit BMP with a full palette the pixels start at 54 + 256 * 4 = 1078, so this changes
    // one pixel, 100 bytes into the first stored row, to entry 9.
    Patch("reader-font.bmp", 1078 + 100, "\x09");  // a palette entry the sheet may not use
    r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("uses palette entry 9"), std::string::npos) << r.output;
}

TEST_F(IssueCompiler, RefusesBadPointerData)
{
    ASSERT_TRUE(Exists("pointer.txt")) << "content/pointer.txt is missing";
    // Every cell is one digit and a space, so cell n sits at character 2n. Cell 17 is 1 * 16 + 1,
    // which the message calls cell (1, 1) of icon 1.
    std::string icons;
    for (int i = 0; i < 1280; ++i)
        icons += i == 17 ? "4 " : "0 ";
    // Twenty of the 21 buttons, seven numbers each, beginning with x, y, width and height. Each
    // step below adds its own last button, so only that one decides the outcome.
    const std::string buttons =
        "72 58 169 17 140 140 255\n72 77 169 17 140 140 255\n72 97 169 17 140 140 255\n"
        "72 116 169 17 140 140 255\n72 136 169 17 140 140 255\n539 58 169 17 140 140 255\n"
        "539 77 169 17 140 140 255\n539 96 169 17 140 140 255\n539 115 169 17 140 140 255\n"
        "539 135 169 17 140 140 255\n730 61 21 14 255 100 70\n28 60 21 14 255 100 70\n"
        "764 107 16 15 140 140 255\n764 554 16 15 140 140 255\n339 17 21 15 200 200 255\n"
        "364 17 21 15 200 200 255\n389 17 21 15 200 200 255\n414 17 21 15 200 200 255\n"
        "351 1 0 0 0 0 0\n695 45 28 11 140 140 255\n";
    Write("pointer.txt", "# icons\n" + icons + "\n" + buttons + "57 45 34 11 140 140 255\n");
    Result r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("pointer.txt:2: error: icon 1 cell (1, 1) is 4; icon cells are 0..3"),
              std::string::npos) << r.output;

    // Character 34 is cell 17, so the icons are valid from here on and the button checks can be
    // reached.
    icons[34] = '0';
    Write("pointer.txt", icons + "\n" + buttons + "57 160 34 11 140 140 255\n");
    r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("button 21 overlaps the page area"), std::string::npos) << r.output;

    // This button covers rows 50 to 60 and button 12 starts at row 60, so they share a single row,
    // the smallest overlap there is.
    Write("pointer.txt", icons + "\n" + buttons + "30 50 34 11 140 140 255\n");
    r = Compile();
    EXPECT_NE(r.output.find("button 21 overlaps button 12"), std::string::npos) << r.output;

    // Without the last button there are 1280 + 20 * 7 = 1420 numbers, seven short.
    Write("pointer.txt", icons + "\n" + buttons);
    r = Compile();
    EXPECT_NE(r.output.find("holds 1420 numbers; it must hold 1427"), std::string::npos) << r.output;
}

TEST_F(IssueCompiler, RefusesPagesOutsideTheirForm)
{
    // The pattern stands outside the quotes so that the shell expands it, while the quotes protect
    // the directory name. Section 3 must be empty first, or its own page would clash with the ones
    // written here.
    RunCommand("rm -f '" + dir + "'/content/sections/03-*.txt");
    Write("sections/03-test.txt", "\nline\n<END>\n");
    Write("sections/03-again.txt", "\nline\n<END>\n");
    Result r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("03-test.txt: error: section 3 already comes from"), std::string::npos) << r.output;
    // The second page has to go, or the duplicate section would also be reported in the steps
    // below.
    RunCommand("rm -f '" + dir + "'/content/sections/03-again.txt");

    Write("sections/03-test.txt", "\nno end here\n");
    r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("03-test.txt: error: the page has no \"<END>\" line"), std::string::npos) << r.output;

    Write("sections/03-test.txt", "ok\nthe \xE2\x98\x83 snowman\n<END>\n");
    r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("03-test.txt:2:5: error: character '\xE2\x98\x83' (U+2603) is not in the code page 437 repertoire"),
              std::string::npos) << r.output;

    // Three box characters, a space and 81 letters make 85 characters but 91 bytes, so the
    // expected 85 proves that the width is counted in characters.
    Write("sections/03-test.txt", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 " + std::string(81, 'x') + "\n<END>\n");
    r = Compile();
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("03-test.txt:1: error: the line is 85 characters; the page shows 80"),
              std::string::npos)
        << r.output;

    // The "<END>" line counts too: 5000 lines of text and the end line give 5001.
    std::string longPage;
    for (int i = 0; i < 5000; ++i)
        longPage += "x\n";
    Write("sections/03-test.txt", longPage + "<END>\n");
    r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("03-test.txt:5001: error: the page is 5001 lines long"), std::string::npos) << r.output;
}

TEST_F(IssueCompiler, ChecksTheIntroTextsAndTheScrollCodes)
{
    Write("intro.txt",
          "[lines]\none\ntwo\nthree\nfour ~\nfive {curly}\n[scroll]\nhello\n"
          "[tribute lines]\nA\nB\nc\nD\nE\n[tribute scroll]\nX\n");
    Result r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("intro.txt:5:6: error: the intro font has no glyph for '~'"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("intro.txt:6: error: \"{curly}\" is not one of {number}, {month} and {MONTH}"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("intro.txt:12:1: error: the intro font has no glyph for 'c'"), std::string::npos) << r.output;

    Write("intro.txt", "[lines]\n1\n2\n3\n4\n" + std::string(51, 'A') + "\n[tribute lines]\nA\nB\nC\nD\nE\n");
    r = Compile();
    EXPECT_NE(r.output.find("intro.txt:6: error: the line is 51 characters"), std::string::npos) << r.output;

    Write("scroll.txt", "plain {R}red{X}hidden\n");
    // The intro.txt above is still broken, so the status says nothing about the scroll text and
    // only the warning is checked. "{X}" starts at column 13, after "plain ", "{R}" and "red".
    r = Compile();
    EXPECT_NE(r.output.find("scroll.txt:1:13: warning: \"{X}\" is no colour code"), std::string::npos) << r.output;
}

TEST_F(IssueCompiler, RefusesABrokenIssueFile)
{
    const std::string head = "number: 24\nmonth: December 2026\ntitle: THE QUORVANE {number}\n";
    const std::string captions = "[captions]\n1.\n2.\n3.\n4.\n5.\n6.\n7.\n8.\n9.\n10.\n11.\n12.\n13.\n";
    const std::string tunes = "[tunes]\nA | a\nB | b\nC | c\nD | d\n";
    // Lengths are measured after the fields are filled in: "Rules for {month} only." is 23
    // characters as typed but 29 with "December 2026" in it.
    const struct {
        std::string text, message;
    } cases[] = {
        {"month: December 2026\ntitle: T\n" + captions + tunes, "issue.txt: error: has no \"number:\" line"},
        {"number: twenty\nmonth: M\ntitle: T\n" + captions + tunes,
         "issue.txt:1: error: the number must be a whole number from 1 to 9999, not \"twenty\""},
        {"number: 024\nmonth: M\ntitle: T\n" + captions + tunes, "issue.txt:1: error: the number must be"},
        {"number: 24\nmonth: M\ntitle: T\nvolume: 3\n" + captions + tunes, "issue.txt:4: error: expected"},
        {head + "[captions]\n1.\n" + tunes, "[captions] needs thirteen lines, one a section (found 1)"},
        {head + captions + "A caption far, far too long.\n" + tunes,
         "issue.txt:18: error: the caption is 28 characters"},
        {head + captions + "[tunes]\nA | a\nB - b\nC | c\nD | d\n",
         "issue.txt:20: error: write the title, \" | \", then the composer"},
        {head + captions + "[tunes]\nA | a\nB | b\nC | c\nSeventeen letters | d\n",
         "issue.txt:22: error: the title must have 1 to 16 characters"},
        {"number: 24\nmonth: M\ntitle: THE QUORVANE {numero}\n" + captions + tunes,
         "issue.txt: error: \"{numero}\" is not one of {number}, {month} and {MONTH}"},
        {"number: 24\nmonth: M\ntitle: THE QUORVANE MAGAZINES {number}\n" + captions + tunes,
         "the title is 25 characters; the title bar shows 24"},
        // Given twice, a field would leave the build and the compiler to pick different ones.
        {"number: 24\nmonth: M\nnumber: 25\ntitle: T\n" + captions + tunes,
         "issue.txt:3: error: \"number:\" is given again; it was given on line 1"},
        {head + "month: January 2027\n" + captions + tunes,
         "issue.txt:4: error: \"month:\" is given again; it was given on line 2"},
        {head + "title: T\n" + captions + tunes, "issue.txt:4: error: \"title:\" is given again"},
        {head + captions + "[captions]\n" + tunes,
         "issue.txt:18: error: [captions] is given again; it was given on line 4"},
        {head + "[captions]\n{foo}.\n2.\n3.\n4.\n5.\n6.\n7.\n8.\n9.\n10.\n11.\n12.\n13.\n" + tunes,
         "issue.txt:5: error: \"{foo}\" is not one of {number}, {month} and {MONTH}"},
        {head + "[captions]\n1.\n2.\n3.\n4.\n5.\n6.\n7.\n8.\n9.\n10.\n11.\n12.\nRules for {month} only.\n" +
             tunes,
         "issue.txt:17: error: the caption is 29 characters"},
    };
    for (const auto& c : cases) {
        Write("issue.txt", c.text);
        const Result r = Compile();
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(IssueCompiler, FillsInTheNumberAndTheMonth)
{
    Write("issue.txt",
          "number: 31\nmonth: July 2027\ntitle: THE QUORVANE {number}\n[captions]\n"
          "1.\n2.\n3.\n4.\n5.\n6.\n7.\n8.\n9.\n10.\n11.\n12.\nRules of issue {number}.\n[tunes]\n"
          "A | a\nB | b\nC | c\nD | d\n");
    // "{x}" is neither a field nor a colour code and must come through unchanged, as must the
    // space at the end of the line.
    Write("scroll.txt", "{W}Issue {number} of {month}, {MONTH} {x} \n");
    const Result r = Compile();
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string data = ReadWholeFile(dir + "/out/issue_data.cpp");
    // The searched text includes the quotes, so the whole string in the generated source must
    // match and not just a part of it.
    EXPECT_NE(data.find("\"THE QUORVANE 31\""), std::string::npos);
    EXPECT_NE(data.find("\"{W}Issue 31 of July 2027, JULY 2027 {x} \""), std::string::npos);
    EXPECT_NE(data.find("\"Rules of issue 31.\""), std::string::npos);
}

TEST_F(IssueCompiler, RefusesBrokenTunes)
{
    // Write cannot make a directory, so it is made here in case the content has none.
    RunCommand("mkdir -p '" + dir + "/content/tunes'");
    Write("tunes/tune-2.xm", "Extended Module: but nothing else follows");
    Result r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("tune-2.xm: error: the file is 41 bytes, too short"), std::string::npos)
        << r.output;

    RunCommand("rm -f '" + dir + "/content/tunes/tune-2.xm'");
    // With tune-2.xm removed, this run must report both the bad intro tune and the missing module.
    Write("tunes/intro.sid", "RSID" + std::string(200, '\0'));
    r = Compile();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("intro.sid: error: not a PSID tune"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("tune-2.xm: error: is missing; the issue needs it"), std::string::npos) << r.output;
}

namespace {

std::string Le(unsigned v, int bytes)
{
    // Lowest byte first, so Le(0x0104, 2) gives 04 01. At most four bytes may be asked for, since
    // a 32-bit value cannot be shifted by 32.
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += char(v >> 8 * i & 0xFF);
    return s;
}

// A small module: one pattern header, then the given instruments.
std::string SmallXm(unsigned patternLength, unsigned patternData, int instruments, const std::string& rest)
{
    std::string h = "Extended Module: " + std::string(20, ' ') + "\x1A" + std::string(20, ' ');
    // The header size counts from its own field: 4 bytes, eight 2-byte fields and the 256-byte
    // order table make 276.
    h += Le(0x0104, 2) + Le(276, 4) + Le(1, 2) + Le(0, 2) + Le(4, 2) + Le(1, 2) + Le(unsigned(instruments), 2);
    h += Le(0, 2) + Le(6, 2) + Le(125, 2) + std::string(256, '\0');
    // The pattern header is 4 + 1 + 2 + 2 = 9 bytes, so 9 is the honest patternLength and other
    // values contradict the data.
    return h + Le(patternLength, 4) + Le(0, 1) + Le(64, 2) + Le(patternData, 2) + rest;
}

std::string SampledInstrument(unsigned size, unsigned sampleHeader)
{
    std::string i = Le(size, 4) + std::string(22, 'i') + Le(0, 1) + Le(1, 2) + Le(sampleHeader, 4);
    // The fields above take 33 bytes; 263 adds 230 zeros. A size under 33 adds none, where the
    // bare unsigned subtraction would wrap to a huge count.
    i += std::string(size > i.size() ? size - i.size() : 0, '\0');
    return i + Le(4, 4) + std::string(36, '\0') + "\1\2\3\4";
}

}  // namespace

TEST_F(IssueCompiler, RefusesModulesWhoseSizesDoNotAddUp)
{
    RunCommand("mkdir -p '" + dir + "/content/tunes'");
    Write("tunes/tune-3.xm", SmallXm(9, 0, 1, SampledInstrument(263, 40)));
    Result r = Compile();
    // Whole, so it reaches the player, and without a note it plays nothing.
    ASSERT_NE(r.output.find("tune-3.xm: error: the module plays silence"), std::string::npos) << r.output;

    // Each module spoils one size. In the first, length plus data is 0xFFFFFFFF + 1, which wraps
    // to 0 in 32 bits; later ones promise two instruments, claim 20 bytes for 33, or give sample
    // headers no size.
    const struct {
        std::string module, message;
    } cases[] = {
        {SmallXm(0xFFFFFFFF, 1, 0, ""), "pattern 0"},
        {SmallXm(0, 0, 0, ""), "pattern 0"},
        {SmallXm(9, 0, 2, Le(0, 4) + std::string(25, '\0')), "instrument 1"},
        {SmallXm(9, 0, 1, SampledInstrument(20, 40)), "instrument 1"},
        {SmallXm(9, 0, 1, SampledInstrument(263, 0)), "instrument 1"},
    };
    for (const auto& c : cases) {
        Write("tunes/tune-3.xm", c.module);
        r = Compile();
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.output.find("tune-3.xm: error: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(IssueCompiler, RefusesMalformedUtf8WithItsPlace)
{
    // Overlong forms of 'A', a newline and '/', then the surrogate U+D800 and U+110000, which is
    // past the last code point. A decoder that only joins the bits would accept them.
    for (const char* bad : {"\xC1\x81", "\xC0\x8A", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        Write("sections/03-monthly-overview.txt", std::string("ok\nsay ") + bad + "\n<END>\n");
        const Result r = Compile();
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_NE(r.output.find("03-monthly-overview.txt:2:5: error: is not valid UTF-8"), std::string::npos)
            << r.output;
    }
}

TEST_F(IssueCompiler, RefusesPointerNumbersOutOfRange)
{
    ASSERT_TRUE(Exists("pointer.txt")) << "content/pointer.txt is missing";
    std::string icons;
    for (int i = 0; i < 1280; ++i)
        icons += "0 ";
    std::string buttons;
    // Buttons 10 wide stand 30 apart in the top rows, so they never touch, and the last button at
    // row 20 clears them all.
    for (int e = 0; e < 20; ++e)
        buttons += std::to_string(30 * e) + " 0 10 10 1 2 3\n";
    for (const char* last : {"4294967326 20 10 10 1 2 3", "2147483647 20 1 10 1 2 3", "30 20 2147483647 10 1 2 3"}) {
        Write("pointer.txt", icons + "\n" + buttons + last + "\n");
        const Result r = Compile();
        EXPECT_EQ(r.status, 1) << last;
        EXPECT_NE(r.output.find("pointer.txt:22: error: "), std::string::npos) << last << ": " << r.output;
    }
}
