// bench/issue_setup.h -- what the benchmarks set up: the started magazine and its densest screen
#pragma once

// The whole start-up on the scripted backend, once per process.
void StartMagazineOnce();

struct Screen {
    int section = 1, top = 0, ink = -1;
};

// The 33-line window with the most non-blank characters; the content must be built.
Screen FindDensestScreen();
// Shows it: its section selected and shown, line `top` at the top of the page area.
void ShowScreen(const Screen& screen);
