// world_draw.h -- the level picture: map, depth-sorted objects, night, highlight, popups
#pragma once

struct PickupPopup;

extern float nightAlpha;

void DrawWorld();
void DrawTouchHighlight();
void DrawPickupPopup(const PickupPopup* popup);
// Also counts down the notice's own timer and arms it again: its half second is paced by drawing.
void DrawInventoryFullNotice(int gathering);
void DrawCarriedItems();
