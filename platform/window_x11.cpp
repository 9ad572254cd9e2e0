// window_x11.cpp -- what SDL may not know of its window on X, and the GL drivers kept loaded to the end
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xproto.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace {

// Lives while the window is open on X, until SDL has destroyed it: the X server's own
// word on the window, which SDL does not always have.
struct X11Watch {
    Display* display = nullptr;
    Window window = 0;
    int lost = 0;  // another client destroyed it
    int width = 0;  // as the server last told it
    int height = 0;
};

X11Watch x11;
XErrorHandler otherXErrorHandler;  // whoever handled X errors before us

// Xlib's own answer to a failed request is to end the process. Two failures mean less.
// SDL asks for the focus as soon as the window is mapped when it sees no window manager,
// but a manager that is still starting, or does not say it is there, may map the window
// in a frame it shows only later: the request fails, and the manager gives the focus
// when it shows the frame. And once another client destroys our window every request
// naming it fails: the window is gone.
int OnXError(Display* display, XErrorEvent* error)
{
    if (error->request_code == X_SetInputFocus && error->error_code == BadMatch)
        return 0;
    if (display == x11.display && x11.window && error->resourceid == x11.window) {
        x11.lost = 1;
        return 0;
    }
    return otherXErrorHandler ? otherXErrorHandler(display, error) : 0;
}

int CollectGlDriver(dl_phdr_info* info, size_t, void* names)
{
    const char* name = info->dlpi_name;
    if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libEGL_mesa") || std::strstr(name, "libGLX_mesa")))
        static_cast<std::vector<std::string>*>(names)->push_back(name);
    return 0;
}

// Each change of the window's size, and its end, come as events: asking the server every
// frame instead would be a round trip to it.
int OnSdlEvent(void*, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == ConfigureNotify && x.xconfigure.window == x11.window) {
        x11.width = x.xconfigure.width;
        x11.height = x.xconfigure.height;
    }
    if (x.type == DestroyNotify && x.xdestroywindow.window == x11.window)
        x11.lost = 1;
    return 0;
}

}  // namespace

// Before SDL maps the window: its focus request may fail while SDL creates it.
void NativeVideoStarted()
{
    x11 = X11Watch{};
    XErrorHandler previous = XSetErrorHandler(OnXError);
    if (previous != OnXError)
        otherXErrorHandler = previous;
}

// The errors of the window's first requests come in now, before SDL makes the GL context
// with a handler of its own that would take any X error for a failure of its own.
void NativeWindowWatch(void* sdlWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    x11.display = info.info.x11.display;
    x11.window = info.info.x11.window;
    XSync(x11.display, False);
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!x11.lost && XGetGeometry(x11.display, x11.window, &root, &x, &y, &width, &height, &border, &depth)) {
        x11.width = static_cast<int>(width);
        x11.height = static_cast<int>(height);
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(OnSdlEvent, nullptr);
}

// The window's last errors come in now, while they are still ours to take: SDL gives
// the errors back to Xlib's own handler as it closes the display.
void NativeWindowUnwatch()
{
    if (x11.display) {
        XSync(x11.display, False);
        SDL_DelEventWatch(OnSdlEvent, nullptr);
        SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    }
    x11 = X11Watch{};
}

// The window's size as the X server has it; 0 when not on X or the window is gone.
int NativeWindowSize(int* width, int* height)
{
    if (!x11.display || x11.lost || x11.width <= 0 || x11.height <= 0)
        return 0;
    *width = x11.width;
    *height = x11.height;
    return 1;
}

int NativeWindowLost()
{
    return x11.lost;
}

// GL drivers keep some state for the life of the process; SDL unloads them with the
// window, which would leave that state unreachable (and reported as leaked). Keep them.
void NativeKeepGlDriversLoaded()
{
    std::vector<std::string> names;
    dl_iterate_phdr(CollectGlDriver, &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
