// reader/status.cpp -- the status window: title, section, tune and composer, the time of day
#include "reader/status.h"

#include <cstdio>
#include <string_view>

#include "assets/reader_font.h"
#include "music/music.h"
#include "platform/platform.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "shell/state.h"

namespace {

// The two transparent colour codes kept for this window: orange for values, yellow for labels.
constexpr int LightOrangeCode = 9;
constexpr int PaleYellowCode = 10;
constexpr int PanelX = 266;

// The panel's clip: 27 whole characters a line, and line 7's two bottom glyph rows cut off.
void PanelLine(int y, std::string_view text, int colourCode)
{
    DrawReaderText(PanelX, y, text, PanelX, 511, 61, 150, colourCode);
}

std::string_view Caption()
{
    return CurrentSection >= 1 && CurrentSection <= SectionCount ? SectionCaptions[CurrentSection]
                                                                 : std::string_view{};
}

}  // namespace

void DrawStatusWindow()
{
    DrawReaderText(282, 40, IssueTitle, 282, 502, 40, 55, PaleYellowCode);
    PanelLine(61, "VIEWING:", PaleYellowCode);
    PanelLine(74, Caption(), LightOrangeCode);
    PanelLine(87, "MODULE PLAYING:", PaleYellowCode);
    bool tune = TuneIndex >= 1 && TuneIndex <= TuneCount;
    if (SoundMuted == 1) {
        PanelLine(101, "Sound is switched off.", LightOrangeCode);
    } else {
        PanelLine(101, tune ? TuneTitles[TuneIndex] : std::string_view{}, LightOrangeCode);
        PanelLine(114, "COMPOSED BY:", PaleYellowCode);
        PanelLine(127, tune ? TuneComposers[TuneIndex] : std::string_view{}, LightOrangeCode);
    }
    TimeOfDay t = LocalTimeOfDay();
    char line[48];
    int n = std::snprintf(line, sizeof line, "SYSTEM TIME: %02d:%02d:%02d", t.hour, t.minute, t.second);
    if (n < 0)
        n = 0;
    if (n >= static_cast<int>(sizeof line))
        n = sizeof line - 1;
    PanelLine(141, std::string_view(line, n), PaleYellowCode);
}
