// level_frame.h -- the level's per-frame order and its picture order, composed from every layer
#pragma once

#include "core/level_state.h"

void LevelUpdate();
void LevelDraw();
