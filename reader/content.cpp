// reader/content.cpp -- the issue's pages and the shown page (to be built)
#include "reader/content.h"

std::string_view SectionText[PageLineLimit + 1][SectionCount + 1];
int LineColour[PageLineLimit + 1][SectionCount + 1];
std::string_view PageLines[PageLineLimit + 1];
int LineCount = 5000;
int ShownSection = 1;
std::string_view SectionCaptions[SectionCount + 1];
std::string ScrollText;

void SetSectionCaptions() {}
void StartScrollText() { ScrollText.assign(101, ' '); }
void BuildIssueContent() {}
void ApplyColourTags() {}
void SelectSection(int) {}
