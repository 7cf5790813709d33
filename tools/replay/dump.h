// tools/replay/dump.h -- writing out what the program carries of the issue
#pragma once

// Writes the blocks and texts as files under dir; false when a file cannot be written.
bool DumpContent(const char* dir);
