// game_state.h -- the game-state manager: which screen runs and its six state functions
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

using StateFunction = void (*)();

// One row of the state table.
struct GameState {
    int id;
    StateFunction load, init, update, draw, free, unload;
};

extern int gsmCurrent;
extern int gsmPrevious;
extern int gsmNext;

// The six installed state functions.
extern StateFunction StateLoad;
extern StateFunction StateInit;
extern StateFunction StateUpdate;
extern StateFunction StateDraw;
extern StateFunction StateFree;
extern StateFunction StateUnload;

void NoOp();
void GsmInit();
void GsmUpdate();

// Seeds rand with the calendar time, or with the fixed seed when one is set.
void SeedRandom();
void SetFixedSeed(unsigned seed);
