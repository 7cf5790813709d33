// shell/shell.h -- the main routine: start-up, the two loops and the change-over
#pragma once
#include <string_view>

extern int FrameCounter;   // +14 at the start of every reader frame, never reset
extern int QuitRequested;  // set by RequestQuit, read by the reader loop
extern std::string_view IssueTitle;

[[noreturn]] void RunMagazine();
void RequestQuit();  // the reader loop ends at its next exit test

// The phases, for tools that run parts of the program.
void StartUp();  // steps 1..15; ends the process with -1 if the screen cannot be opened
void RunIntroLoop();
void ChangeOver();
void RunReaderLoop();

// One frame's drawing and motion, without the exit test and the present.
void RunIntroFrame();
void RunReaderFrame();
