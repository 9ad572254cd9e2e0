// sim_state.h -- one line of JSON describing the game, for the headless runner
#pragma once

#include <string>

// The game as a JSON object: states, clock, stockpile, people, buildings, menu ...
std::string SimStateJson(int frame);
