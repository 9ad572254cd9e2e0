// night.h -- nightfall, feeding, bandits, the day tallies and the night's report texts
#pragma once

#include "core/game_object.h"

struct DayTallies {
    int tallyGainedBerries, tallyGainedWood, tallyGainedFish, tallyGainedStone, tallyGainedMeat, tallyGainedGold;
    int tallyYouBerries, tallyYouWood, tallyYouFish, tallyYouStone, tallyYouGold;
    int tallyWorkersBerries, tallyWorkersWood, tallyWorkersFish, tallyWorkersStone;
    int tallyBuildingsBerries, tallyBuildingsWood, tallyBuildingsFish, tallyBuildingsStone, tallyBuildingsGold;
    int tallySpentBerries, tallySpentWood, tallySpentFish, tallySpentStone, tallySpentMeat, tallySpentGold;
    int tallyUpkeepBerries, tallyUpkeepFish, tallyUpkeepMeat;
    int tallyStolenBerries, tallyStolenWood, tallyStolenFish, tallyStolenStone;
    int tallyBuildingsSpentWood, tallyBuildingsSpentStone;
    int tallyBanditsMeat, tallyBanditsGold;
};

extern DayTallies dayTallies;
extern int workersAtNightfall;
extern int workersStarved;
extern int banditCount;
extern int banditTarget;
extern int fightScore;

// Adds delta to one stockpile amount, held within the i32 range so hand-edited amounts
// cannot overflow; returns the change actually made.
int StockAdd(int* amount, int delta);

void TalliesClear();
void NightFall();
int NightUpkeep();
int FeedWorkers(GameObject* home, int workers);
int BanditRoll();
int FightScore();
void ApplyAttackOutcome(int score);
void TallyAttack(int type, int amount);
void CommitDefenders();

void AppendResourcesSpent();
void AppendAttackOutcome();
void BuildNightReport();

void ActUpkeepContinue();
void ActDefendAdjust();
void ActAttackContinue();
void ActAttackResultContinue();
