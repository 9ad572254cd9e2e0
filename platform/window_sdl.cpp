// window_sdl.cpp -- the real window: SDL2 video with an OpenGL 3.3 core context, its events and keys
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/keys.h"
#include "platform/backend.h"
#include "platform/icon_resource.h"

namespace {

// Lives while the window is open.
SDL_Window* window;
SDL_GLContext glContext;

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
    case SDL_SCANCODE_F11: return VK_F11;
    default: return -1;
    }
}

void OnKey(const SDL_KeyboardEvent& key, int down)
{
    if (key.repeat)
        return;
    int virtualKey = VirtualKeyOf(key.keysym.scancode);
    if (virtualKey >= 0)
        InputQueueSystemKey(virtualKey, down);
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
        SystemSendMessage(VE_WM_ACTIVATE, 0, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        SystemSendMessage(VE_WM_PAINT, 0, 0);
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

int CollectGlDriver(dl_phdr_info* info, size_t, void* names)
{
    const char* name = info->dlpi_name;
    if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libEGL_mesa") || std::strstr(name, "libGLX_mesa")))
        static_cast<std::vector<std::string>*>(names)->push_back(name);
    return 0;
}

// GL drivers keep some state for the life of the process; SDL unloads them with the
// window, which would leave that state unreachable (and reported as leaked). Keep them.
void KeepGlDriversLoaded()
{
    std::vector<std::string> names;
    dl_iterate_phdr(CollectGlDriver, &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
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

int SdlWindowOpen(int width, int height, int offscreen, int showCursor)
{
    if (offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // SIGTERM is ours: it closes the window like the user would.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return 0;
    if (!offscreen && !WindowCanBeSeen()) {
        QuitVideo();
        return 0;
    }
    RequestCoreContext();
    window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
        QuitVideo();
        return 0;
    }
    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        SdlWindowClose();
        return 0;
    }
    KeepGlDriversLoaded();
    // Vsync where it works; our own limiter paces the frames either way.
    SDL_GL_SetSwapInterval(1);
    SdlShowCursor(showCursor);
    return 1;
}

void SdlWindowClose()
{
    if (glContext)
        SDL_GL_DeleteContext(glContext);
    glContext = nullptr;
    if (window)
        SDL_DestroyWindow(window);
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
}

void SdlWindowPresent()
{
    if (window)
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

int IconResourceFind(int resourceId, int* width, int* height, const unsigned char** rgba)
{
    for (int i = 0; i < iconResourceCount; ++i) {
        const IconResource& icon = iconResources[i];
        if (icon.id != resourceId || icon.width <= 0 || icon.height <= 0 || !icon.rgba)
            continue;
        if (width)
            *width = icon.width;
        if (height)
            *height = icon.height;
        if (rgba)
            *rgba = icon.rgba;
        return 1;
    }
    return 0;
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
