// platform/scripted/scripted_internal.h -- the seam between the scripted backend and its script runner
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Called by OpenScreen; does nothing while no script is loaded. A loaded script runs as the present hook.
bool ScriptOpensScreen();  // false: the script asks the open to fail

// Writes the frame as PNG (name ending in .png) or binary PPM, leaving the file's bytes in bytes; false
// when the file cannot be written.
bool WriteFrameImage(const std::string& path, const std::uint32_t* frame, std::vector<unsigned char>& bytes);
