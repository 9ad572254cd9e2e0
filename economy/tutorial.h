// tutorial.h -- the hints mode, the tutorial step and its two text tables
#pragma once

constexpr int TUTORIAL_STEPS = 10;

extern int tutorialMode;
extern int tutorialStep;
extern float tutorialStepTimer;
extern const char tutorialHints[TUTORIAL_STEPS][100];
extern const char tutorialLines[TUTORIAL_STEPS][50];

// Moves the tutorial from step `from` to the next one; nothing when it stands elsewhere.
void TutorialAdvance(int from);
