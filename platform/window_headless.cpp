// window_headless.cpp -- the headless backend: what stands for the window when nothing is on screen
//
// Tests, the headless runner and a closed window's fade-out run on it: no video, no GL,
// every draw still recorded by engine_core.cpp, frames unpaced (frame_clock.cpp paces only
// a presenting window). It keeps the fullscreen choice so the program reads back what it set.
#include "platform/backend.h"

namespace {

// Lives for a run of the engine: set by HeadlessWindowReset.
int headlessFullscreen = 0;
char headlessHandle;  // what stands for the window handle

void* HeadlessHandle()
{
    return &headlessHandle;
}

void HeadlessSetTitle(const char*)
{
}

// There is no window to show it, but an icon the program names must still exist.
int HeadlessSetIcon(int resourceId)
{
    return IconResourceFind(resourceId, nullptr, nullptr, nullptr);
}

void HeadlessShowCursor(int)
{
}

int HeadlessFullscreen()
{
    return headlessFullscreen;
}

void HeadlessSetFullscreen(int fullscreen)
{
    headlessFullscreen = fullscreen;
}

void HeadlessFrame()
{
}

}  // namespace

const WindowBackend headlessWindowBackend = {
    .handle = HeadlessHandle,
    .setTitle = HeadlessSetTitle,
    .setIcon = HeadlessSetIcon,
    .showCursor = HeadlessShowCursor,
    .fullscreen = HeadlessFullscreen,
    .setFullscreen = HeadlessSetFullscreen,
    .beginFrame = HeadlessFrame,
    .endFrame = HeadlessFrame,
};

void HeadlessWindowReset(int fullscreen)
{
    headlessFullscreen = fullscreen;
}
