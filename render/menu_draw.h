// menu_draw.h -- drawing one menu: panel, title, rows, values, icons, arrows, marks, shade
#pragma once

struct Menu;

void DrawMenu(const Menu* menu);
