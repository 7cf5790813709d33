// shell/reuse.h -- the reader frame's still part (background, thumb, page) kept for the frames after it
#pragma once

extern long long ReusedFrames;  // frames that started from the kept composition

// The background copy, the scrollbar thumb, the scroll keys and the page, in that order; while nothing
// they are drawn from changes, the frame starts from the kept composition instead of drawing them.
void ComposeReaderBase();
void ForgetComposition();
// On unless a tool compares against composing every frame anew.
void SetFrameReuse(bool on);
