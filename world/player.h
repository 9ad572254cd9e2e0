// player.h -- player movement, the box test and what the player touches
#pragma once

#include "core/game_object.h"

void PlayerMove(GameObject* player);
bool BoxesOverlap(const GameObject* a, const GameObject* b);
GameObject* FindTouchedObject();
