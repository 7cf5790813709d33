// intro/intro.cpp -- the intro screen (to be built)
#include "intro/intro.h"

std::string IntroLines[6];
std::string IntroScrollText;
double BarY = 70.0;
int BarDown = 1;
int TributeMode = 0;

void LoadIntroTexts() {}
void StepIntroMotion() {}
void DrawIntroBands() {}
void DrawIntroBar(int) {}
void DrawIntroLogo(int, int) {}
void DrawIntroFrame() {}
void CheckTributeKeys() {}
