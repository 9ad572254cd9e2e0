// main_menu.h -- the main menu screen
#pragma once

void MainMenuInit();
void MainMenuUpdate();
void MainMenuDraw();
void MainMenuFree();
