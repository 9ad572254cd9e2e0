// menu_catalogue.h -- every menu of the game, built by its id
#pragma once

#include "core/menu_record.h"

// Ids are the menu kinds, plus the two confirmations of the pause menu.
enum MenuId {
    MENU_ID_CONFIRM_MAIN_MENU = 5,
    MENU_ID_CONFIRM_EXIT = 6,
};

// Builds menu id and makes it the open one; everybody calls it as OpenMenu, which the
// shell wires to this.
void CatalogueOpenMenu(int id);
