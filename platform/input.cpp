// input.cpp -- the keyboard by virtual-key code, sampled once per frame from queued key events
#include <cstring>

#include "platform/backend.h"

namespace {

constexpr int KEY_COUNT = 256;

// Between samples every event is folded into its key at once: a fixed table instead of
// a list, so frames that never sample cannot grow memory, and a tap between two samples
// still shows as down and up in the next one.
struct PendingKey {
    unsigned char held;      // as the events left it
    unsigned char wentDown;  // since the last sample
    unsigned char cameUp;    // since the last sample
};

// What the game reads: the state of the last sample.
struct SampledKey {
    unsigned char curr;
    unsigned char triggered;
    unsigned char released;
};

PendingKey pendingKeys[KEY_COUNT];
SampledKey sampledKeys[KEY_COUNT];

int KeyInRange(int key)
{
    return key >= 0 && key < KEY_COUNT;
}

void ApplyKeyEvent(int key, int down)
{
    if (!KeyInRange(key))
        return;
    PendingKey& pending = pendingKeys[key];
    // A second down while held is a repeat; an up for a key not held is stray.
    if (down && !pending.held) {
        pending.held = 1;
        pending.wentDown = 1;
    } else if (!down && pending.held) {
        pending.held = 0;
        pending.cameUp = 1;
    }
}

}  // namespace

void InputClearAll()
{
    std::memset(pendingKeys, 0, sizeof pendingKeys);
    std::memset(sampledKeys, 0, sizeof sampledKeys);
}

void InputQueueSystemKey(int key, int down)
{
    if (!PlatformCurrentConfig().scriptedInput)
        ApplyKeyEvent(key, down);
}

void InputReleaseHeldKeys()
{
    for (int key = 0; key < KEY_COUNT; ++key)
        ApplyKeyEvent(key, 0);
}

void PlatformKeyEvent(int key, int down)
{
    ApplyKeyEvent(key, down);
}

void VEInputInit()
{
    InputClearAll();
}

void VEInputReset()
{
    InputClearAll();
}

void VEInputUpdate()
{
    SdlPumpEvents();
    for (int key = 0; key < KEY_COUNT; ++key) {
        PendingKey& pending = pendingKeys[key];
        sampledKeys[key] = {pending.held, pending.wentDown, pending.cameUp};
        pending.wentDown = 0;
        pending.cameUp = 0;
    }
}

unsigned char VEInputCheckCurr(int key)
{
    return KeyInRange(key) ? sampledKeys[key].curr : 0;
}

unsigned char VEInputCheckTriggered(int key)
{
    return KeyInRange(key) ? sampledKeys[key].triggered : 0;
}

unsigned char VEInputCheckReleased(int key)
{
    return KeyInRange(key) ? sampledKeys[key].released : 0;
}
