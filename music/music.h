// music/music.h -- tune state, credits and the music operations
#pragma once
#include <string_view>

constexpr int TuneCount = 4;
constexpr int ClickCooldownFrames = 15;
constexpr int IntroSubtune = 2;  // song 3, counted from 0

extern const int& TuneIndex;
extern const int& SoundMuted;
extern const int& ClickCooldown;
extern const std::string_view (&TuneTitles)[TuneCount + 1];
extern const std::string_view (&TuneComposers)[TuneCount + 1];
extern const unsigned char* const (&TuneImages)[TuneCount + 1];
extern const int (&TuneImageSizes)[TuneCount + 1];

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
