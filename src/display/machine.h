#pragma once

// The state of the emulated PC that stands in for the DOS machine: adapter,
// mouse driver, BIOS keyboard and clock, and the mapped drive. The platform
// operations (platform.h) work on it; a host (host.h) shows it and feeds it.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "display/platform.h"

class Host;

struct VgaState {
    bool graphicsMode = false;
    std::array<uint8_t, screenWidth * screenHeight> pixels{};  // palette indices
    std::array<std::array<uint8_t, 3>, 16> palette{};          // 6-bit components
    // text mode: character and colour (0 to 31, 16 to 31 blink) of each cell
    std::array<uint8_t, textColumns * textRows> textChars{};
    std::array<uint8_t, textColumns * textRows> textColours{};
    std::array<uint8_t, textColumns * textRows> textPapers{};  // background colour 0 to 15
    int cursorRow = 1;                                         // from 1
    int cursorColumn = 1;                                      // from 1
    // The blinking text cursor at cursorRow, cursorColumn: shown while a
    // program on the terminal has it shown.
    bool cursorShown = false;
    int textColour = 7;
    uint32_t generation = 0;  // grows on every change a host would show
    struct Watch {
        bool holding = false;
        int trackedCount = 0, redrawnCount = 0;
        ScreenBox tracked[mostWatchedBoxes] = {};
        ScreenBox redrawn[mostWatchedBoxes] = {};
        int notedCount = 0;
        bool tooManyNoted = false;
        ScreenBox noted[mostNotedDrawings] = {};
    } watch;  // WatchScreen's

    // A change a host would show, anywhere on the screen: no part of it is
    // known to be as it was.
    void ChangedWhole() {
        ++generation;
        watch.holding = false;
    }
};

// One block of four words shared by every call, as the driver exchanges them
// in AX, BX, CX and DX.
struct MouseRegisters {
    int16_t function = 0;
    int16_t bx = 0;
    int16_t cx = 0;
    int16_t dx = 0;
};

struct MouseDriverState {
    bool installed = true;
    MouseRegisters registers;
    int visibility = -1;  // the pointer shows only at 0
    int x = 0;            // driver coordinates (pixels; text mode y below 200)
    int y = 0;
    int minX = 0, maxX = 639, minY = 0, maxY = 479;
    bool left = false;
    bool right = false;
    std::array<uint16_t, 16> screenMask{};
    std::array<uint16_t, 16> pointerMask{};
    int hotX = 0;
    int hotY = 0;
};

struct KeyStroke {
    uint8_t character = 0;  // 0 for an extended key
    uint8_t scanCode = 0;
    // A character typed that code page 437 lacks (character and scanCode
    // then 0): it reaches only a running program's terminal, which sends it
    // as UTF-8; ReadKey passes over it.
    char32_t unicode = 0;
};

struct DosState {
    std::string driveC;                     // host directory standing for C:
    std::string currentDirectory = "C:\\";  // DOS form
    std::string currentHost;                // its host path, as resolved on entering it
    std::string confinedHost;               // changes below it follow no link
};

// The finest step of the time the program has read: nothing it can see of
// the time changes before that step's next turn, so an idle host may sleep
// until then.
enum class TimeGrain { none, day, second, tick };

struct Machine {
    VgaState vga;
    MouseDriverState mouse;
    std::deque<KeyStroke> keyboard;  // at most 15 waiting
    DosState dos;
    Host* host = nullptr;
    bool closeRequested = false;           // the window was closed (or the script ended)
    void (*onClose)() = nullptr;           // run once at the next poll after a close
    int toneHertz = 0;                     // the speaker, 0 when silent
    TimeGrain timeRead = TimeGrain::none;  // since the host last cleared it
    // How long a wait that also ends on the host's input may last before the
    // host is polled again: until its own next change (a blink, a frame due).
    int hostWaitLimit = 50;  // ms
};

// The one emulated PC of the run. Every pixel written goes through Pc(), so
// it is an inline reference to a plain global rather than a function-local
// static with its guard.
extern Machine theMachine;
inline Machine& Pc() { return theMachine; }

// Puts the PC back to its power-on state with the given host (tests use this).
void ResetMachine(Host* host, const std::string& driveC);

// The BIOS keyboard buffer: a keystroke typed while 15 are waiting is lost.
void PushKey(Machine& pc, KeyStroke key);

// Seconds from `localNow` (seconds since 1970, local) to the next turn of
// the grain: the next BIOS tick, second or midnight; -1 for none.
double SecondsToNextTurn(TimeGrain grain, double localNow);

// Lets the host deliver input and, headless, move the virtual clock on; runs
// onClose once when a close was requested.
void PollHost();
// The same without running onClose (while a program runs, which must be
// hung up first).
void PollHostInput();

// SIGTERM and SIGHUP to the launcher become a close of the window, so that
// it ends in order (a running program hung up first).
void CloseOnTermination();
