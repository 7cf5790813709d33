// shell/shell.h -- the main routine: start-up, the two loops and the change-over
#pragma once

[[noreturn]] void RunMagazine();

// The phases, for tools that run parts of the program.
void StartUp();  // steps 1..15; ends the process with -1 if the screen cannot be opened
void RunIntroLoop();
void ChangeOver();
void RunReaderLoop();

// One frame's drawing and motion, without the exit test and the present.
void RunIntroFrame();
void RunReaderFrame();
