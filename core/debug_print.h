// debug_print.h -- diagnostics on standard output, only when someone can read them
#pragma once

// Prints like printf when standard output is a terminal and printing is enabled.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugPrintEnable(int enabled);  // the headless runner turns it off
