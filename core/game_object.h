// game_object.h -- the one record of every world entity, and the kinds and resources
#pragma once

#include "engine/engine.h"

enum ObjectKind {
    KIND_PLAYER = 0,
    KIND_WORKER = 1,
    KIND_TRAVELLER = 2,
    KIND_HOME = 3,
    KIND_NODE = 4,
    KIND_DECOR = 5,
    KIND_COUNT = 6,
};

// The amount of type t sits at index t - 1 of a resources array.
enum ResourceType {
    RES_GOLD = 1,
    RES_WOOD = 2,
    RES_BERRIES = 3,
    RES_STONE = 4,
    RES_FISH = 5,
    RES_MEAT = 6,
};

constexpr int RESOURCE_SLOTS = 9;

struct GameObject {
    float x;
    float y;
    float height;
    float width;  // negative mirrors the sprite
    int kind;
    int subtype;
    int resources[RESOURCE_SLOTS];
    float speed;
    VETexture* texture;
    VEVec2 direction;
    GameObject* next;
};

// Sum of all nine resource entries, saturating so hand-edited amounts cannot overflow.
int CarriedTotal(const GameObject* object);

// value clamped to the int range.
int ClampToInt(long long value);

// a + b clamped to the int range; stockpiles loaded from a file may sit at the limit.
int SaturatingAdd(int a, int b);
