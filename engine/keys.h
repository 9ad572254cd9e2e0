// keys.h -- the Windows virtual-key codes the game reads
#pragma once

enum VirtualKey {
    VK_ENTER = 13,
    VK_CTRL = 17,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_0 = 48,
    VK_1 = 49,
    VK_9 = 57,
    VK_A = 65,
    VK_D = 68,
    VK_E = 69,
    VK_L = 76,
    VK_M = 77,
    VK_S = 83,
    VK_T = 84,
    VK_W = 87,
    VK_F11 = 122,
};
