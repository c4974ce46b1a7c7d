#include "desktop/main_loop.h"

#include "display/platform.h"
#include "startup/exit.h"
#include "startup/shared_state.h"

// For now the screen set-up alone: the home current, graphics mode, register
// 13 as the desktop wants it; the loop itself comes later.
void RunMainLoop() {
    ChangeDirectory(state.homeDir);
    SetGraphicsMode();
    SetPaletteRegister(13, 48, 50, 52);
    ExitProgram(0);
}
