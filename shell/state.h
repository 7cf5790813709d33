// shell/state.h -- what the main routine keeps that the other subsystems read, and the quit request
#pragma once
#include <string_view>

extern const int& FrameCounter;   // +14 at the start of every reader frame, never reset
extern const int& QuitRequested;  // set by RequestQuit, read by the reader loop
extern const std::string_view& IssueTitle;

void RequestQuit();     // the reader loop ends at its next exit test
void TakeIssueTitle();  // the title line of the issue as it stands
