// menu_actions.h -- the button actions that drive the game flow and the worker assignment
#pragma once

void ActNewGame();
void ActLoadGame();
void ActControls();
void ActCredits();
void ActQuit();
void ActHintsOn();
void ActHintsOff();
void ActResume();
void ActConfirmMainMenu();
void ActConfirmExit();
void ActBackToPause();
void ActToMainMenu();
void ActNightReportContinue();

void ActAssignBerries();
void ActAssignWood();
void ActAssignFish();
void ActAssignStone();
void ActAssignContinue();
