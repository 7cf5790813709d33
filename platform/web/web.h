// platform/web/web.h -- what the web backend asks of its JavaScript side (platform/web/library.js)
#pragma once
#include <cstdint>

#include "platform/front.h"

extern "C" {
int WebOpenCanvas(const char* title);  // 0 when the page has no canvas to draw on
void WebCanvasPlace(double box[4]);    // left, top, width, height as the page shows it (CSS pixels)
void WebStartPoint(double point[2]);   // where the gesture that started the magazine was
void WebRunTurns();  // from the next animation frame on, WebTurn once per frame until the end
// The bands of rows of the 800 x 600 RGBA picture put into the canvas; the frame counts as shown even
// with none.
void WebDrawFrame(const std::uint32_t* rgba, const RowBand* bands, int count);
int WebCanvasLost();  // 1 once after the canvas may have lost what it showed (a lost context, a page shown
                      // again)
void WebHidePointer();
[[noreturn]] void WebEnd(int status);  // the closing screen; leaves the turn for good

// Sound: the XM mixer is called back from the page's audio node; the SID tune is a recording.
void WebStartSound();
void WebSidLoad();
void WebSidResume();
void WebSidStop();

// One turn of the program, called by the page's loop; shown = 0 while the page is hidden and shows nothing.
void WebTurn(int shown);

// Converts the rows of an 800 x 600 frame of Pixels that differ from the frame drawn last for the canvas
// and draws them there at once.
void WebHandOver(const std::uint32_t* frame);

// Called by the page's audio node: mixes frames (at most 4096) of the playing tune, 16-bit stereo.
std::int16_t* WebMixXm(int frames);
}
