// music/music.cpp -- tune state and the music operations (to be built)
#include "music/music.h"

#include "platform/platform.h"

int TuneIndex = 1;
int SoundMuted = 0;
int ClickCooldown = 0;
std::string_view TuneTitles[TuneCount + 1];
std::string_view TuneComposers[TuneCount + 1];
const unsigned char* TuneImages[TuneCount + 1];
int TuneImageSizes[TuneCount + 1];

void SetTuneCredits() {}
void TakeTuneImageSizes() {}
void StartIntroTune() {}
void StopIntroTune() {}
void PlayTune(int) {}
void StopTune() {}
void ToggleSound() {}
void SelectTune(int) {}
void TickClickCooldown() {}
