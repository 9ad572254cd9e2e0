// key_script.h -- the runner's key files: one event a line, by frame
#pragma once

#include <string>
#include <vector>

struct ScriptEvent {
    int frame;
    int kind;     // SCRIPT_DOWN, SCRIPT_UP or SCRIPT_DT
    int key;      // virtual-key code for down and up
    float seconds;  // frame time for dt
};

enum ScriptEventKind {
    SCRIPT_DOWN,
    SCRIPT_UP,
    SCRIPT_DT,
};

// Parses "FRAME down KEY", "FRAME up KEY" and "FRAME dt SECONDS" lines; blank lines and
// lines starting with '#' are skipped. On failure returns false with a one-line error.
bool ParseKeyScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

// Over a day of play with a key event every frame.
constexpr size_t MAX_KEY_FILE_BYTES = 64 << 20;

// Reads the key file at path (a regular file of at most MAX_KEY_FILE_BYTES) and parses it
// as above; a file that cannot be read is an error too.
bool LoadKeyScript(const char* path, std::vector<ScriptEvent>& events, std::string& error);

// A key name (W A S D E T L M 0-9 SPACE ENTER ESC CTRL UP DOWN LEFT RIGHT) or a code 1-255.
int ParseKeyName(const std::string& name);
