// run_state.h -- what lives for the whole run: which screen runs, the hints choice, the seed
#pragma once

enum GameStateId {
    GS_SPLASH = 0,
    GS_MAIN_MENU = 1,
    GS_LEVEL = 2,
    GS_CREDITS = 3,
    GS_CONTROLS = 4,
    GS_RESTART = 6,
    GS_QUIT = 7,
};

// Screens and menu actions write gsmNext; the shell's state loop reads it.
extern int gsmCurrent;
extern int gsmPrevious;
extern int gsmNext;

// Chosen in the main menu; the level and the HUD picture follow it.
extern int tutorialMode;

// Seeds rand with the calendar time, or with the fixed seed when one is set.
void SeedRandom();
void SetFixedSeed(unsigned seed);
