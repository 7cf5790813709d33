// intro/intro.h -- the intro screen: bands, swinging bar, logo, text lines and the tribute switch
#pragma once
#include <string>

extern const std::string (&IntroLines)[6];  // 1..5
extern const double& BarY;
extern const int& BarDown;
extern const int& TributeMode;

void LoadIntroTexts();
void KeepIntroMode();  // after LoadIntroTexts: the texts of the mode the intro is in
void StepIntroMotion();
void DrawIntroBands();
void DrawIntroBar(int top);
void DrawIntroLogo(int x, int y);
void DrawIntroFrame();
void CheckTributeKeys();
