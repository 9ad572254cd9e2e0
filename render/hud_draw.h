// hud_draw.h -- clock, HUD overlay, tutorial panel, stock counters, worker panel, timing bar
#pragma once

void DrawHudClock(float clockAngle);
void DrawHudOverlay();
// Also advances the rising line's timer (tutorialStepTimer): the rise is paced by drawing.
void DrawTutorialPanel();
void DrawStockCounters();
void DrawWorkerPanel();
void DrawDayNumber();
// Also plays the gathering: moves the marker, judges this frame's press (GatherBarPress)
// and ends gathering (gatherActive = 0) when the bar cannot show. It runs after the frame's
// update, so the press is judged against the marker as it was drawn.
void DrawGatherBar();
