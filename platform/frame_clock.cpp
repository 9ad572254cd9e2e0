// frame_clock.cpp -- the 60 fps limiter and the frame time handed to the game
#include <SDL.h>

#include <ctime>

#include "platform/backend.h"

namespace {

// Lives for a run of the engine: the pacing deadline and the measured frame.
struct FrameClock {
    float nominalFrameTime = 1.0f / 60.0f;
    float frameTime = 1.0f / 60.0f;     // what the game reads this frame
    float overrideFrameTime = 0.0f;     // > 0: set by PlatformSetFrameTime
    uint64_t ticksPerSecond = 0;
    uint64_t period = 0;                // one frame in counter ticks
    uint64_t deadline = 0;              // absolute end of the frame in progress
    uint64_t lastFrameStart = 0;        // 0: no frame yet since the reset
};

FrameClock frameClock;

float FixedFrameTime()
{
    if (frameClock.overrideFrameTime > 0.0f)
        return frameClock.overrideFrameTime;
    return PlatformCurrentConfig().fixedFrameTime;
}

// Real-time pacing applies only to a presenting window without a fixed frame time.
int PacedByClock(int windowShown)
{
    return windowShown && FixedFrameTime() <= 0.0f && !PlatformCurrentConfig().headless;
}

void SleepTicks(uint64_t ticks)
{
    uint64_t nanoseconds = ticks * 1000000000ull / frameClock.ticksPerSecond;
    timespec wait{static_cast<time_t>(nanoseconds / 1000000000ull),
                  static_cast<long>(nanoseconds % 1000000000ull)};
    nanosleep(&wait, nullptr);
}

// Sleeps to the deadline: the kernel takes all but the last half millisecond, which is
// waited out against the counter so the frame ends on time without spinning a core.
void SleepUntil(uint64_t deadline)
{
    uint64_t margin = frameClock.ticksPerSecond / 2000;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now + margin < deadline)
        SleepTicks(deadline - now - margin);
    while (SDL_GetPerformanceCounter() < deadline)
        SDL_Delay(0);
}

}  // namespace

void FrameClockReset(int frameRate)
{
    float overrideFrameTime = frameClock.overrideFrameTime;
    frameClock = FrameClock{};
    frameClock.overrideFrameTime = overrideFrameTime;
    if (frameRate > 0)
        frameClock.nominalFrameTime = 1.0f / static_cast<float>(frameRate);
    frameClock.ticksPerSecond = SDL_GetPerformanceFrequency();
    frameClock.period = static_cast<uint64_t>(frameClock.ticksPerSecond * frameClock.nominalFrameTime);
    float fixed = FixedFrameTime();
    frameClock.frameTime = fixed > 0.0f ? fixed : frameClock.nominalFrameTime;
}

void FrameClockBeginFrame(int windowShown)
{
    float fixed = FixedFrameTime();
    if (fixed > 0.0f) {
        frameClock.frameTime = fixed;
        return;
    }
    // Without a window (headless, or closed and fading out) frames take no real time,
    // so they count as the nominal frame.
    if (!PacedByClock(windowShown)) {
        frameClock.frameTime = frameClock.nominalFrameTime;
        frameClock.lastFrameStart = 0;
        return;
    }
    uint64_t now = SDL_GetPerformanceCounter();
    if (frameClock.lastFrameStart == 0) {
        // The first frame after a reset has nothing to measure against.
        frameClock.frameTime = frameClock.nominalFrameTime;
        frameClock.deadline = now + frameClock.period;
    } else {
        frameClock.frameTime = static_cast<float>(static_cast<double>(now - frameClock.lastFrameStart) /
                                                  static_cast<double>(frameClock.ticksPerSecond));
    }
    frameClock.lastFrameStart = now;
}

void FrameClockEndFrame(int windowShown)
{
    if (!PacedByClock(windowShown) || frameClock.lastFrameStart == 0 || PlatformCurrentConfig().unpaced)
        return;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now < frameClock.deadline)
        SleepUntil(frameClock.deadline);
    // Late by more than a frame: start afresh instead of rushing to catch up.
    if (now > frameClock.deadline + frameClock.period)
        frameClock.deadline = now + frameClock.period;
    else
        frameClock.deadline += frameClock.period;
}

void PlatformSetFrameTime(float seconds)
{
    frameClock.overrideFrameTime = seconds > 0.0f ? seconds : 0.0f;
    if (seconds > 0.0f)
        frameClock.frameTime = seconds;
}

float VEFrameRateControllerGetFrameTime()
{
    return frameClock.frameTime;
}
