#pragma once

struct ItemLook;

void DrawLeftPanel();
void DrawMainScreen();
// Item n as the first pass of the item list draws it, in its normal look.
void DrawFirstItemLook(int n, const ItemLook& look);
