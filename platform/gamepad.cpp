// gamepad.cpp -- game controllers as a second keyboard: D-pad and left stick walk, buttons press keys
#include <SDL.h>

#include <cstdint>

#include "engine/keys.h"
#include "platform/backend.h"

namespace {

// The keys a pad presses, by the game's virtual-key codes.
enum PadKey {
    PAD_KEY_LEFT,
    PAD_KEY_UP,
    PAD_KEY_RIGHT,
    PAD_KEY_DOWN,
    PAD_KEY_ENTER,
    PAD_KEY_ESCAPE,
    PAD_KEY_E,
    PAD_KEY_COUNT,
};

constexpr int padKeyCodes[PAD_KEY_COUNT] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_ENTER, VK_ESCAPE, VK_E};

struct ButtonBinding {
    int button;
    int padKey;
};

const ButtonBinding buttonBindings[] = {
    {.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT, .padKey = PAD_KEY_LEFT},
    {.button = SDL_CONTROLLER_BUTTON_DPAD_UP, .padKey = PAD_KEY_UP},
    {.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT, .padKey = PAD_KEY_RIGHT},
    {.button = SDL_CONTROLLER_BUTTON_DPAD_DOWN, .padKey = PAD_KEY_DOWN},
    {.button = SDL_CONTROLLER_BUTTON_A, .padKey = PAD_KEY_ENTER},
    {.button = SDL_CONTROLLER_BUTTON_B, .padKey = PAD_KEY_ESCAPE},
    {.button = SDL_CONTROLLER_BUTTON_START, .padKey = PAD_KEY_ESCAPE},
    {.button = SDL_CONTROLLER_BUTTON_X, .padKey = PAD_KEY_E},
};
constexpr int BUTTON_BINDING_COUNT = sizeof buttonBindings / sizeof buttonBindings[0];

// Each stick axis leans one way from its edge, SDL's -32768..32767.
struct StickBinding {
    int axis;
    int negativeKey;
    int positiveKey;
};

// SDL's y axis grows downwards.
const StickBinding stickBindings[] = {
    {.axis = SDL_CONTROLLER_AXIS_LEFTX, .negativeKey = PAD_KEY_LEFT, .positiveKey = PAD_KEY_RIGHT},
    {.axis = SDL_CONTROLLER_AXIS_LEFTY, .negativeKey = PAD_KEY_UP, .positiveKey = PAD_KEY_DOWN},
};
constexpr int STICK_BINDING_COUNT = sizeof stickBindings / sizeof stickBindings[0];

constexpr int PAD_COUNT = 8;

// Lives while the window is open: one pad plugged in, and what holds each of its keys
// (a bit per button binding, then one per stick binding).
struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID instanceId;
    int stickLean[STICK_BINDING_COUNT];  // -1, 0 or 1
    uint32_t holds[PAD_KEY_COUNT];
};

Pad pads[PAD_COUNT];
unsigned char keyHeld[PAD_KEY_COUNT];  // by any pad, as last told to the input
int subsystemUp;

Pad* FindPad(int instanceId)
{
    for (Pad& pad : pads)
        if (pad.controller && pad.instanceId == instanceId)
            return &pad;
    return nullptr;
}

Pad* FreePad()
{
    for (Pad& pad : pads)
        if (!pad.controller)
            return &pad;
    return nullptr;
}

// Tells the input when the pads together start or stop holding a key.
void PublishKey(int padKey)
{
    unsigned char held = 0;
    for (const Pad& pad : pads)
        held |= pad.holds[padKey] != 0;
    if (held == keyHeld[padKey])
        return;
    keyHeld[padKey] = held;
    InputQueueSystemKey(INPUT_SOURCE_GAMEPAD, padKeyCodes[padKey], held);
}

void SetHold(Pad& pad, int padKey, uint32_t bit, int on)
{
    if (on)
        pad.holds[padKey] |= bit;
    else
        pad.holds[padKey] &= ~bit;
    PublishKey(padKey);
}

void ReleasePad(Pad& pad)
{
    for (int padKey = 0; padKey < PAD_KEY_COUNT; ++padKey) {
        pad.holds[padKey] = 0;
        PublishKey(padKey);
    }
}

}  // namespace

void GamepadsOpen()
{
    // SDL reports every pad already plugged in as added, like one plugged in later.
    subsystemUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void GamepadsClose()
{
    for (Pad& pad : pads) {
        if (!pad.controller)
            continue;
        ReleasePad(pad);
        SDL_GameControllerClose(pad.controller);
        pad = Pad{};
    }
    if (subsystemUp)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    subsystemUp = 0;
}

void GamepadAdded(int deviceIndex)
{
    if (!subsystemUp || FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex)))
        return;
    Pad* pad = FreePad();
    if (!pad)
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    *pad = Pad{};
    pad->controller = controller;
    pad->instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

void GamepadRemoved(int instanceId)
{
    Pad* pad = FindPad(instanceId);
    if (!pad)
        return;
    // SDL lets go of a vanishing pad's buttons itself; should one of those ups go astray,
    // a direction held as the pad went would walk on forever.
    ReleasePad(*pad);
    SDL_GameControllerClose(pad->controller);
    *pad = Pad{};
}

void GamepadButton(int instanceId, int button, int down)
{
    Pad* pad = FindPad(instanceId);
    if (!pad)
        return;
    for (int i = 0; i < BUTTON_BINDING_COUNT; ++i)
        if (buttonBindings[i].button == button)
            SetHold(*pad, buttonBindings[i].padKey, 1u << i, down);
}

void GamepadAxis(int instanceId, int axis, int value)
{
    Pad* pad = FindPad(instanceId);
    if (!pad)
        return;
    for (int i = 0; i < STICK_BINDING_COUNT; ++i) {
        const StickBinding& binding = stickBindings[i];
        int lean = StickLean(pad->stickLean[i], value);
        if (binding.axis != axis || lean == pad->stickLean[i])
            continue;
        pad->stickLean[i] = lean;
        uint32_t bit = 1u << (BUTTON_BINDING_COUNT + i);
        SetHold(*pad, binding.negativeKey, bit, lean < 0);
        SetHold(*pad, binding.positiveKey, bit, lean > 0);
    }
}

void GamepadsForgetHeld()
{
    for (Pad& pad : pads) {
        for (int& lean : pad.stickLean)
            lean = 0;
        for (uint32_t& hold : pad.holds)
            hold = 0;
    }
    for (unsigned char& held : keyHeld)
        held = 0;
}
