// level.h -- the level state: object lists, world layout, load/init/free/unload
#pragma once

#include "audio/sound_bank.h"
#include "core/game_object.h"

extern GameObject* objectLists[KIND_COUNT];
extern GameObject* homeObject;
extern VEVec2 homePos;
extern int dayNumber;
extern int victoryShown;

GameObject* ObjectCreate(const GameObject* templ);
void ObjectRemove(const GameObject* object);
int ObjectCount(int kind);
// The home's stockpile amount of a resource type; only while a home stands.
int& HomeStock(int type);
void ObjectsFreeAll();
// Only the level has ambience: the day's until the clock runs out, then the night's.
Ambience LevelAmbience();

void WorldPlaceNodes();
void WorldPlaceDecor();

void LevelLoad();
void LevelInit();
void LevelFree();
void LevelUnload();
