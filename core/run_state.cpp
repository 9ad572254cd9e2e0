// run_state.cpp -- the run's records: the state ids in force, the hints choice, the seed
#include "core/run_state.h"

#include <cstdlib>
#include <ctime>

// Run lifetime: kept from screen to screen, never reset.
int gsmCurrent;
int gsmPrevious;
int gsmNext;

int tutorialMode = 0;

namespace {

bool seedFixed;
unsigned fixedSeed;

}  // namespace

void SetFixedSeed(unsigned seed)
{
    seedFixed = true;
    fixedSeed = seed;
}

void SeedRandom()
{
    srand(seedFixed ? fixedSeed : static_cast<unsigned>(time(nullptr)));
}
