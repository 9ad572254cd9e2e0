// startup.h -- program start-up and shut-down, the window procedure, the state loop
#pragma once

#include <cstdint>

#include "persistence/settings.h"

// Runs the whole game on the configured engine backend; returns the exit code.
int HearthmoorMain();
long WindowProc(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);
void GameLoop();

// Where the state loop begins (the splash unless a tool says otherwise).
void SetStartState(int state);
// The game proper keeps its settings, the command line overriding them; tools and tests
// run without.
void UseSettings(const SettingsOverride& override);
