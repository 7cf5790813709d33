// reader/content.h -- the issue's pages, captions, colour tags and the shown page
#pragma once
#include <string>
#include <string_view>

constexpr int SectionCount = 13;
constexpr int PageLineLimit = 5000;  // lines 0..5000 exist

extern const std::string_view (&SectionText)[PageLineLimit + 1][SectionCount + 1];
extern const int (&LineColour)[PageLineLimit + 1][SectionCount + 1];
extern const std::string_view (&PageLines)[PageLineLimit + 1];
extern const int& LineCount;  // the length of the page in PageLines
extern const std::string_view (&SectionCaptions)[SectionCount + 1];
extern const std::string& ScrollText;

void SetSectionCaptions();
void StartLineCount();     // the length before the first page is selected
void StartScrollText();    // the 101 leading spaces
void BuildIssueContent();  // the pages and the scroll text, then the colour tags
void ApplyColourTags();
void SelectSection(int n);  // the page into PageLines and its LineCount; navigation shows it
