// game_object.cpp -- sums over a world entity's resources
#include "core/game_object.h"

#include <climits>

int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int SaturatingAdd(int a, int b)
{
    return ClampToInt(static_cast<long long>(a) + b);
}

// Nine ints always fit in a long long, so the sum is exact before it is clamped.
int CarriedTotal(const GameObject* object)
{
    long long total = 0;
    for (int amount : object->resources)
        total += amount;
    return ClampToInt(total);
}
