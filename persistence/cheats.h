// cheats.h -- the developer's Ctrl keys and the cheat file
#pragma once

void CheatKeys();
void CheatFileLoad();
