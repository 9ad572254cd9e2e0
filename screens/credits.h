// credits.h -- the credits pages
#pragma once

extern int creditsPage;
extern float creditsTimer;
extern float creditsAlpha;

void CreditsLoad();
void CreditsUpdate();
void CreditsDraw();
void CreditsFree();
void CreditsUnload();
