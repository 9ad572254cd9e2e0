// hud_draw.h -- clock, HUD overlay, tutorial panel, stock counters, worker panel, timing bar
#pragma once

void DrawHudClock(float clockAngle);
void DrawHudOverlay();
void DrawTutorialPanel();
void DrawStockCounters();
void DrawWorkerPanel();
void DrawDayNumber();
void DrawGatherBar();
