// menu.cpp -- the one open menu: navigation, Escape, closing, the description popup, bounded texts
#include "menus/menu.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "audio/sound_bank.h"
#include "economy/buildings.h"
#include "engine/keys.h"
#include "render/assets.h"
#include "shell/game_state.h"
#include "world/people.h"

// Lives while a menu is open: made by OpenMenu, freed by CloseMenu.
Menu* currentMenu = nullptr;
// Lives from a selection move onto a described row until the next move.
Menu* descriptionPopup = nullptr;

namespace {

constexpr int DESCRIPTION_RESET = 10;  // the "Reset" row's popup is one line high

// Copies at most limit - 1 characters of source to the end of a buffer of that
// limit; the buffer stays terminated and nothing is written at or past limit.
void BoundedAppend(char* buffer, int limit, const char* source)
{
    if (!source)
        return;
    size_t used = strnlen(buffer, limit);
    if (used + 1 >= static_cast<size_t>(limit))
        return;
    size_t room = limit - 1 - used;
    size_t count = strnlen(source, room);
    memmove(buffer + used, source, count);
    buffer[used + count] = '\0';
}

void MoveSelection(int from, int to)
{
    currentMenu->buttons[from].selected = 0;
    currentMenu->buttons[to].selected = 1;
    FreeDescription();
    ShowDescription(currentMenu->buttons[to].descriptionId);
}

// Escape by menu kind; kinds missing here ignore it.
void EscapePause()
{
    PlaySoundEffect(SND_CLICK);
    CloseMenu();
}

void EscapeMain()
{
    CloseMenu();
    gsmNext = GS_QUIT;
}

void EscapeTraveller()
{
    ConvertHiredTraveller();
    PlaySoundEffect(SND_CLICK);
    CloseMenu();
}

struct EscapeRule {
    int kind;
    void (*handle)();
};

constexpr EscapeRule escapeRules[] = {
    {.kind = MENU_PAUSE, .handle = EscapePause},
    {.kind = MENU_MAIN, .handle = EscapeMain},
    {.kind = MENU_TRAVELLER, .handle = EscapeTraveller},
};

}  // namespace

void CloseMenu()
{
    if (!currentMenu)
        return;
    delete[] currentMenu->buttons;
    currentMenu->buttons = nullptr;
    memset(currentMenu->text, 0, sizeof currentMenu->text);
    delete currentMenu;
    currentMenu = nullptr;
}

void MenuUpdate()
{
    if (!currentMenu)
        return;
    if (VEInputCheckReleased(VK_W) || VEInputCheckReleased(VK_UP)) {
        MenuSelectPrevious();
    } else if (VEInputCheckReleased(VK_S) || VEInputCheckReleased(VK_DOWN)) {
        MenuSelectNext();
    } else if (VEInputCheckReleased(VK_ESCAPE)) {
        MenuEscape();
        return;
    }
    // Polled every frame, also right after a move, so the new row sees this frame's keys.
    int selected = SelectedButtonIndex(currentMenu);
    if (selected >= 0 && currentMenu->buttons[selected].action)
        currentMenu->buttons[selected].action();
}

void MenuSelectPrevious()
{
    int i = SelectedButtonIndex(currentMenu);
    if (i < 0)
        return;
    int count = currentMenu->buttonCount;
    if (count > 1)
        PlaySoundEffect(SND_BOOP);
    MoveSelection(i, i == 0 ? count - 1 : i - 1);
}

void MenuSelectNext()
{
    int i = SelectedButtonIndex(currentMenu);
    if (i < 0)
        return;
    int count = currentMenu->buttonCount;
    if (count > 1)
        PlaySoundEffect(SND_BEEP);
    MoveSelection(i, i == count - 1 ? 0 : i + 1);
}

void MenuEscape()
{
    if (!currentMenu)
        return;
    for (const EscapeRule& rule : escapeRules)
        if (rule.kind == currentMenu->kind) {
            rule.handle();
            return;
        }
}

void ShowDescription(int id)
{
    if (id <= 0 || id >= DESCRIPTION_COUNT)
        return;
    FreeDescription();
    Menu* popup = new (std::nothrow) Menu{};
    if (!popup)
        return;
    const BuildingDescription& description = buildingDescriptions[id];
    popup->kind = MENU_DESCRIPTION;
    popup->x = 196.8f;
    popup->y = 128.0f - description.offset;
    popup->width = 537.6f;
    popup->height = id == DESCRIPTION_RESET ? 32.0f : 128.0f;
    BoundedAppend(popup->text, MENU_TEXT_SIZE, description.text);
    popup->buttonCount = 0;
    popup->buttons = nullptr;
    popup->background = texButtonBackground;
    descriptionPopup = popup;
}

void FreeDescription()
{
    delete descriptionPopup;
    descriptionPopup = nullptr;
}

bool ActivationReleased()
{
    return VEInputCheckReleased(VK_ENTER) || VEInputCheckReleased(VK_SPACE) ||
           VEInputCheckReleased(VK_E);
}

int SelectedButtonIndex(const Menu* menu)
{
    if (!menu || !menu->buttons)
        return -1;
    for (int i = 0; i < menu->buttonCount; ++i)
        if (menu->buttons[i].selected == 1)
            return i;
    return -1;
}

void MenuAppendText(Menu* menu, const char* text)
{
    if (menu)
        BoundedAppend(menu->text, MENU_APPEND_BOUND, text);
}

void MenuAppendNumber(Menu* menu, int value)
{
    char digits[16];
    snprintf(digits, sizeof digits, "%i", value);
    MenuAppendText(menu, digits);
}

void ButtonSetLabel(MenuButton* button, const char* label)
{
    if (!button || !label)
        return;
    size_t count = strnlen(label, MENU_LABEL_SIZE - 1);
    memmove(button->label, label, count);
    button->label[count] = '\0';
}
