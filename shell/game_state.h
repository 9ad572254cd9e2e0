// game_state.h -- the game-state manager: which screen runs and its six state functions
#pragma once

#include "core/run_state.h"

using StateFunction = void (*)();

// One row of the state table.
struct GameState {
    int id;
    StateFunction load, init, update, draw, free, unload;
};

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
