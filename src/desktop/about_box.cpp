/*
 * Shows a fixed text in a level 2 dialog: ShowOkDialog is handed DrawAboutContents as its drawing
 * callback, which takes the window's current place from the shared state at each call.
 */
#include "desktop/about_box.h"

#include <string>

#include "core/shared_state.h"
#include "display/glyph.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/text.h"
#include "widgets/ok_dialog.h"

namespace {

constexpr int aboutLevel = 2;

// Drawn again whenever the window has moved, relative to its new place.
void DrawAboutContents() {
    // windowY is the bottom edge, so the height is taken off to get the top: bottom 300 and height
    // 180 give top 120.
    int left = state.windowX;
    int top = state.windowY - state.windowHeight;
    MouseHide();
    DrawPictureFile(left + 10, top + 35, state.homeDir + "\\Menu.pkb");
    DrawLargeText(left + 55, top + 36, "Vyr Orvane v1.05c Beta", 4);
    DrawLargeText(left + 55, top + 51, "Un logiciel libre du projet Vyr Orvane", 1);
    DrawSeparator(left + 50, top + 73, 247, state.separatorStyle);
    // \x85 is à in code page 437; the space after it ends the hex escape.
    DrawLargeText(left + 10, top + 86, "Ce programme est un menu qui sert \x85 lancer des program-",
                  0);
    DrawLargeText(left + 10, top + 103, "-mes sous dos \x85 l'aide d'une interface graphique.", 0);
    DrawLargeText(left + 10, top + 120, "Si vous avez des suggestions ou si vous trouvez des bugs",
                  0);
    DrawLargeText(left + 10, top + 137, "signalez-les sur la page du projet Vyr Orvane.", 0);
    MouseShow();
}

}  // namespace

void ShowAboutBox() {
    state.menuCommand = 0;
    ShowOkDialog(300, 180, "A propos...", aboutLevel, DrawAboutContents);
}
