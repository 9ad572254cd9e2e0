// debug_print.cpp -- diagnostics on standard output, only when someone can read them
#include "core/debug_print.h"

#include <cstdarg>
#include <cstdio>
#include <unistd.h>

namespace {

// -1: not decided yet; the terminal test runs once, on the first print.
int printing = -1;

}  // namespace

void DebugPrintEnable(int enabled)
{
    printing = enabled ? -1 : 0;
}

// A game started from a desktop menu has no terminal; its log must not fill with
// a day-clock line every frame.
void DebugPrint(const char* format, ...)
{
    if (printing < 0)
        printing = isatty(fileno(stdout)) ? 1 : 0;
    if (!printing)
        return;
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    fflush(stdout);
}
