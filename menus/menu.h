// menu.h -- navigating the one open menu, its Escape rules and the description popup
#pragma once

#include "core/menu_record.h"

void MenuUpdate();
void MenuSelectPrevious();
void MenuSelectNext();
void MenuEscape();
void ShowDescription(int id);
