// reader/content.cpp -- the issue's pages, their colour tags, the captions and the shown page
#include "reader/content.h"

#include "content/issue.h"
#include "content/language.h"

namespace Owned {
std::string_view SectionText[PageLineLimit + 1][SectionCount + 1];
int LineColour[PageLineLimit + 1][SectionCount + 1];
std::string_view PageLines[PageLineLimit + 1];
int LineCount = PageLineLimit;
std::string_view SectionCaptions[SectionCount + 1];
std::string ScrollText;
}  // namespace Owned
const std::string_view (&SectionText)[PageLineLimit + 1][SectionCount + 1] = Owned::SectionText;
const int (&LineColour)[PageLineLimit + 1][SectionCount + 1] = Owned::LineColour;
const std::string_view (&PageLines)[PageLineLimit + 1] = Owned::PageLines;
const int& LineCount = Owned::LineCount;
const std::string_view (&SectionCaptions)[SectionCount + 1] = Owned::SectionCaptions;
const std::string& ScrollText = Owned::ScrollText;

void SetSectionCaptions()
{
    for (int n = 1; n <= SectionCount; ++n)
        Owned::SectionCaptions[n] =
            n <= IssueCaptions.count ? IssueCaptions.lines[n - 1] : std::string_view();
}

void StartLineCount()
{
    Owned::LineCount = PageLineLimit;
}

void StartScrollText()
{
    Owned::ScrollText.assign(101, ' ');
}

void BuildIssueContent()
{
    // The views point into the issue, which lives as long as the program (or, in the studio, until
    // the content is built again: then a shorter page leaves nothing of the longer one behind).
    for (int n = 1; n <= SectionCount; ++n) {
        const TextBlock& page = IssueSections[n];
        for (int i = 0; i < PageLineLimit; ++i)
            Owned::SectionText[i + 1][n] = i < page.count ? page.lines[i] : std::string_view();
    }
    for (int i = 0; i < IssueScrollPieces.count; ++i)
        Owned::ScrollText += IssueScrollPieces.lines[i];
    ApplyColourTags();
}

void ApplyColourTags()
{
    for (int n = 1; n <= SectionCount; ++n) {
        int colour = 1;
        for (int line = 1; line <= PageLineLimit && SectionText[line][n] != EndTag; ++line) {
            if (const int code = ColourTagCode(SectionText[line][n]); code != 0) {
                Owned::SectionText[line][n] = std::string_view();
                colour = code;
            }
            Owned::LineColour[line][n] = colour;
        }
    }
}

void SelectSection(int n)
{
    // An unknown section shows the empty column 0.
    const int column = n >= 1 && n <= SectionCount ? n : 0;
    Owned::LineCount = 1;
    bool endFound = false;
    for (int i = 0; i <= PageLineLimit; ++i) {
        Owned::PageLines[i] = Owned::SectionText[i][column];
        if (!endFound && PageLines[i] == EndTag) {
            Owned::LineCount = i;
            endFound = true;
        }
    }
}
