// content/issue.h -- the issue as the issue compiler embeds it in the program
#pragma once
#include <string_view>

struct ByteBlock {
    const unsigned char* bytes;
    int size;
};

struct TextBlock {
    const std::string_view* lines;  // code page 437 bytes
    int count;
};

// References, bound to what the issue compiler embedded; the studio binds them to the issue it compiles
// while it runs, and changes them only between two frames.
extern const ByteBlock& IssueBackground;      // the 24-bit BMP file image
extern const ByteBlock& IssueReaderFontSheet;  // 2048 x 12 index block
extern const ByteBlock& IssueReaderFontPalette;
extern const ByteBlock& IssueIntroFontSheet;  // 1024 x 16
extern const ByteBlock& IssueIntroFontPalette;
extern const ByteBlock& IssueLogoImage;  // 800 x 130
extern const ByteBlock& IssueLogoPalette;
extern const ByteBlock (&IssueTunes)[5];  // XM images 1..4
extern const ByteBlock& IssueIntroTune;   // PSID image

extern const std::string_view& IssueTitleLine;  // "THE QUORVANE 24"
extern const TextBlock& IssueCaptions;          // thirteen, sections 1..13
extern const TextBlock (&IssueSections)[14];    // 1..13, up to and including "<END>"
extern const TextBlock& IssueScrollPieces;
extern const TextBlock& IssueIntroLines;  // five, as written
extern const TextBlock& IssueIntroScrollPieces;
extern const TextBlock& IssueTributeLines;
extern const TextBlock& IssueTributeScrollPieces;
extern const TextBlock& IssueTuneTitles;  // four
extern const TextBlock& IssueTuneComposers;

extern const int* const& IssuePointerData;
extern const int& IssuePointerDataCount;  // 1427
