#pragma once

// Key presses and typed text of the SDL window, as the BIOS keyboard gives
// them to ReadKey.

#include <SDL.h>

#include <optional>

#include "display/machine.h"

// F11 and Alt+Enter belong to the window (full screen on and off): the
// launcher never sees them. While a command runs only Alt+Enter does, so
// that the program gets every function key.
bool TogglesFullScreen(const SDL_Keysym& key, bool commandRunning);

// The keystroke of a key press that types no text (extended keys, Enter,
// Ctrl+letter, Alt+letter); none for keys that arrive as text, or that the
// BIOS has no code for.
std::optional<KeyStroke> KeyStrokeOf(const SDL_Keysym& key);

// A chord (Ctrl or Alt with a letter) whose text SDL may still send after
// the key press: that text is not typed.
bool IsChord(const SDL_Keysym& key);
