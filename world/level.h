// level.h -- the level state: object lists, world layout, load/init/free/unload
#pragma once

#include "core/game_object.h"

extern GameObject* objectLists[KIND_COUNT];
extern GameObject* homeObject;
extern VEVec2 homePos;
extern int dayNumber;
extern int victoryShown;

GameObject* ObjectCreate(const GameObject* templ);
void ObjectRemove(const GameObject* object);
int ObjectCount(int kind);
void ObjectsFreeAll();

void WorldPlaceNodes();
void WorldPlaceDecor();

void LevelLoad();
void LevelInit();
void LevelFree();
void LevelUnload();
