// level_update.h -- the level's per-frame order and the day clock
#pragma once

constexpr float DAY_LENGTH = 90.0f;
constexpr float TRADING_CLOSES = 81.0f;

extern float dayTimer;
extern int victoryPending;

void LevelUpdate();
