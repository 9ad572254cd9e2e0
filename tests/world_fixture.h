// world_fixture.h -- world objects placed by hand for the tests of whole level frames
#pragma once

#include "core/game_object.h"
#include "world/level.h"

// A traveller selling wood, walking `step` units a frame north (south when negative).
inline GameObject* Traveller(float x, float y, float step = 1.0f, int asking = 5)
{
    GameObject traveller = {};
    traveller.kind = KIND_TRAVELLER;
    traveller.x = x;
    traveller.y = y;
    traveller.width = 32.0f;
    traveller.height = 32.0f;
    traveller.subtype = RES_WOOD;
    traveller.resources[RES_WOOD - 1] = asking;
    traveller.direction = {0.0f, step};
    return ObjectCreate(&traveller);
}
