#pragma once

// The start-up sequence: title, mouse test, menu files, fonts, icons, recent
// list; then the main loop. Ends through ExitProgram or EndProgram.
[[noreturn]] void RunStartUp();
