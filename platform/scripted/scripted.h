// platform/scripted/scripted.h -- driving the scripted backend from tests and the replay tool
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// Direct control for unit tests. Each change is seen by the program at once, as if the window's
// messages had just been handled.
void ScriptedSetPointer(int x, int y);
void ScriptedSetLeftButton(int down);
void ScriptedSetKey(Key key, bool down);  // going down also sets the pressed-since bit
void ScriptedMoveWheel(int steps);        // the wheel counter moves by steps x the wheel step
void ScriptedSetClock(double seconds);
void ScriptedSetTimeOfDay(int hour, int minute, int second);
void ScriptedSetOpenFails(bool fails);  // OpenScreen returns 0
void ScriptedReset();                   // input, clock, frames and calls back to their start

int ScriptedPresentedFrames();
const std::uint32_t* ScriptedLastFrame();  // FrameWidth x FrameHeight, the last presented frame
// Player calls since the last take, as "MS sid start SUBTUNE", "MS sid resume", "MS sid stop",
// "MS xm play N", "MS xm stop" with MS the clock in milliseconds.
std::vector<std::string> ScriptedTakeCalls();
// Gives the N of "xm play N" for the image the program passed; the replay tool and the tests pass the
// music's own lookup. Without one N is 0.
using ScriptedTuneNamer = int (*)(const unsigned char* image);
void ScriptedSetTuneNamer(ScriptedTuneNamer namer);

// Scripts, for the replay tool. A script is read as frames are presented; see README.md.
using ScriptedStateReader = bool (*)(std::string_view name, std::string& value);
bool ScriptedLoadScript(const std::string& text, std::string& error);  // error names the line
void ScriptedSetStateReader(ScriptedStateReader reader);
// Named in the messages of lines that fail as they run; relative shot files go to its folder.
void ScriptedSetScriptName(const std::string& name);

// Told of each shot once its file is written: the file as the script names it, the path it went to and
// its bytes (the browser edition's replay page shows them).
using ScriptedShotTeller = void (*)(const std::string& file, const std::string& path,
                                    const std::vector<unsigned char>& bytes);
void ScriptedSetShotTeller(ScriptedShotTeller teller);

// Called after every present, for tools that watch each frame (the soak); a loaded script is run by
// this same hook, so the two do not mix.
void ScriptedSetPresentHook(void (*hook)());
