// tests/issuec_broken_test.cpp -- broken content, each refused or warned about with a message an editor
// can act on; the broken tunes are made from the issue's own by changing a few bytes
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "tests/content_copy.h"

namespace {

using Content = ContentCopy;

// Reads two bytes with the low one first: 04 01 gives 0x0104. The casts matter where char is
// signed, as 0xFF would otherwise widen to -1 and set all the higher bits.
unsigned U16(const std::string& b, std::size_t at)
{
    return (unsigned char)b[at] | (unsigned char)b[at + 1] << 8;
}

unsigned U32(const std::string& b, std::size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

// Fills the packed data of patterns first..last-1 of a module with one byte.
void FillPatterns(const Content& c, const std::string& file, unsigned last, char fill)
{
    std::string b = c.Read(file);
    // The module header's size field stands at 60 and counts from there, so the sum is the offset
    // of the first pattern header.
    std::size_t at = 60 + U32(b, 60);
    // Stops at the module's own pattern count, held at 70, or at last if that is smaller; 256
    // therefore means every pattern.
    for (unsigned p = 0; p < U16(b, 70) && p < last; ++p) {
        // A pattern header begins with its own length, which leads to the packed data; the size of
        // that data is at offset 7.
        const std::size_t data = at + U32(b, at), size = U16(b, at + 7);
        // The size stays as it was, so the later patterns keep their offsets and the module still
        // passes for well formed up to the data itself.
        b.replace(data, size, std::string(size, fill));
        at = data + size;
    }
    c.Write(file, b);
}

// Counts the places where part occurs. The search goes on one character after each hit, so
// overlapping hits count too.
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// One way to break a good copy of the content. The message need only be a part of what the
// compiler prints, so a case can leave out the path before it and numbers that depend on the tune.
struct Case {
    const char* name;
    std::function<void(const Content&)> breakIt;
    int status;
    const char* message;
};

// Zero bytes are passed as a std::string with a length, because a plain literal would end at the
// first zero. In tune-1 the first pattern header starts at 336 and its row count is at 341, low
// byte first, so 01 01 makes 257 rows. Cases with status 0 only warn, and the issue still
// compiles.
const Case Cases[] = {
    // Tunes the structural walk let through and the players refuse or play as silence.
    {"PatternWithNoRows", [](const Content& c) { c.Patch("tunes/tune-1.xm", 341, std::string("\0\0", 2)); },
     1, "tune-1.xm: error: pattern 0 has 0 rows (bytes 341-342); a pattern has 1..256"},
    {"PatternOf257Rows", [](const Content& c) { c.Patch("tunes/tune-1.xm", 341, "\x01\x01"); }, 1,
     "tune-1.xm: error: pattern 0 has 257 rows"},
    {"PatternOf65535Rows", [](const Content& c) { c.Patch("tunes/tune-1.xm", 341, "\xFF\xFF"); }, 1,
     "tune-1.xm: error: pattern 0 has 65535 rows"},
    {"BpmZero", [](const Content& c) { c.Patch("tunes/tune-1.xm", 78, std::string("\0\0", 2)); }, 1,
     "tune-1.xm: error: the BPM is 0 (bytes 78-79); it must be 32..255"},
    {"TempoTooHigh", [](const Content& c) { c.Patch("tunes/tune-1.xm", 76, "\xFF\xFF"); }, 1,
     "tune-1.xm: error: the tempo is 65535 ticks a row (bytes 76-77); it must be 1..31"},
    {"PackedDataOfFF", [](const Content& c) { FillPatterns(c, "tunes/tune-1.xm", 1, '\xFF'); }, 1,
     "tune-1.xm: error: the packed data of pattern 0 ("},
    {"EveryPatternEmpty", [](const Content& c) { FillPatterns(c, "tunes/tune-2.xm", 256, '\x80'); }, 1,
     "tune-2.xm: error: the module plays silence: its first 10 seconds swing by 0 of 65535"},
    {"SidplayerFlag",
     [](const Content& c) {
         // Sets the lowest bit and keeps the other flags, so the refusal can come from that bit
         // alone.
         c.Patch("tunes/intro.sid", 119, std::string(1, char(c.Read("tunes/intro.sid")[119] | 1)));
     },
     1, "intro.sid: error: the flags 0x"},
    {"RelocationPastMemory", [](const Content& c) { c.Patch("tunes/intro.sid", 120, "\x04\xFF"); }, 1,
     "intro.sid: error: the relocation range (bytes 120-121) starts at page 0x04 and has 255 pages"},
    {"SidThatStaysSilent",
     [](const Content& c) {
         // Init and play both an RTS at the load address.
         std::string b = c.Read("tunes/intro.sid");
         // The header is 124 bytes long and the load address follows it with its low byte first,
         // so the tune's code starts at 126.
         const unsigned load = U16(b, 124);
         // Bytes 10..13 are the init and play addresses, high byte first, unlike the load address:
         // a load address of 0x1000 would be written as 10 00 10 00.
         b.replace(10, 4, {char(load >> 8), char(load), char(load >> 8), char(load)});
         b[126] = '\x60';
         c.Write("tunes/intro.sid", b);
     },
     1, "intro.sid: error: song 3 plays silence"},
    // A player that crashes on a tune refuses it; the compiler goes on to say so. Here the filter
    // routine's last RTS is an illegal opcode, so the 6502 runs on into the data behind it.
    {"PlayerThatCrashes",
     [](const Content& c) {
         const std::string b = c.Read("tunes/intro.sid");
         // The four bytes store to 0xD418 and return; adding 3 reaches the return. An intro tune
         // put in place of this one must contain them, since npos + 3 wraps round to 2, inside the
         // header.
         c.Patch("tunes/intro.sid", b.find("\x8D\x18\xD4\x60") + 3, "\x34");
     },
     1, "intro.sid: error: libsidplayfp "},
    // Only regular files are read: a pipe or a device in a file's place would hang the compiler.
    {"PipeWhereAFileBelongs",
     [](const Content& c) {
         // mkfifo does not replace an existing file, so the text is removed first. The quotes keep
         // a path with spaces in one piece.
         RunCommand("rm '" + c.Path("scroll.txt") + "' && mkfifo '" + c.Path("scroll.txt") + "'");
     },
     1, "scroll.txt: error: is a named pipe (FIFO), not a regular file; the issue reads only regular files"},
    {"DeviceWhereAPictureBelongs",
     [](const Content& c) { RunCommand("ln -sf /dev/zero '" + c.Path("logo.bmp") + "'"); }, 1,
     "logo.bmp: error: is a character device, not a regular file"},
    {"PipeNamedLikeAPage",
     [](const Content& c) { RunCommand("mkfifo '" + c.Path("sections/01-aaa.txt") + "'"); }, 1,
     "01-aaa.txt: error: is a named pipe (FIFO)"},
    {"EmptyScrollText", [](const Content& c) { c.Write("scroll.txt", "# nothing to scroll\n"); }, 1,
     "scroll.txt: error: has no text; without it the bottom scroller shows only spaces"},
    // Messages.
    {"ControlBytesInANameShownEscaped",
     [](const Content& c) { c.Write("sections/05-\x1B[2J.txt", "<END>\n"); }, 1, "05-\\x1B[2J.txt"},
    {"CharacterShownAsItself", [](const Content& c) { c.Write("intro.txt", "[lines]\n\xC3\x89T\xC3\x89\n"); },
     1, "intro.txt:2:1: error: the intro font has no glyph for '\xC3\x89' (U+00C9)"},
    {"CodeShownAsItsCharacters", [](const Content& c) { c.Write("scroll.txt", "{W}a {\xC3\x89} b \n"); }, 0,
     "scroll.txt:1:6: warning: \"{\xC3\x89}\" is no colour code"},
    {"VersionInOneBase", [](const Content& c) { c.Patch("tunes/tune-3.xm", 58, "\x03\x01"); }, 1,
     "tune-3.xm: error: the XM version is 0x0103, it must be 0x0104"},
    {"CrLineEndingsInAPage", [](const Content& c) { c.Write("sections/13-rules.txt", "one\rtwo\r<END>\r"); },
     1, "13-rules.txt:1:4: error: a carriage return without a line feed: the file has CR-only line endings"},
    {"CrLineEndingsInThePointerFile", [](const Content& c) { c.Write("pointer.txt", "# icons\r0 0 0\r"); }, 1,
     "pointer.txt:1: error: a carriage return without a line feed"},
    {"ShortBmp", [](const Content& c) { c.Write("logo.bmp", "BM6x"); }, 1,
     "logo.bmp: error: the file is 4 bytes, too short for the 54 bytes of BMP headers"},
    {"ShortModule", [](const Content& c) { c.Write("tunes/tune-4.xm", "Extended Module: short"); }, 1,
     "tune-4.xm: error: the file is 22 bytes, too short"},
    {"DirectoryNamedLikeAPage",
     [](const Content& c) { RunCommand("mkdir '" + c.Path("sections/01-aaa.txt") + "'"); }, 1,
     "01-aaa.txt: error: is a directory, not a section page"},
    {"DirectoryWhereAFileBelongs",
     [](const Content& c) {
         // As with the pipe, the text has to go before mkdir can take its name.
         RunCommand("rm '" + c.Path("scroll.txt") + "' && mkdir '" + c.Path("scroll.txt") + "'");
     },
     1, "scroll.txt: error: is a directory; the issue needs a file here"},
    {"MisspeltBlockHeader",
     [](const Content& c) {
         std::string t = c.Read("intro.txt");
         // The header is 16 characters long and must be in intro.txt, as replace throws when find
         // returns npos.
         t.replace(t.find("[tribute scroll]"), 16, "[tribute scrol]");
         c.Write("intro.txt", t);
     },
     1, "error: unknown block header \"[tribute scrol]\"; the blocks are [lines], [scroll]"},
    // Nothing changed silently.
    {"TrailingBytesAfterThePicture",
     [](const Content& c) { c.Write("background.bmp", c.Read("background.bmp") + "tail"); }, 0,
     "background.bmp: warning: the file is 1440058 bytes; the 4 after the pixel data's 1440054 are left out"},
    {"NoIntroScroll",
     [](const Content& c) {
         std::string t = c.Read("intro.txt");
         // With no length given, erase cuts from the header to the end of the file, so any block
         // placed after this one would go too.
         t.erase(t.find("[tribute scroll]"));
         c.Write("intro.txt", t);
     },
     1, "intro.txt: error: the [tribute scroll] block is missing; without it the scroller shows only spaces"},
    {"ScrollPieceThatLooksLikeAComment",
     [](const Content& c) { c.Write("scroll.txt", "# pieces\n{W}one \n#1 in the chart \n{R}two \n"); }, 0,
     "scroll.txt:3: warning: the line starts with \"#\", so it is a comment and not shown"},
    {"IntroLineThatLooksLikeAComment",
     [](const Content& c) {
         std::string t = c.Read("intro.txt");
         t.insert(t.find('\n', t.find("[lines]\n") + 8) + 1, "#1 IN THE CHART\n");
         c.Write("intro.txt", t);
     },
     0, "intro.txt:8: warning: the line starts with \"#\""},
    {"TuneLineThatLooksLikeAComment",
     [](const Content& c) {
         std::string t = c.Read("issue.txt");
         const std::size_t tunes = t.find("\n[tunes]\n");
         t.insert(t.find('\n', tunes + 9) + 1, "#1 Hit | nobody\n");
         c.Write("issue.txt", t);
     },
     0, "issue.txt:29: warning: the line starts with \"#\""},
};

class BrokenContent : public testing::TestWithParam<Case> {};

TEST_P(BrokenContent, IsRefusedOrWarnedAboutWithWhatAndWhere)
{
    // Every case breaks a fresh copy, so no damage carries over and the cases can run in any
    // order.
    const Content c;
    GetParam().breakIt(c);
    const ReplayResult r = c.Compile();
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// The case names become test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenContent, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(BrokenContentMessages, ComeOncePerCauseAndAtMostTwentyPerFile)
{
    // All the damage is compiled in one run, so the total in the summary can be checked against
    // the sum of its causes.
    const Content c;
    std::string page;
    for (int i = 0; i < 30; ++i)
        page += "snow \xE2\x98\x83\n";
    c.Write("sections/13-rules.txt", page + "<END>\n");
    // Four carriage returns with one cause, which must give one message.
    c.Write("sections/12-interface-help.txt", "a\rb\rc\r<END>\r");
    RunCommand("mkdir '" + c.Path("sections/01-aaa.txt") + "'");
    std::string intro = c.Read("intro.txt");
    intro.replace(intro.find("[tribute scroll]"), 16, "[tribute scrol]");
    c.Write("intro.txt", intro);
    // A song of 256 orders that all name a pattern the module does not have.
    c.Patch("tunes/tune-1.xm", 64, std::string("\0\1", 2));
    // The order table takes the 256 bytes from 80 to 335, so the first pattern header at 336 is
    // untouched. Each order now names pattern 255.
    c.Patch("tunes/tune-1.xm", 80, std::string(256, '\xFF'));
    const ReplayResult r = c.Compile();
    EXPECT_EQ(r.status, 1);
    // The page has 30 bad characters, one a line: 20 are shown and the other 10 are only counted.
    // Of the 256 bad orders 20 are shown as well, which leaves 236.
    EXPECT_EQ(Count(r.err, "error: character"), 20) << r.err;
    EXPECT_EQ(Count(r.err, "tune-1.xm: error: order "), 20) << r.err;
    EXPECT_NE(r.err.find("tune-1.xm: error: 236 more errors not shown"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("13-rules.txt: error: 10 more errors not shown"), std::string::npos) << r.err;
    // The total includes the errors not shown: 30 characters, 256 orders, 1 for the line endings,
    // 1 for the directory and 2 for intro.txt make 290.
    EXPECT_NE(r.err.find("quorvane-issuec: 290 errors"), std::string::npos) << r.err;
    EXPECT_EQ(Count(r.err, "12-interface-help.txt"), 1) << r.err;
    EXPECT_EQ(Count(r.err, "already comes from"), 0) << r.err;
    EXPECT_EQ(Count(r.err, "01-aaa.txt"), 1) << r.err;
    // The lines of the unknown block are not taken for tribute lines: the header and the missing
    // block are all that is said.
    EXPECT_EQ(Count(r.err, "intro.txt"), 2) << r.err;
}

}  // namespace
