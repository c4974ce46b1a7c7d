#pragma once

// The start-up sequence: title, mouse test, menu files, fonts, icons, recent
// list; then the main loop. Ends through ExitProgram or EndProgram.
[[noreturn]] void RunStartUp();

// Memory ran out: the loading report, naming the file being read, as for any
// file that cannot be loaded. Returns the exit status.
int EndOutOfMemory();
