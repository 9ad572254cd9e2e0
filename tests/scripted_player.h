// scripted_player.h -- a keyboard-only player that plays a whole game from the splash to its quit
#pragma once

#include "core/game_object.h"
#include "economy/buildings.h"
#include "world/people.h"

// What the player means to do in this run.
struct PlayerPlan {
    int loadGame = 0;               // "Load Game" instead of "New Game"
    int hintsOn = 1;                // the answer to the hints question
    int workerGoal = 15;            // hires wanted in all (the Gold Mine needs 15)
    int buildOrder[BLD_COUNT] = {BLD_QUARRY, BLD_DOCK, BLD_SAWMILL, BLD_GREENHOUSE, BLD_MASONRY,
                                 BLD_GOLD_MINE};
    int buildCount = 6;
    int quitAfterNights = -1;       // quit on the morning after this many nights; -1 never
    int nightsAfterVictory = 1;     // nights still played after "YOU WON"; -1 never quits on it
};

// What the save written at a night report should hold.
struct SaveSnapshot {
    int valid = 0;
    int stock[RESOURCE_SLOTS] = {};
    int workers = 0;
    int assignment[ASSIGNMENT_SLOTS] = {};
    int built[BLD_COUNT] = {};
    int day = 0;
};

// What the player did, for the test to judge.
struct PlayerReport {
    int nightsPlayed = 0;
    int victoryDay = -1;        // dayNumber when "YOU WON" was seen
    int nightsAfterVictory = 0;
    int maxTutorialStep = 0;
    int gathers = 0;            // judged presses of the timing bar
    int centreHits = 0;         // presses that won two units
    int deliveries = 0;
    int trades = 0;
    int hires = 0;
    int attacks = 0;            // nights with bandits
    int defendedAttacks = 0;    // of those, nights the defence held
    int assignedNights = 0;     // nights a worker was assigned
    int nightsWithFreeWorkers = 0;  // nights some worker was neither defending nor building
    int buildingsBought = 0;
    int quitChosen = 0;         // "OK" on the exit question was pressed
    SaveSnapshot lastNight;     // taken at the last night report
};

// Starts a run with this plan; the report starts empty.
void ScriptedPlayerStart(const PlayerPlan& plan);
// Decides and sends this frame's keys; call from RunOptions::beforeInput.
void ScriptedPlayerFrame(int frame);
// Notes what the finished frame did; call from RunOptions::afterFrame.
void ScriptedPlayerAfterFrame(int frame);
const PlayerReport& ScriptedPlayerReport();
// The save layout values the game holds right now (at a night report, the save to come).
SaveSnapshot TakeSaveSnapshot(int dayOffset);
