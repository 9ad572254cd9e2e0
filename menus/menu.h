// menu.h -- the modal menu record, the one open menu, navigation and the description popup
#pragma once

#include "engine/engine.h"

enum MenuKind {
    MENU_MAIN = 0,
    MENU_HINTS = 1,
    MENU_PAUSE = 3,
    MENU_UPKEEP = 7,
    MENU_ATTACKED = 8,
    MENU_ATTACK_RESULT = 9,
    MENU_BUILDING = 10,
    MENU_ASSIGN = 11,
    MENU_NIGHT_REPORT = 12,
    MENU_TRAVELLER = 13,
    MENU_DESCRIPTION = 14,
    MENU_VICTORY = 15,
};

constexpr int MENU_TEXT_SIZE = 1000;
constexpr int MENU_LABEL_SIZE = 500;
constexpr int MENU_APPEND_BOUND = 500;  // appends keep text below this, terminator included

using ButtonAction = void (*)();

struct MenuButton {
    int number;
    float height;
    int selected;
    char label[MENU_LABEL_SIZE];
    ButtonAction action;
    VETexture* background;
    VETexture* icon;
    int descriptionId;
    int adjustable;
};

struct Menu {
    int kind;
    float x;
    float y;
    float width;
    float height;
    char text[MENU_TEXT_SIZE];
    int buttonCount;
    MenuButton* buttons;
    VETexture* background;
};

extern Menu* currentMenu;
extern Menu* descriptionPopup;

void CloseMenu();
void MenuUpdate();
void MenuSelectPrevious();
void MenuSelectNext();
void MenuEscape();
void ShowDescription(int id);
void FreeDescription();
bool ActivationReleased();
int SelectedButtonIndex(const Menu* menu);  // -1 when none is selected

// Bounded appends to a menu's text; they never write past MENU_APPEND_BOUND.
void MenuAppendText(Menu* menu, const char* text);
void MenuAppendNumber(Menu* menu, int value);
// Bounded label write.
void ButtonSetLabel(MenuButton* button, const char* label);
