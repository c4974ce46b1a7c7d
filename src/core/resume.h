#pragma once

// How a routine that ends a screen tells the main loop where to go on. No
// routine calls the main loop or the screen set-up itself, so the call stack
// stays flat however long the program runs.
enum class Resume {
    goOn,         // nothing special: the caller carries on where it was
    itemList,     // the screen was redrawn: continue at the item list
    screenSetUp,  // back from a program or a shell: redo the screen set-up
    quit,         // the user asked to end the program: back to startup
};
