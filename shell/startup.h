// startup.h -- program start-up and shut-down, the window procedure, the state loop
#pragma once

#include <cstdint>

// Runs the whole game on the configured engine backend; returns the exit code.
int HearthmoorMain();
long WindowProc(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);
void GameLoop();

// Where the state loop begins (the splash unless a tool says otherwise).
void SetStartState(int state);
