// tests/text_edition_test.cpp -- the issue compiler's text edition: its characters, its font and its errors
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "tests/content_copy.h"

namespace {

// Runs the issue compiler as a separate program on a copy of the content and searches the files
// and messages it leaves. A test edits files under dir, calls Issuec directly or through Page,
// which first writes the font, and then looks for fragments of HTML or of the error text. Since
// googletest builds a new fixture object for each test, edits are made to that test's own
// ContentCopy. The member copy must stay declared before dir, which is initialised from it.
class TextEdition : public testing::Test {
protected:
    const ContentCopy copy;
    const std::string dir = copy.dir;

    ReplayResult Issuec(const std::string& args)
    {
        // The arguments go to the command line as they are, so callers put their own single quotes
        // around paths.
        return RunCommand("'" QUORVANE_ISSUEC "' " + args);
    }

    // The page made with `font` as the font's bytes.
    ReplayResult Page(const std::string& font)
    {
        // The temporary stream closes at the end of this statement, so the font is fully on disk
        // before the compiler starts. Binary mode keeps the bytes as given.
        std::ofstream(dir + "/font.woff2", std::ios::binary) << font;
        return Issuec("--text-edition '" + dir + "/content' '" + dir + "/font.woff2' '" + dir +
                      "/page.html'");
    }
};

std::set<std::string> Utf8Characters(const std::string& text)
{
    std::set<std::string> found;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        // Bytes of the form 10xxxxxx continue a character, so a character runs up to the next byte
        // that is not one: C3 A9 becomes one entry of two bytes. The lead byte itself is not
        // checked.
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        found.insert(text.substr(i, n));
        i += n;
    }
    return found;
}

}  // namespace

TEST_F(TextEdition, ListsEveryCharacterOfThePagesForTheFont)
{
    const ReplayResult r = Issuec("--text-edition-characters '" + dir + "/content' '" + dir + "/chars.txt'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::set<std::string> listed = Utf8Characters(ReadWholeFile(dir + "/chars.txt"));
    for (const char* page : {"sections/01-editorial.txt", "sections/02-monthly-chart.txt",
                             "sections/11-monthly-interview.txt", "sections/13-rules.txt", "scroll.txt"}) {
        for (const std::string& c : Utf8Characters(ReadWholeFile(dir + "/content/" + page))) {
            // Line feeds separate the lines of a page and need no glyph, so the list may lack
            // them.
            if (c != "\n") {
                EXPECT_TRUE(listed.count(c)) << "'" << c << "' of " << page;
            }
        }
    }
}

TEST_F(TextEdition, EmbedsTheFontAndAsksForNothingElse)
{
    // The lengths cover each kind of base64 padding: one byte ends in "==", two in "=", three in
    // none. The last case has a zero byte and bytes above 0x7F; its explicit length of 4 keeps the
    // string from ending at the zero.
    const struct {
        std::string font, base64;
    } cases[] = {
        {"A", "QQ=="}, {"AB", "QUI="}, {"ABC", "QUJD"}, {std::string("\xff\0\x10\x80", 4), "/wAQgA=="}};
    for (const auto& c : cases) {
        const ReplayResult r = Page(c.font);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string page = ReadWholeFile(dir + "/page.html");
        EXPECT_NE(page.find("url(data:font/woff2;base64," + c.base64 + ")"), std::string::npos) << c.base64;
        // An address or a src attribute would make a browser fetch something, so the page must
        // hold neither.
        EXPECT_EQ(page.find("http:"), std::string::npos);
        EXPECT_EQ(page.find("https:"), std::string::npos);
        EXPECT_EQ(page.find(" src="), std::string::npos);
    }
}

TEST_F(TextEdition, WarnsOfACaptionWhoseAnchorIsTakenAndGivesItAnother)
{
    std::string issue = ReadWholeFile(dir + "/content/issue.txt");
    // The line feeds on both sides make this match a whole line, and the 16 replaced below is the
    // length of that text with both of them.
    const std::size_t at = issue.find("\nMonthly Chart.\n");
    ASSERT_NE(at, std::string::npos);
    // "Editorial!" and "Editorial." differ in punctuation alone, so both lead to the anchor
    // "editorial".
    issue.replace(at, 16, "\nEditorial!\n");
    std::ofstream(dir + "/content/issue.txt", std::ios::binary) << issue;
    const ReplayResult r = Page("x");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(
        r.err.find("issue.txt: warning: \"Editorial!\" would have the anchor #editorial of \"Editorial.\"; "
                   "it gets #editorial-2"),
        std::string::npos)
        << r.err;
    const std::string page = ReadWholeFile(dir + "/page.html");
    EXPECT_NE(page.find("<section id=\"editorial\""), std::string::npos);
    EXPECT_NE(page.find("<section id=\"editorial-2\""), std::string::npos);
    // Searching again from one past the first match shows that the id occurs once. The closing
    // quote in the pattern keeps "editorial-2" from matching.
    EXPECT_EQ(page.find("id=\"editorial\"", page.find("id=\"editorial\"") + 1), std::string::npos);
}

// The section with the id `id` of the page `html`.
std::string SectionOf(const std::string& html, const std::string& id)
{
    // The pattern stops after the id's closing quote, so further attributes may follow. An id that
    // is not there gives an empty string, in which the search for the expected fragment then
    // fails.
    const std::size_t at = html.find("<section id=\"" + id + "\"");
    return at == std::string::npos ? "" : html.substr(at, html.find("</section>", at) - at);
}

TEST_F(TextEdition, KnowsTablesHeadingsAndRulesFromThePagesMarksAlone)
{
    const std::string box =
        " ┌──────┬──────┐\n │ NAME │ TOWN │\n ├──────┼──────┤\n │ Vell │ Ysk  │\n"
        " └──────┴──────┘\n";
    // In each case found must occur in the section and absent must not, so a page that shows the
    // lines in both forms fails too.
    const struct {
        std::string lines, found, absent;
    } cases[] = {
        // a marked box with columns is a table with header cells; the same box unmarked keeps its lines
        {"<<< cities\n" + box + ">>>\n",
         "<th scope=\"col\" role=\"columnheader\"> <i aria-hidden=\"true\">│</i> NAME", "class=\"wide"},
        {"<<< cities\n" + box + ">>>\n",
         "<tr class=\"ln frame t1\" aria-hidden=\"true\"><td colspan=\"2\"> ┌──────┬──────┐</td></tr>",
         "<div class=\"wide"},
        {box, "<div class=\"wide", "<table"},
        // a header over a rule, marked, is a table too; its columns follow the header's words
        {"<<< towns\n  TOWN      PEOPLE\n  ────────────────\n  Ysk          310\n>>>\n",
         "<td class=\"n\" role=\"cell\" data-h=\"PEOPLE\">   310</td>", "<div class=\"wide"},
        // the words of a banner are the heading's text; the art is hidden from screen readers
        {"<<< banner --small HI\n█  █ ▀█▀\n█▀▀█  █\n▀  ▀ ▀▀▀\n>>>\n",
         "<h3 class=\"art banner t1\" id=\"group-of-the-year-hi\"><span class=\"word\">HI</span>"
         "<span class=\"lines\" aria-hidden=\"true\">",
         "role=\"img\""},
        // the words are text, whatever they hold
        {"<<< banner --small \"</h3><script>\n█\n>>>\n",
         "<span class=\"word\">&quot;&lt;/h3&gt;&lt;script&gt;</span>", "<script>"},
        // a line of ─ is a rule, not art; a numbered rule gets its id
        {"  ──────────\n", "role=\"separator\"", "Block art"},
        {"  4.2  Ballots come in by\n       the last day.\n", "id=\"rule-4-2\"",
         "\n<span class=\"ln\">       the"},
    };
    for (const auto& c : cases) {
        // Each case replaces the whole section file, so no marks are left over from the case
        // before.
        std::ofstream(dir + "/content/sections/08-group-of-the-year.txt", std::ios::binary)
            << c.lines << "<END>\n";
        const ReplayResult r = Page("x");
        ASSERT_EQ(r.status, 0) << r.err;
        // Cutting out the one section keeps tables and art elsewhere in the page from deciding the
        // result.
        const std::string section = SectionOf(ReadWholeFile(dir + "/page.html"), "group-of-the-year");
        EXPECT_NE(section.find(c.found), std::string::npos) << c.lines << section;
        EXPECT_EQ(section.find(c.absent), std::string::npos) << c.lines << section;
    }
}

TEST_F(TextEdition, RefusesWhatItCannotUseAndWritesNothing)
{
    // This page breaks the third case below. The font is written so that its absence cannot be the
    // reason for that failure.
    std::ofstream(dir + "/content/sections/08-group-of-the-year.txt", std::ios::binary) << "no end line\n";
    std::ofstream(dir + "/font.woff2", std::ios::binary) << "x";
    // Wrong arguments end with status 2 and bad content with 1. The first two command lines are
    // each one path short.
    const struct {
        std::string args, message;
        int status;
    } cases[] = {
        {"--text-edition '" + dir + "/content' '" + dir + "/page.html'", "usage:", 2},
        {"--text-edition-characters '" + dir + "/content'", "usage:", 2},
        {"--text-edition '" + dir + "/content' '" + dir + "/font.woff2' '" + dir + "/page.html'",
         "has no \"<END>\" line", 1},
    };
    for (const auto& c : cases) {
        const ReplayResult r = Issuec(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::ifstream(dir + "/page.html").good()) << c.args;
    }
    // The good section is put back, which leaves the unreadable font as the error to be reported.
    RunCommand("cp '" QUORVANE_SOURCE_DIR "/content/sections/08-group-of-the-year.txt' '" + dir +
               "/content/sections/'");
    const ReplayResult r =
        Issuec("--text-edition '" + dir + "/content' '" + dir + "/none.woff2' '" + dir + "/page.html'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("none.woff2: cannot be read"), std::string::npos) << r.err;
    EXPECT_FALSE(std::ifstream(dir + "/page.html").good());
}
