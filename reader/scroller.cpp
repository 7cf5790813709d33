// reader/scroller.cpp -- the colour-coded scroller along the bottom of the reader
#include "reader/scroller.h"

#include "assets/reader_font.h"
#include "content/language.h"
#include "reader/content.h"
#include "reader/navigation.h"

namespace Owned {
// A 1-based position in ScrollText of the window's first character; at 0 the window is empty.
int ScrollerPos = 0;
int ScrollerOffset = 0;
int ScrollerColour = 1;
int ScrollerNextColour = 1;
}  // namespace Owned
const int& ScrollerPos = Owned::ScrollerPos;
const int& ScrollerOffset = Owned::ScrollerOffset;
const int& ScrollerColour = Owned::ScrollerColour;
const int& ScrollerNextColour = Owned::ScrollerNextColour;

namespace {

// 97 cells of 8 pixels span 776 columns, enough to reach past the right clip at 753.
constexpr int WindowLength = 97;
constexpr int CellAdvance = 8;
constexpr int BandY = 569;

// Positions are 1-based; 0 and positions past the end hold no code.
int CodeAtPos(int pos)
{
    if (pos < 1)
        return 0;
    return ScrollCodeAt(ScrollText, static_cast<std::size_t>(pos - 1));
}

std::string_view Window()
{
    std::string_view text = ScrollText;
    if (ScrollerPos < 1 || static_cast<std::size_t>(ScrollerPos) > text.size())
        return {};
    return text.substr(static_cast<std::size_t>(ScrollerPos - 1), WindowLength);
}

}  // namespace

void UpdateBottomScroller()
{
    // Drawing changes ScrollerColour at every code in the window, so each frame must start again
    // from the colour in force at its left end.
    Owned::ScrollerColour = Owned::ScrollerNextColour;
    DrawScrollerText(ScrollerOffset, BandY, Window(), 24, 753, 0, 600);
    Owned::ScrollerOffset += ScrollerSpeed;
    int length = static_cast<int>(ScrollText.size());
    // Moving left at speed -2 from offset 0 gives -2; stepping to the next character and adding 8
    // gives 6, exactly where that character already stood.
    if (ScrollerSpeed <= 0 && ScrollerOffset < 0) {
        // The character leaving on the left decides the colour the next frame starts with.
        if (int code = CodeAtPos(ScrollerPos))
            Owned::ScrollerNextColour = code;
        Owned::ScrollerPos += 1;
        if (ScrollerPos > length)
            Owned::ScrollerPos = 0;
        Owned::ScrollerOffset += CellAdvance;
    }
    // The mirror case: offset 8 at speed 2 becomes 10, then 2 with the previous character in
    // front. Here the wrap goes from 1 straight to the end, without the empty position 0.
    if (ScrollerSpeed > 0 && ScrollerOffset > CellAdvance) {
        if (int code = CodeAtPos(ScrollerPos))
            Owned::ScrollerNextColour = code;
        Owned::ScrollerPos -= 1;
        if (ScrollerPos < 1)
            Owned::ScrollerPos = length;
        Owned::ScrollerOffset -= CellAdvance;
    }
}

void DrawScrollerText(int x, int y, std::string_view text, int clipLeft, int clipRight, int clipTop,
                      int clipBottom)
{
    int hidden = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (int code = ScrollCodeAt(text, i))
            Owned::ScrollerColour = code;
        if (BraceGroupAt(text, i))
            hidden = 3;
        if (hidden == 0) {
            int k = static_cast<unsigned char>(text[i]);
            // Control bytes share glyph 0 with the space. 'A' is 65, so glyph 33 and strip column
            // 298.
            int glyph = k >= 32 ? k - 32 : 0;
            DrawReaderGlyph(x, y, glyph * 9 + 1, clipLeft, clipRight, clipTop, clipBottom, ScrollerColour);
        }
        if (hidden > 0)
            --hidden;
        x += CellAdvance;
    }
}
