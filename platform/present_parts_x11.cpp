// present_parts_x11.cpp -- the window shown part of its back buffer, where GLX copies a sub-buffer
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <cstring>

#include "platform/backend.h"

// Only a software GL: its swap copies the whole back buffer into the window and leaves
// the buffer as drawn, so copying part of it is the same for less. A GPU's swap is a
// flip in step with the display, which a copy to the window is not.
int NativeCanShowParts()
{
    GLXContext context = glXGetCurrentContext();
    if (!context)
        return 0;
    Display* display = glXGetCurrentDisplay();
    int screen = 0;
    glXQueryContext(display, context, GLX_SCREEN, &screen);
    if (!epoxy_has_glx_extension(display, screen, "GLX_MESA_copy_sub_buffer"))
        return 0;
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

// Each part within the drawable as the X server has it now, which GL's back buffer
// follows: a part past a window shrunk since the frame began would be refused as an error.
// The drawable is the window itself, whose size one request tells.
void NativeShowParts(const std::vector<WindowPart>& parts)
{
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable)
        return;
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth))
        return;
    for (const WindowPart& part : parts) {
        int right = std::min(part.x + part.width, static_cast<int>(width));
        int top = std::min(part.y + part.height, static_cast<int>(height));
        if (part.x < right && part.y < top)
            glXCopySubBufferMESA(display, drawable, part.x, part.y, right - part.x, top - part.y);
    }
}
