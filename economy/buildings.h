// buildings.h -- the nine buildings: table, purchases at night, commit and reset
#pragma once

#include "engine/engine.h"

enum BuildingId {
    BLD_QUARRY = 0,
    BLD_DOCK = 1,
    BLD_SAWMILL = 2,
    BLD_GREENHOUSE = 3,
    BLD_MASONRY = 4,
    BLD_FISHERY = 5,
    BLD_INN = 6,
    BLD_ARMORY = 7,
    BLD_GOLD_MINE = 8,
    BLD_COUNT = 9,
};

struct Building {
    int id;
    int built;
    int buildCountdown;
    int costWood;
    int costStone;
    int costWorkers;
    VETexture* texture;
    float x;
    float y;
};

// One text of the description popup, by descriptionId (1 to 10).
struct BuildingDescription {
    const char* text;
    float offset;  // the popup's y is 128 minus this
};

constexpr int DESCRIPTION_COUNT = 11;
extern const BuildingDescription buildingDescriptions[DESCRIPTION_COUNT];

extern Building buildingTable[BLD_COUNT];
extern int purchasePending[BLD_COUNT];
extern int reservedWood;
extern int reservedStone;
extern int reservedWorkers;

void BuildingTableInit();
int PurchaseBuilding(int id);
void ResetPurchases();
void CommitPurchases();
void ClearBuiltFlags();

void ActPurchaseQuarry();
void ActPurchaseDock();
void ActPurchaseSawmill();
void ActPurchaseGreenhouse();
void ActPurchaseMasonry();
void ActPurchaseFishery();
void ActPurchaseInn();
void ActPurchaseArmory();
void ActPurchaseGoldMine();
void ActResetPurchases();
void ActBuildingContinue();
