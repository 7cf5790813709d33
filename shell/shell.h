// shell/shell.h -- the main routine: start-up, the two loops and the change-over
#pragma once

[[noreturn]] void RunMagazine();

// Start-up's steps that take the issue's content (1..9) and its pictures (11, 12); the studio takes them
// again after a change.
void LoadIssue();
void LoadIssuePictures();

// The phases, for tools that run parts of the program.
void StartUp(int fullScreen = 1);  // steps 1..15 (the studio opens a window); ends the process with -1 if
                                  // the screen cannot be opened
void RunIntroLoop();
void ChangeOver();
void RunReaderLoop();

// One pass of each loop, without the reader's wait: false when the pass's exit test ends its loop.
bool IntroStep();
bool ReaderStep();
// The whole program after start-up as turns, for a host that owns the loop and calls one per frame:
// each runs the phase in hand one step, and the change-over's 50 ms and the reader's 1 ms are waits on
// the clock that the turns let pass. Ends the process after the reader.
void MagazineTurn();

// One frame's drawing and motion, without the exit test and the present.
void RunIntroFrame();
void RunReaderFrame();
