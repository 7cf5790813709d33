// tests/text_rules_test.cpp -- the issue compiler refuses pages and intro lines that the magazine cannot
// show or that its own Rules page forbids, each with file, line and reason
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/content_copy.h"

namespace {

// Feeds the issue compiler one faulty text at a time and checks that it fails with the right file,
// line and reason. Each entry of Broken becomes a test of its own through
// INSTANTIATE_TEST_SUITE_P, named by CaseName from its what. The test writes text over file in a
// new ContentCopy, compiles, and looks for message in the output. A last test goes the other way,
// with lines that resemble the faulty ones but must compile.
struct Fixture {
    const char* what;
    std::string file, text, message;
};

const Fixture Broken[] = {
    {"a chart row with an odd total", "sections/03-monthly-overview.txt",
     "\n  ┌────────────────────────┐\n  │ DEMOS                  │\n  ├─────┬──────────┬───────┤\n"
     "  │ POS │ TITLE    │   PTS │\n  ├─────┼──────────┼───────┤\n  │   1 │ Velour   │ 1,105 │\n"
     "  └─────┴──────────┴───────┘\n<END>\n",
     "03-monthly-overview.txt:7: error: the chart row has 1105 points; every place gives 10, 8, 6, 4 or 2"},
    {"more points than its ballots can give", "sections/03-monthly-overview.txt",
     "\n  ┌──────────────────────────────┐\n  │ DEMOS                        │\n"
     "  ├─────┬──────────┬─────┬───────┤\n  │ POS │ TITLE    │ BAL │   PTS │\n"
     "  ├─────┼──────────┼─────┼───────┤\n  │   1 │ Velour   │  10 │   112 │\n"
     "  └─────┴──────────┴─────┴───────┘\n<END>\n",
     "03-monthly-overview.txt:7: error: 10 ballots cannot give 112 points"},
    {"a chart without a header row", "sections/03-monthly-overview.txt",
     "\n  ┌───────────────────────────┐\n  │ GROUPS                    │\n  ├─────┬──────┬───────┬──────┤\n"
     "  │   1 │ +2   │ Okkul │  611 │\n  └─────┴──────┴───────┴──────┘\n<END>\n",
     "03-monthly-overview.txt:5: error: the chart row has 611 points"},
    {"a place held twice in one competition", "sections/03-monthly-overview.txt",
     "\n 2026-09  demo      Upholstery                     The Quarry 2026     1st 2,162\n"
     " 2026-09  demo      Low Pressure                   The Quarry 2026     1st 1,040\n<END>\n",
     "03-monthly-overview.txt:3: error: Low Pressure is 1st in the demo competition of The Quarry 2026, a "
     "place "
     "line 2 already holds"},
    {"an odd total on the release list", "sections/03-monthly-overview.txt",
     "\n 2026-09  demo      Upholstery                     The Quarry 2026     1st 1,105\n<END>\n",
     "03-monthly-overview.txt:2: error: the release has 1,105 points"},
    {"a box row one cell wider than its frame", "sections/03-monthly-overview.txt",
     "\n  ┌──────────┐\n  │ DEMOS    │\n  │ The Orrery │\n  └──────────┘\n<END>\n",
     "03-monthly-overview.txt:4: error: the box row is 14 columns wide; its frame (line 2) is 12"},
    {"a box row narrower than its frame", "sections/03-monthly-overview.txt",
     "\n  ╔══════════╗\n  ║ DEMOS   ║\n  ╚══════════╝\n<END>\n",
     "03-monthly-overview.txt:3: error: the box row is 11 columns wide; its frame (line 2) is 12"},
    {"a box that is never closed", "sections/03-monthly-overview.txt",
     "\n  ┌──────────┐\n  │ DEMOS    │\n\n<END>\n",
     "03-monthly-overview.txt:4: error: the box opened on line 2 has no side here at column 3"},
    {"a page line over 80 characters", "sections/03-monthly-overview.txt",
     "\n" + std::string(81, 'x') + "\n<END>\n",
     "03-monthly-overview.txt:2: error: the line is 81 characters; the page shows 80"},
    {"a band line of the intro over 43 characters", "intro.txt",
     "[lines]\none\ntwo\n" + std::string(44, 'A') +
         "\nfour\nfive\n[scroll]\nhello\n"
         "[tribute lines]\nA\nB\nC\nD\nE\n[tribute scroll]\nX\n",
     "intro.txt:4: error: the line is 44 characters; it is drawn in black on a band 700 pixels wide, where "
     "43 "
     "fit"},
    {"a tribute band line over 43 characters", "intro.txt",
     "[lines]\none\ntwo\nthree\nfour\nfive\n[scroll]\nhello\n"
     "[tribute lines]\nA\nB\nC\n" +
         std::string(45, 'D') + "\nE\n[tribute scroll]\nX\n",
     "intro.txt:13: error: the line is 45 characters; it is drawn in black on a band"},
};

// "a box row narrower than its frame" -> "ABoxRowNarrowerThanItsFrame"
std::string CaseName(const testing::TestParamInfo<Fixture>& info)
{
    // Googletest takes letters, digits and underscores in a parameter's name and wants each name
    // to be unique. Two entries whose what differs in spaces or punctuation alone would therefore
    // clash.
    std::string name;
    bool up = true;
    for (const char* c = info.param.what; *c; ++c) {
        // The cast matters because isalnum and toupper are undefined for negative values, which a
        // plain char can hold.
        if (std::isalnum((unsigned char)*c)) {
            name += up ? char(std::toupper((unsigned char)*c)) : *c;
            up = false;
        } else {
            // A run of other characters leaves this set just once more, so it adds nothing to the
            // name but a capital on the next letter. Digits pass through unchanged: "over 80
            // characters" gives "Over80Characters".
            up = true;
        }
    }
    return name;
}

class TextRules : public testing::TestWithParam<Fixture> {};

TEST_P(TextRules, RefusesWithFileLineAndReason)
{
    const Fixture& f = GetParam();
    // A new copy for each case keeps one broken file from causing the errors of the next.
    const ContentCopy copy;
    copy.Write(f.file, f.text);
    const ReplayResult r = copy.Compile();
    // EXPECT rather than ASSERT, so a wrong status does not hide the output that the next check
    // prints.
    EXPECT_EQ(r.status, 1) << f.what;
    EXPECT_NE((r.out + r.err).find(f.message), std::string::npos) << f.what << "\n" << r.out + r.err;
}

INSTANTIATE_TEST_SUITE_P(BrokenFixtures, TextRules, testing::ValuesIn(Broken), CaseName);

// What the rules must leave alone: the Rules page's own points table, prose with numbers, a box beside
// text.
TEST(TextRulesAccept, TablesThatBreakNoRule)
{
    // The 131 is odd but stands in a sentence, not in a chart row. Both releases are 1st, but at
    // The Quarry 2026 and The Quarry 2025, which are two competitions. The "-" shows that a
    // release may come without a total.
    const ContentCopy copy;
    copy.Write("sections/03-monthly-overview.txt",
               "\n  ┌─────────┬────┬────┐\n  │ place   │ 1  │ 5  │\n  ├─────────┼────┼────┤\n"
               "  │ points  │ 10 │  2 │\n  └─────────┴────┴────┘\n  It took 131 points from 41 ballots.\n"
               " 2026-09  demo      Upholstery                     The Quarry 2026     1st 2,162\n"
               " 2025-09  demo      Cloud Chamber                  The Quarry 2025     1st     -\n<END>\n");
    const ReplayResult r = copy.Compile();
    EXPECT_EQ(r.status, 0) << r.out + r.err;
}

}  // namespace
