// tests/content_test.cpp -- colour tags, the page selection and the issue's tables as built
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/issue.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "tests/owned_state.h"

namespace {

// Empties every page and colour, then fills the given columns from line 1 on.
void SetPages(const std::vector<std::pair<int, std::vector<std::string_view>>>& pages)
{
    for (auto& row : Owned::SectionText)
        for (auto& cell : row)
            cell = std::string_view();
    // Colours go back to 0 as well, so a colour found later was set after this call.
    for (auto& row : Owned::LineColour)
        for (int& c : row)
            c = 0;
    for (const auto& [n, lines] : pages)
        for (std::size_t i = 0; i < lines.size(); ++i)
            Owned::SectionText[i + 1][n] = lines[i];
}

}  // namespace

// A tag counts only if it fills its cell exactly, in capitals. Its own line already gets the new
// colour and its text is emptied; the colour then holds until the next tag or <END>.
TEST(ColourTags, WholeLineTagsOnlyAndTheColourCarriesOn)
{
    SetPages({{3,
               {"", "<RED>", "text", "<H3>", "", "<red>", "<GREEN> ", "x<BLUE>x", " <BLUE>", "<CYAN>",
                "last", "<END>", "after", "<WHITE>"}},
              {4, {"first", "<PURPLE>", "<END>"}}});
    ApplyColourTags();
    struct Line {
        int line;
        std::string_view text;
        int colour;
    };
    const Line expected[] = {
        {0, "", 0},        {1, "", 1},          {2, "", 2},          {3, "text", 2},
        {4, "<H3>", 2},    {5, "", 2},          {6, "<red>", 2},     {7, "<GREEN> ", 2},
        {8, "x<BLUE>x", 2}, {9, " <BLUE>", 2},  {10, "", 8},         {11, "last", 8},
        {12, "<END>", 0},  {13, "after", 0},    {14, "<WHITE>", 0},  {15, "", 0},
    };
    for (const Line& e : expected) {
        EXPECT_EQ(SectionText[e.line][3], e.text) << "line " << e.line;
        EXPECT_EQ(LineColour[e.line][3], e.colour) << "line " << e.line;
    }
    // Every section starts white, whatever the previous one ended with.
    EXPECT_EQ(LineColour[1][4], 1);
    EXPECT_EQ(LineColour[2][4], 7);
    EXPECT_EQ(LineColour[3][4], 0);
    // Column 0 belongs to no section and gets no colour.
    EXPECT_EQ(LineColour[1][0], 0);
}

TEST(ColourTags, EveryTagGivesItsCode)
{
    const std::vector<std::string_view> tags = {"<WHITE>", "<RED>",    "<GREEN>",  "<BLUE>", "<GREY>",
                                                "<YELLOW>", "<PURPLE>", "<CYAN>", "<WHITE>", "<END>"};
    SetPages({{1, tags}});
    ApplyColourTags();
    for (int line = 1; line <= 9; ++line) {
        EXPECT_EQ(LineColour[line][1], line == 9 ? 1 : line) << tags[line - 1];
        EXPECT_EQ(SectionText[line][1], "");
    }
}

TEST(ColourTags, StopAtLine5000WithoutAnEnd)
{
    // Section 12 ends on its first line while 13 has no end, so the stop has to be found for each
    // section by itself.
    SetPages({{13, {"<GREY>"}}, {12, {"<END>"}}});
    for (int line = 2; line <= PageLineLimit; ++line)
        Owned::SectionText[line][13] = "text";
    // A tag on the very last line must still be applied: the limit is inclusive.
    Owned::SectionText[PageLineLimit][13] = "<CYAN>";
    ApplyColourTags();
    EXPECT_EQ(LineColour[4999][13], 5);
    EXPECT_EQ(LineColour[PageLineLimit][13], 8);
    EXPECT_EQ(SectionText[PageLineLimit][13], "");
    EXPECT_EQ(LineColour[1][12], 0);
}

TEST(SelectSection, CopiesAllLinesAndStopsCountingAtTheFirstEnd)
{
    SetPages({{2, {"a", "<END>", "b", "<END>", "c"}}, {5, {}}, {6, {"<END>", "x", "<END>"}}});
    // Fills every line of section 5, so that anything a later selection fails to overwrite shows
    // up as "old".
    for (int line = 1; line <= PageLineLimit; ++line)
        Owned::SectionText[line][5] = "old";  // a long page without an end
    // Values other than 0, so that a reset inside SelectSection would be noticed.
    Owned::TopLine = 7;
    Owned::SubLineOffset = -4;

    SelectSection(5);
    // Without an <END> the count is 1, even though all the lines are copied.
    EXPECT_EQ(LineCount, 1);
    EXPECT_EQ(PageLines[PageLineLimit], "old");

    SelectSection(2);
    EXPECT_EQ(LineCount, 2);
    EXPECT_EQ(TopLine, 7) << "the scroll position is navigation's, reset by ShowSection";
    EXPECT_EQ(SubLineOffset, -4);
    const std::string_view page[] = {"", "a", "<END>", "b", "<END>", "c", ""};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(PageLines[i], page[i]) << "line " << i;
    EXPECT_EQ(PageLines[PageLineLimit], "") << "nothing of the previous page survives";
    EXPECT_EQ(PageLines[4000], "");

    SelectSection(6);
    EXPECT_EQ(LineCount, 1);
    EXPECT_EQ(PageLines[3], "<END>");

    // Neither 0 nor 99 is a section; both calls must return and leave the count at 1.
    SelectSection(0);
    EXPECT_EQ(LineCount, 1);
    SelectSection(99);
    EXPECT_EQ(LineCount, 1);
}

TEST(IssueContent, CaptionsAndTheScrollTextStart)
{
    SetSectionCaptions();
    // Indexed by section number, hence the empty entry for 0.
    const std::string_view captions[] = {"",
                                         "Editorial.",
                                         "Monthly Chart.",
                                         "Monthly Overview.",
                                         "Group Of The Month.",
                                         "Group Release Stats.",
                                         "Yearly Stats.",
                                         "Yearly Overview.",
                                         "Group Of The Year.",
                                         "Alltime Stats.",
                                         "Alltime Overview.",
                                         "Monthly Interview.",
                                         "Interface Help.",
                                         "Rules."};
    for (int n = 0; n <= SectionCount; ++n)
        EXPECT_EQ(SectionCaptions[n], captions[n]);
    StartScrollText();
    // The scroll text begins as 101 blanks, to which the issue's pieces are later added.
    EXPECT_EQ(ScrollText, std::string(101, ' '));
}

TEST(IssueContent, BuiltFromTheEmbeddedIssue)
{
    SetPages({});
    // Must come before BuildIssueContent, which appends to the scroll text already there.
    StartScrollText();
    BuildIssueContent();
    std::string scroll(101, ' ');
    for (int i = 0; i < IssueScrollPieces.count; ++i)
        scroll += IssueScrollPieces.lines[i];
    EXPECT_EQ(ScrollText, scroll);

    for (int n = 1; n <= SectionCount; ++n) {
        const TextBlock& block = IssueSections[n];
        SCOPED_TRACE(testing::Message() << "section " << n);
        ASSERT_GT(block.count, 0);
        ASSERT_LE(block.count, PageLineLimit);
        EXPECT_EQ(block.lines[block.count - 1], "<END>");
        for (int i = 0; i < block.count; ++i) {
            // Block lines count from 0 and page lines from 1. Comparing addresses rather than text
            // proves that the cells view the embedded issue and hold no copy.
            const std::string_view cell = SectionText[i + 1][n];
            if (!cell.empty()) {  // colour tags are emptied; everything else points into the issue
                ASSERT_EQ(cell.data(), block.lines[i].data()) << "line " << i + 1;
            }
        }
        SelectSection(n);
        // Equal only if the closing <END> is also the first one; an earlier <END> would cut the
        // page short.
        EXPECT_EQ(LineCount, block.count);
        EXPECT_EQ(LineColour[LineCount][n], 0);
        // Every line before the end needs a colour code from 1 to 8; 0 is kept for the end and
        // what follows it.
        for (int line = 1; line < LineCount; ++line)
            ASSERT_TRUE(LineColour[line][n] >= 1 && LineColour[line][n] <= 8) << "line " << line;
    }
}
