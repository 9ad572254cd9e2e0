// menu_catalogue.h -- every menu of the game, built by its id
#pragma once

// Ids are the menu kinds, plus the two confirmations of the pause menu.
enum MenuId {
    MENU_ID_CONFIRM_MAIN_MENU = 5,
    MENU_ID_CONFIRM_EXIT = 6,
};

void OpenMenu(int id);
