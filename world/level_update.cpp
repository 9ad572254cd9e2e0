// level_update.cpp -- the level's per-frame order: menu gate, victory, nightfall, the day clock
#include "world/level_update.h"

#include "audio/sound_bank.h"
#include "economy/buildings.h"
#include "engine/keys.h"
#include "menus/menu.h"
#include "menus/menu_catalogue.h"
#include "persistence/cheats.h"
#include "shell/debug_print.h"
#include "shell/game_state.h"
#include "world/gather.h"
#include "world/level.h"
#include "world/people.h"
#include "world/player.h"

// Day lifetime: LevelFree and the end of the night set the clock back to 0.
float dayTimer = 0.0f;
// Raised once per level; the morning fade opens the victory menu and clears it.
int victoryPending = 0;

namespace {

bool MenuOpen(int kind)
{
    return currentMenu && currentMenu->kind == kind;
}

// Whatever runs even while the world stands still.
void FrameTail()
{
    SoundUpdate();
    PopupsUpdate();
}

// Any menu but the traveller's freezes the world; trading closes with the day's trading time.
bool MenuGateHolds()
{
    if (MenuOpen(MENU_TRAVELLER) && dayTimer > TRADING_CLOSES)
        CloseMenu();
    if (currentMenu && currentMenu->kind != MENU_TRAVELLER) {
        MenuUpdate();
        FrameTail();
        return true;
    }
    return false;
}

void VictoryCheck()
{
    if (buildingTable[BLD_GOLD_MINE].built && victoryShown == 0) {
        victoryPending = 1;
        victoryShown = 1;
    }
}

// A player who switches to another window finds the day where they left it. The loss
// waits while the level is being left (the fade-out of a night or of the level), and is
// taken up by the next day.
bool FocusLostByDay()
{
    return gsmNext == gsmCurrent && VESysWindowFocusLost();
}

void PlayerSteps()
{
    if (MenuOpen(MENU_TRAVELLER)) {
        MenuUpdate();
        return;
    }
    GameObject* player = objectLists[KIND_PLAYER];
    PlayerMove(player);
    PlayerInteract(player);
    if (VEInputCheckReleased(VK_ESCAPE) || FocusLostByDay())
        OpenMenu(MENU_PAUSE);
    if (VEInputCheckCurr(VK_CTRL))
        CheatKeys();
}

}  // namespace

void LevelUpdate()
{
    if (MenuGateHolds())
        return;
    VictoryCheck();
    if (dayTimer >= DAY_LENGTH) {
        OpenMenu(MENU_UPKEEP);
        FrameTail();
        return;
    }
    PlayerSteps();
    TravellersUpdate();
    dayTimer += VEFrameRateControllerGetFrameTime();
    DebugPrint("%f\n", dayTimer);
    WorkersUpdate();
    GatherTouchUpdate(FindTouchedObject());
    FrameTail();
}
