// tools/studio/keys.h -- the studio's own keys, counted as the window delivers them
#pragma once

enum class StudioKey { Help, Intro, Reload, Shot, Previous, Next, Section1 };  // Section1 + n - 1: section n
constexpr int StudioKeyCount = int(StudioKey::Section1) + 10;                 // sections 1..10 by 1..9, 0

void WatchStudioKeys();
// Presses of the key since the last call; a press and release between two frames counts too.
int TakeStudioPresses(StudioKey key);
int TakeSectionPress();  // 1..10 for a digit pressed since the last call, else 0
