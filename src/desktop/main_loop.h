#pragma once

// The screen set-up and the passes of the main loop; returns when the user
// quits (the quit button or "Quitter Vyr Orvane").
void RunMainLoop();

// Called at the start of every screen set-up, straight from RunMainLoop;
// tests watch through it that the stack does not grow from one launch to
// the next.
inline void (*screenSetUpObserver)() = nullptr;
