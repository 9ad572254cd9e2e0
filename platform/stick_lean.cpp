// stick_lean.cpp -- which way a pad's stick axis leans, the same on the desktop and the web
#include "platform/backend.h"

namespace {

// An axis starts leaning past STICK_PRESS and stops only back inside STICK_RELEASE, so a
// worn stick resting near the centre presses nothing and one held near the threshold
// does not flicker the key.
constexpr int STICK_PRESS = 16000;
constexpr int STICK_RELEASE = 10000;

}  // namespace

int StickLean(int lean, int value)
{
    if (value <= -STICK_PRESS)
        return -1;
    if (value >= STICK_PRESS)
        return 1;
    if ((lean < 0 && value < -STICK_RELEASE) || (lean > 0 && value > STICK_RELEASE))
        return lean;
    return 0;
}
