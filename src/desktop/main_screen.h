#pragma once

void DrawLeftPanel();
void DrawMainScreen();
