// platform/web/web.h -- what the web backend asks of its JavaScript side (platform/web/library.js)
#pragma once
#include <cstdint>

#include "platform/front.h"

extern "C" {
int WebOpenCanvas(const char* title);       // 0 when the page has no canvas to draw on
void WebCanvasPlace(double box[4]);         // left, top, width, height as the page shows it (CSS pixels)
void WebCanvasSize(int size[2], int most);  // its width and height in device pixels, at most most
void WebStartPoint(double point[2]);        // where the gesture that started the magazine was
int WebStartSection();                      // the section the page asks the reader to open on, or 0
void WebRunTurns();  // from the next animation frame on, WebTurn once per frame until the end
// The bands of rows of the w x h RGBA picture put into the canvas at x, y (after painting the whole canvas
// black when clear is 1); frame is the 800 x 600 RGBA frame it was scaled from. The frame counts as shown
// even with no band.
void WebDrawFrame(const std::uint32_t* frame, const std::uint32_t* rgba, int x, int y, int w, int h,
                  const RowBand* bands, int count, int clear);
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

// Draws the rows of an 800 x 600 frame of Pixels that differ from the frame drawn last onto the canvas at
// once, placed and scaled as the desktop's window shows it, in device pixels.
void WebHandOver(const std::uint32_t* frame);
// The hand-over's comparison: the bands of rows of the frame that differ from the canvas's, those rows
// taken as the canvas's; after WebForgetCanvas every row, as one band.
int WebTakeChangedRows(const std::uint32_t* frame, RowBand* bands);
void WebForgetCanvas();
// The frame pixel shown at a point of the page (CSS pixels), as the desktop maps its window's pixels.
void WebPointToFrame(double x, double y, int* fx, int* fy);

// Called by the page's audio node: mixes frames (at most 4096) of the playing tune, 16-bit stereo.
std::int16_t* WebMixXm(int frames);
}
