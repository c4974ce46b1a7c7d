#pragma once

// The headless host's scripts: one command a line, turned into a flat list of
// steps before the program starts, so that a bad line stops the run at once.

#include <cstddef>
#include <string>
#include <vector>

#include "display/machine.h"

enum class StepKind {
    setClock,  // clockTime
    move,      // x, y
    down,      // right
    up,        // right
    key,       // keyStroke
    wait,      // delay only
    shot,      // file, withPointer
    textDump,  // file
    quit,
};

struct ScriptStep {
    StepKind kind = StepKind::wait;
    double delayAfter = 0;  // virtual seconds before the next step is due
    int x = 0;
    int y = 0;
    bool right = false;
    KeyStroke keyStroke;
    double clockTime = 0;  // local time as seconds since 1970
    std::string file;
    bool withPointer = false;
};

// Every move, press, release and keystroke is followed by this much time, so
// that the program's polling loops see each state.
constexpr double stepPause = 0.05;

// What a script may hold, so that no script file makes the program grow
// past a few tens of megabytes: steps (a key typed, a move, a press...; 100000
// are more than an hour of input) and bytes in a line.
constexpr size_t mostScriptSteps = 100000;
constexpr size_t longestScriptLine = 65536;

// False with `error` naming the line number and its text (the start of it
// for a line too long).
bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// The keystrokes of `key TEXT`: UTF-8 taken to code page 437, <Enter> and the
// other named keys as the BIOS delivers them. A character with no code page
// 437 form types nothing.
std::vector<KeyStroke> KeyStrokesOf(const std::string& text);
// The same for a text already in code page 437.
std::vector<KeyStroke> Cp437KeyStrokes(const std::string& text);

// Seconds since 1970 of a calendar date and time, taken as they stand (no
// time zone); false when the date or time does not exist.
bool CivilSeconds(int year, int month, int day, int hour, int minute, int second, double& seconds);
