#pragma once

// Script pieces the whole-program tests of the main screen share.

#include <string>

// A fixed date and time, so that the clock never turns a minute during a
// comparison, and the start-up settled.
inline const std::string startScript = "clock 2026-06-15 10:00:00\nwait 2\n";

// Right-clicks item n of the main screen's first column and picks row
// `row` (1 Editer, 2 Supprimer, 3 Ajouter aux favoris) of its menu.
inline std::string ItemMenuChoice(int n, int row) {
    int bottom = 25 + 20 * (n - 1);
    int rowY = bottom + 13 + 16 * (row - 1);
    return "click 200 " + std::to_string(bottom - 9) + " right\nwait 0.5\nmove 150 " +
           std::to_string(rowY) + "\nwait 0.3\nclick 150 " + std::to_string(rowY) + "\nwait 1\n";
}
