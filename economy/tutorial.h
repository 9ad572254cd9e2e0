// tutorial.h -- the tutorial step and its two text tables (the hints choice is a run record)
#pragma once

#include "core/run_state.h"

constexpr int TUTORIAL_STEPS = 10;

extern int tutorialStep;
extern float tutorialStepTimer;
extern const char tutorialHints[TUTORIAL_STEPS][100];
extern const char tutorialLines[TUTORIAL_STEPS][50];

// Moves the tutorial from step `from` to the next one; nothing when it stands elsewhere.
void TutorialAdvance(int from);
