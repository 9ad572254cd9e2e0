// splash.h -- the producer's splash screen
#pragma once

extern float splashTimer;
extern float splashAlpha;

void SplashLoad();
void SplashUpdate();
void SplashDraw();
void SplashUnload();
