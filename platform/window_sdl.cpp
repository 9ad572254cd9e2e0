// window_sdl.cpp -- the real window: SDL2 video with an OpenGL 3.3 core context, fullscreen, events and keys
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/keys.h"
#include "platform/backend.h"

namespace {

// Lives while the window is open.
SDL_Window* window;
SDL_GLContext glContext;
int pictureWidth;   // the game's picture, the window's size when not fullscreen
int pictureHeight;
// An Enter pressed with Alt toggled fullscreen, so its up is not the game's either.
unsigned char enterSwallowed[2];  // the main Enter, the keypad's

// Keys by position, so the same physical keys work on any keyboard layout.
int VirtualKeyOf(SDL_Scancode code)
{
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return VK_A + (code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return VK_1 + (code - SDL_SCANCODE_1);
    switch (code) {
    case SDL_SCANCODE_0: return VK_0;
    case SDL_SCANCODE_RETURN: return VK_ENTER;
    case SDL_SCANCODE_KP_ENTER: return VK_ENTER;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_LCTRL: return VK_CTRL;
    case SDL_SCANCODE_RCTRL: return VK_CTRL;
    default: return -1;
    }
}

// The largest picture of the game's shape that fits the drawable, centred; the rest is
// left black. Windowed it is the whole drawable, at the display's own pixel density.
// On X the server has the last word on the size: with no window manager to grant it,
// fullscreen leaves the window as it was while SDL takes it for the screen's size.
void UpdateOutput()
{
    int drawableWidth = 0;
    int drawableHeight = 0;
    if (!NativeWindowSize(&drawableWidth, &drawableHeight))
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    if (drawableWidth <= 0 || drawableHeight <= 0)
        return;
    int width = drawableWidth;
    int height = drawableHeight;
    if (static_cast<long>(drawableWidth) * pictureHeight > static_cast<long>(drawableHeight) * pictureWidth)
        width = static_cast<int>(static_cast<long>(drawableHeight) * pictureWidth / pictureHeight);
    else
        height = static_cast<int>(static_cast<long>(drawableWidth) * pictureHeight / pictureWidth);
    RendererSetOutput(drawableWidth, drawableHeight, (drawableWidth - width) / 2, (drawableHeight - height) / 2,
                      width, height);
}

void ToggleFullscreen()
{
    int fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateOutput();
}

// F11 and Alt+Enter are the window's: 1 when the key was one of them.
int WindowKey(const SDL_KeyboardEvent& key, int down)
{
    SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) {
        if (down && !key.repeat)
            ToggleFullscreen();
        return 1;
    }
    if (code != SDL_SCANCODE_RETURN && code != SDL_SCANCODE_KP_ENTER)
        return 0;
    unsigned char& swallowed = enterSwallowed[code == SDL_SCANCODE_KP_ENTER];
    if (!down) {
        int wasSwallowed = swallowed;
        swallowed = 0;
        return wasSwallowed;
    }
    if (key.repeat)
        return swallowed;
    // Every fresh down decides anew, so an up lost to another window cannot stick.
    swallowed = (key.keysym.mod & KMOD_ALT) != 0;
    if (swallowed)
        ToggleFullscreen();
    return swallowed;
}

void OnKey(const SDL_KeyboardEvent& key, int down)
{
    if (WindowKey(key, down) || key.repeat)
        return;
    int virtualKey = VirtualKeyOf(key.keysym.scancode);
    if (virtualKey >= 0)
        InputQueueSystemKey(INPUT_SOURCE_KEYBOARD, virtualKey, down);
}

void OnWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        SystemWindowClosed();
        break;
    case SDL_WINDOWEVENT_MOVED:
        SystemSendMessage(VE_WM_MOVE, 0, (event.data1 & 0xFFFF) | ((event.data2 & 0xFFFF) << 16));
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SystemSendMessage(VE_WM_ACTIVATE, 1, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys let go while another window had the focus would otherwise stay held.
        InputReleaseHeldKeys();
        GamepadsForgetHeld();
        SystemSendMessage(VE_WM_ACTIVATE, 0, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        RendererRedraw();
        SystemSendMessage(VE_WM_PAINT, 0, 0);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The window's picture may be gone or stretched: the next frame draws it again.
        RendererRedraw();
        break;
    default:
        break;
    }
}

void DispatchEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: SystemWindowClosed(); break;
    case SDL_KEYDOWN: OnKey(event.key, 1); break;
    case SDL_KEYUP: OnKey(event.key, 0); break;
    case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
    case SDL_CONTROLLERDEVICEADDED: GamepadAdded(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: GamepadRemoved(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: GamepadButton(event.cbutton.which, event.cbutton.button, 1); break;
    case SDL_CONTROLLERBUTTONUP: GamepadButton(event.cbutton.which, event.cbutton.button, 0); break;
    case SDL_CONTROLLERAXISMOTION: GamepadAxis(event.caxis.which, event.caxis.axis, event.caxis.value); break;
    default: break;
    }
}

void QuitVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SdlQuitIfUnused();
}

// With no display SDL falls back to drivers that show nothing; the game needs a screen,
// unless someone asked for such a driver by name.
int WindowCanBeSeen()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || getenv("SDL_VIDEODRIVER"))
        return driver != nullptr;
    return SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

// Beside the game's own "System Init Failed!", what stopped it, for whoever has to fix it.
void SayWhy(const char* what, const char* detail)
{
    std::fprintf(stderr, "hearthmoor: %s: %s\n", what, detail && *detail ? detail : "no reason given");
}

void RequestCoreContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

}  // namespace

void SdlQuitIfUnused()
{
    if (SDL_WasInit(0) != 0)
        return;
    SDL_Quit();
}

int SdlWindowOpen(int width, int height, int offscreen, int showCursor, int fullscreen)
{
    if (offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // SIGTERM is ours: it closes the window like the user would.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The desktop entry finds its running window by this class. This SDL reads it from
    // the environment only, when video starts; a class the user set there wins.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "hearthmoor", 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Hearthmoor");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SayWhy("no display to show the window on", SDL_GetError());
        return 0;
    }
    if (!offscreen && !WindowCanBeSeen()) {
        SayWhy("no display to show the window on: SDL found only its video driver",
               SDL_GetCurrentVideoDriver());
        QuitVideo();
        return 0;
    }
    NativeVideoStarted();
    RequestCoreContext();
    // Fullscreen from the first map: a window manager may pass over a request made while
    // it is still taking the new window in.
    window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI |
                                  (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window) {
        SayWhy("the window could not be opened", SDL_GetError());
        QuitVideo();
        return 0;
    }
    NativeWindowWatch(window);
    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        SayWhy("no OpenGL 3.3 core context for the window", SDL_GetError());
        SdlWindowClose();
        return 0;
    }
    NativeKeepGlDriversLoaded();
    // Vsync where it works; our own limiter paces the frames either way.
    SDL_GL_SetSwapInterval(1);
    SdlShowCursor(showCursor);
    pictureWidth = width;
    pictureHeight = height;
    enterSwallowed[0] = enterSwallowed[1] = 0;
    UpdateOutput();
    GamepadsOpen();
    return 1;
}

void SdlWindowClose()
{
    GamepadsClose();
    if (glContext)
        SDL_GL_DeleteContext(glContext);
    glContext = nullptr;
    if (window)
        SDL_DestroyWindow(window);
    NativeWindowUnwatch();
    if (window || SDL_WasInit(SDL_INIT_VIDEO))
        QuitVideo();
    window = nullptr;
}

void SdlPumpEvents()
{
    if (!window)
        return;
    SDL_Event event;
    while (window && SDL_PollEvent(&event))
        DispatchEvent(event);
    // Fullscreen, a move to a denser display: the drawable may have changed.
    if (window)
        UpdateOutput();
    // Destroyed by another client: the same orderly quit as its close button.
    if (window && NativeWindowLost())
        SystemWindowClosed();
}

void SdlWindowPresent(int changed)
{
    if (!window || !changed)
        return;
    if (const std::vector<WindowPart>* parts = RendererShownParts())
        NativeShowParts(*parts);
    else
        SDL_GL_SwapWindow(window);
}

void* SdlWindowHandle()
{
    return window;
}

void SdlSetTitle(const char* title)
{
    if (window)
        SDL_SetWindowTitle(window, title);
}

void SdlShowCursor(int show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

int SdlSetIcon(int resourceId)
{
    int width = 0;
    int height = 0;
    const unsigned char* rgba = nullptr;
    if (!window || !IconResourceFind(resourceId, &width, &height, &rgba))
        return 0;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return 0;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return 1;
}

int SdlFullscreen()
{
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The same way as F11, so the picture is placed on the screen alike.
void SdlSetFullscreen(int fullscreen)
{
    if (window && SdlFullscreen() != (fullscreen != 0))
        ToggleFullscreen();
}
