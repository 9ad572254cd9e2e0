// main_menu.cpp -- the main menu screen: the menu system showing menu 0 over its backdrop
#include "screens/main_menu.h"

#include "audio/sound_bank.h"
#include "menus/menu.h"
#include "menus/menu_catalogue.h"
#include "render/menu_draw.h"

// Each visit builds the menu anew, so "New Game" is selected on every return.
void MainMenuInit()
{
    VEInputInit();
    OpenMenu(MENU_MAIN);
}

// SoundUpdate keeps the day and night ambience paused while we are here.
void MainMenuUpdate()
{
    if (currentMenu)
        MenuUpdate();
    SoundUpdate();
}

void MainMenuDraw()
{
    if (currentMenu)
        DrawMenu(currentMenu);
}

// Closes whatever is still open, the hints question included.
void MainMenuFree()
{
    if (currentMenu)
        CloseMenu();
}
