#pragma once

// One reading of the mouse driver, also kept in the shared leftButton,
// rightButton, mouseX and mouseY, where every loop of the system looks.
struct MouseReading {
    int left = 0;
    int right = 0;
    int x = 0;
    int y = 0;
};

MouseReading ReadMouse();
