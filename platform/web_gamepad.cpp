// web_gamepad.cpp -- the browser's gamepads as a second keyboard, bound as the desktop game binds its pads
#include <emscripten/html5.h>

#include "engine/keys.h"
#include "platform/backend.h"

namespace {

// The browser's standard layout: buttons and axes by their place on the pad.
enum StandardButton {
    BUTTON_A = 0,
    BUTTON_B = 1,
    BUTTON_X = 2,
    BUTTON_START = 9,
    BUTTON_DPAD_UP = 12,
    BUTTON_DPAD_DOWN = 13,
    BUTTON_DPAD_LEFT = 14,
    BUTTON_DPAD_RIGHT = 15,
};

struct ButtonBinding {
    int button;
    int key;
};

const ButtonBinding buttonBindings[] = {
    {BUTTON_DPAD_LEFT, VK_LEFT}, {BUTTON_DPAD_UP, VK_UP},   {BUTTON_DPAD_RIGHT, VK_RIGHT},
    {BUTTON_DPAD_DOWN, VK_DOWN}, {BUTTON_A, VK_ENTER},      {BUTTON_B, VK_ESCAPE},
    {BUTTON_START, VK_ESCAPE},   {BUTTON_X, VK_E},
};

// The left stick; the browser's axes run -1..1, y growing downwards as SDL's does.
struct StickBinding {
    int axis;
    int negativeKey;
    int positiveKey;
};

const StickBinding stickBindings[] = {
    {0, VK_LEFT, VK_RIGHT},
    {1, VK_UP, VK_DOWN},
};
constexpr int STICK_COUNT = sizeof stickBindings / sizeof stickBindings[0];

constexpr int PAD_COUNT = 8;
constexpr int KEY_COUNT = 256;

// Lives while the window is open: how each pad's stick leans, and which keys the pads
// together held at the last poll.
int stickLean[PAD_COUNT][STICK_COUNT];
unsigned char keyHeld[KEY_COUNT];
int polling;

void CollectPad(int index, const EmscriptenGamepadEvent& pad, unsigned char* held)
{
    for (const ButtonBinding& binding : buttonBindings)
        if (binding.button < pad.numButtons && pad.digitalButton[binding.button])
            held[binding.key] = 1;
    for (int i = 0; i < STICK_COUNT; ++i) {
        const StickBinding& binding = stickBindings[i];
        double value = binding.axis < pad.numAxes ? pad.axis[binding.axis] : 0.0;
        int& lean = stickLean[index][i];
        lean = StickLean(lean, static_cast<int>(value * 32767.0));
        if (lean)
            held[lean < 0 ? binding.negativeKey : binding.positiveKey] = 1;
    }
}

void Publish(const unsigned char* held)
{
    for (int key = 0; key < KEY_COUNT; ++key) {
        if (held[key] == keyHeld[key])
            continue;
        keyHeld[key] = held[key];
        InputQueueSystemKey(INPUT_SOURCE_GAMEPAD, key, held[key]);
    }
}

}  // namespace

void GamepadsOpen()
{
    GamepadsForgetHeld();
    polling = 1;
}

void GamepadsClose()
{
    unsigned char none[KEY_COUNT] = {};
    Publish(none);
    polling = 0;
}

// Pads are read once a frame; one unplugged simply holds nothing any more.
void GamepadsPoll()
{
    if (!polling || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    unsigned char held[KEY_COUNT] = {};
    int count = emscripten_get_num_gamepads();
    for (int index = 0; index < count && index < PAD_COUNT; ++index) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(index, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
            continue;
        if (std::string(pad.mapping) == "standard")
            CollectPad(index, pad, held);
    }
    Publish(held);
}

void GamepadsForgetHeld()
{
    for (auto& pad : stickLean)
        for (int& lean : pad)
            lean = 0;
    for (unsigned char& held : keyHeld)
        held = 0;
}
