// content/language.h -- what the issue's texts and blocks mean, for the program and the issue compiler alike
#pragma once
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

// Colour codes 1..8 are chosen by the page tags and the scroller codes; 9 and 10 are the status
// window's. Below 9 a glyph cell is opaque, from 9 on transparent.
constexpr int ColourCodeCount = 10;
constexpr int TaggedColourCount = 8;
constexpr int HeadingCount = 13;

// Page tags, each a whole line matched byte for byte. Index = colour code, heading number.
constexpr std::string_view EndTag = "<END>";
constexpr std::string_view ColourTags[TaggedColourCount + 1] = {
    "", "<WHITE>", "<RED>", "<GREEN>", "<BLUE>", "<GREY>", "<YELLOW>", "<PURPLE>", "<CYAN>",
};
constexpr std::string_view HeadingTags[HeadingCount + 1] = {
    "",     "<H1>", "<H2>", "<H3>",  "<H4>",  "<H5>",  "<H6>",
    "<H7>", "<H8>", "<H9>", "<H10>", "<H11>", "<H12>", "<H13>",
};

// The colour code a tag line selects, 0 for any other line.
constexpr int ColourTagCode(std::string_view line)
{
    if (line.size() < 5 || line.front() != '<')
        return 0;
    for (int code = 1; code <= TaggedColourCount; ++code)
        if (line == ColourTags[code])
            return code;
    return 0;
}

// 1..13 for a heading line, 0 for text.
constexpr int HeadingNumber(std::string_view line)
{
    if (line.size() < 4 || line.size() > 5 || line[0] != '<' || line[1] != 'H')
        return 0;
    for (int h = 1; h <= HeadingCount; ++h)
        if (line == HeadingTags[h])
            return h;
    return 0;
}

// Scroller codes: "{W}" and so on, the letter's place in ScrollCodeLetters plus 1 is the colour code.
// Any three characters in braces hide their cells, code or not.
constexpr std::string_view ScrollCodeLetters = "WRGBDYPC";

constexpr bool BraceGroupAt(std::string_view text, std::size_t i)
{
    return i + 2 < text.size() && text[i] == '{' && text[i + 2] == '}';
}

// The colour code of the brace group at i, or 0 if there is none or its letter is no code.
constexpr int ScrollCodeAt(std::string_view text, std::size_t i)
{
    if (!BraceGroupAt(text, i))
        return 0;
    const std::size_t n = ScrollCodeLetters.find(text[i + 1]);
    return n == std::string_view::npos ? 0 : int(n) + 1;
}

// Per colour code, the factor of each component of a palette colour (1 keeps it); code 0 is none.
struct TintFactor {
    double red, green, blue;
};
constexpr TintFactor TintFactors[ColourCodeCount + 1] = {
    {1, 1, 1},                                                     // no code 0
    {1, 1, 1},       {1, 0.7, 0.7}, {0.7, 1, 0.7}, {0.7, 0.7, 1},  // white, red, green, blue
    {0.7, 0.7, 0.7}, {1, 1, 0.7},   {1, 0.7, 1},   {0.7, 1, 1},    // grey, yellow, purple, cyan
    {1, 0.8, 0.5},   {1, 1, 0.5},                                  // status values, labels
};

// One component under a factor: the exact product, rounded once with halves to even. A long double
// holds a byte times a double exactly, so the only rounding is the last one.
inline int ScaleComponent(int value, double factor)
{
    return int(std::nearbyintl(static_cast<long double>(value) * static_cast<long double>(factor)));
}

// Upper case for ASCII letters only: code page 437's accented letters stay as they are.
constexpr char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

inline void UpperCase(std::string& s)
{
    for (char& c : s)
        c = AsciiUpper(c);
}

inline std::string UpperCased(std::string s)
{
    UpperCase(s);
    return s;
}

// The byte blocks the issue compiler writes (NAME.bin) and the program links as issue_blob_NAME, one
// BLOCK(id, name) a line: CMakeLists.txt and platform/web/web.cmake read the names from these lines.
#define ISSUE_BLOCKS(BLOCK)                          \
    BLOCK(BackgroundBlock, "background")             \
    BLOCK(ReaderFontSheetBlock, "reader-font-idx")   \
    BLOCK(ReaderFontPaletteBlock, "reader-font-pal") \
    BLOCK(IntroFontSheetBlock, "intro-font-idx")     \
    BLOCK(IntroFontPaletteBlock, "intro-font-pal")   \
    BLOCK(LogoImageBlock, "logo-idx")                \
    BLOCK(LogoPaletteBlock, "logo-pal")              \
    BLOCK(Tune1Block, "tune-1")                      \
    BLOCK(Tune2Block, "tune-2")                      \
    BLOCK(Tune3Block, "tune-3")                      \
    BLOCK(Tune4Block, "tune-4")                      \
    BLOCK(IntroTuneBlock, "intro-sid")

#define ISSUE_BLOCK_ID(id, name) id,
#define ISSUE_BLOCK_NAME(id, name) name,
enum IssueBlock { ISSUE_BLOCKS(ISSUE_BLOCK_ID) IssueBlockCount };
constexpr std::string_view IssueBlockNames[IssueBlockCount] = {ISSUE_BLOCKS(ISSUE_BLOCK_NAME)};
#undef ISSUE_BLOCK_ID
#undef ISSUE_BLOCK_NAME

// Tracker tune n (1..4).
constexpr IssueBlock TuneBlock(int n)
{
    return IssueBlock(Tune1Block + n - 1);
}
