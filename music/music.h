// music/music.h -- tune state, credits and the music operations
#pragma once
#include <string_view>

constexpr int TuneCount = 4;
constexpr int ClickCooldownFrames = 15;
constexpr int IntroSubtune = 2;  // song 3, counted from 0

extern int TuneIndex;
extern int SoundMuted;
extern int ClickCooldown;
extern std::string_view TuneTitles[TuneCount + 1];
extern std::string_view TuneComposers[TuneCount + 1];
extern const unsigned char* TuneImages[TuneCount + 1];
extern int TuneImageSizes[TuneCount + 1];

void SetTuneCredits();
void TakeTuneImageSizes();
void StartIntroTune();
void StopIntroTune();
void PlayTune(int n);
void StopTune();
void ToggleSound();
void SelectTune(int n);
void TickClickCooldown();
int TuneOfImage(const unsigned char* image);  // the tune 1..TuneCount whose image this is, else 0
