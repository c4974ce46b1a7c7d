#pragma once

// The screen set-up and the endless passes of the main loop. Leaves only
// through ExitProgram.
[[noreturn]] void RunMainLoop();
