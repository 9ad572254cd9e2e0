// world_fixture.h -- world objects placed by hand for the tests of whole level frames
#pragma once

#include "core/game_object.h"
#include "world/level.h"

// A traveller walking north that sells five wood.
inline GameObject* Traveller(float x, float y)
{
    GameObject traveller = {};
    traveller.kind = KIND_TRAVELLER;
    traveller.x = x;
    traveller.y = y;
    traveller.width = 32.0f;
    traveller.height = 32.0f;
    traveller.subtype = RES_WOOD;
    traveller.resources[RES_WOOD - 1] = 5;
    traveller.direction = {0.0f, 1.0f};
    return ObjectCreate(&traveller);
}
