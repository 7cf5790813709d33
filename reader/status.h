// reader/status.h -- the status window's text
#pragma once

void DrawStatusWindow();
