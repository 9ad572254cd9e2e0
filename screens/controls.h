// controls.h -- the four how-to-play pages
#pragma once

extern int controlsPage;

void ControlsLoad();
void ControlsInit();
void ControlsUpdate();
void ControlsDraw();
void ControlsFree();
