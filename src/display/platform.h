#pragma once

// The emulated PC: the only way the rest of the system draws, reads input,
// waits and reaches files. Every text that crosses this layer is code page 437;
// the layer converts to UTF-8 where it meets the host (names, paths, commands).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/screen_save_buffer.h"

// ---------------------------------------------------------------- screen
constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr int textColumns = 80;
constexpr int textRows = 25;

enum class PutMode { replace, xorPixels };

void SetTextMode();
void SetGraphicsMode();
void ClearScreen();
void SetTextColour(int colour);
void SetTextPosition(int row, int column);  // both from 1
void WriteTextLine(const std::string& text);

void DrawLine(int x1, int y1, int x2, int y2, int colour, uint16_t pattern = 0xFFFF);
void DrawBox(int x1, int y1, int x2, int y2, int colour);
void FillBox(int x1, int y1, int x2, int y2, int colour);
void SetPixel(int x, int y, int colour);
int GetPixel(int x, int y);
void SaveRect(int x1, int y1, int x2, int y2, ScreenSaveBuffer& buffer);
void PutRect(int x, int y, const ScreenSaveBuffer& buffer, PutMode mode);
void WaitRetrace();
void SetPaletteRegister(int index, int red, int green, int blue);
// Grows with every change to the screen: two equal readings mean nothing was
// drawn between them.
uint32_t DrawingCount();

// A box of pixels, its corners included.
struct ScreenBox {
    int left, top, right, bottom;
};
constexpr int mostWatchedBoxes = 4;
constexpr int mostNotedDrawings = 96;

// For a caller that draws again only part of what it drew. From
// WatchScreen on, a drawing wholly inside one of the `tracked` boxes is
// noted; one wholly inside one of the `redrawn` boxes is the caller's own
// affair; one anywhere else, or a change of mode, ends the watch, and the
// rest of the screen is then no longer known to be as it was. At most four
// boxes of each kind.
void WatchScreen(std::initializer_list<ScreenBox> tracked,
                 std::initializer_list<ScreenBox> redrawn);
bool ScreenWatchHolds();
// The drawings noted since inside the tracked boxes, as boxes that cover
// them (neighbours merged); false when there were too many to note, and
// the whole of the tracked boxes must be taken as drawn.
bool NotedDrawings(std::span<const ScreenBox>& noted);

// ---------------------------------------------------------------- mouse driver
void MouseReset();
void MouseShow();
void MouseHide();
void MouseStatus(int& left, int& right, int& x, int& y);
void MouseSetPosition(int x, int y);
void MouseSetXRange(int smallest, int largest);
void MouseSetYRange(int smallest, int largest);
// Function 9: 16 screen-mask words then 16 pointer-mask words, low byte first.
void MouseSetGraphicsCursor(int hotX, int hotY, const uint8_t maskBlock[64]);

// ---------------------------------------------------------------- keyboard
std::string ReadKey();  // "" none, one character, or "\0" + scan code
bool KeyWaiting();      // a key is in the buffer; nothing is taken from it
void FlushKeyboard();

// ---------------------------------------------------------------- time
float TimeOfDay();  // seconds since midnight, in BIOS ticks
void WaitSeconds(float seconds);
// Seconds from `start` to now, as read from TimeOfDay; a span that crosses
// midnight is taken across it, so timed loops end as they would by day.
float SecondsSince(float start);
std::string DosDateText();  // MM-DD-YYYY
// HH:MM:SS; read on every turn of every waiting loop, so it is kept rather
// than made: the text stays valid until the next call.
const std::string& DosTimeText();
void SpeakerTone(int hertz, float ticks);

// ---------------------------------------------------------------- DOS services
// Paths are DOS paths (C:\ORVANE\INIT.CFG, or relative to the current
// directory) in code page 437.
bool ChangeDirectory(const std::string& path);
std::string CurrentDirectory();  // C:\ORVANE form, as last entered
bool MakeDirectory(const std::string& path);
bool RemoveDirectory(const std::string& path);
bool DeleteFile(const std::string& path);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// A file is read only when it is a regular one: a FIFO or a device is never
// waited on. Larger than `largest` bytes it is not taken.
enum class FileRead { ok, missing, unreadable, notRegular, tooLarge };
FileRead ReadFileUpTo(const std::string& path, size_t largest, std::string& bytes);
// No file of the system comes near this (a full-screen picture is under 1 MB).
constexpr size_t largestReadFile = 2 << 20;
// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Replaces the file whole: the bytes go to a new file beside it, which is
// flushed and renamed over the old one, and the directory is flushed. False
// when any step failed; the file then holds its old or its new bytes.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// The same, the file in place on return, but its directory flushed only by
// the next FlushReplacedDirectories, which every later change of a file
// makes first: a launch has its program started meanwhile.
bool WriteWholeFileFlushLater(const std::string& path, const std::string& bytes);
void FlushReplacedDirectories();
// Flushes what is still owed; false when a directory flushed so since the
// last call could not be (its files are in place, but may not last).
bool LateFlushesHeld();
// Files replaced by WriteWholeFile and directories removed so far: what was
// read from the menu files is current while it has not moved.
unsigned FileChangeCount();

// Below this directory (the drive's root until set) no change passes through
// a symbolic link: writing, deleting, making or removing through one fails.
void ConfineChanges(const std::string& path);
bool LeadsThroughLink(const std::string& path);
// Removes the new files that writes cut short left below the directory;
// returns how many.
int RemoveUnfinishedWrites(const std::string& path);

struct DirectoryEntry {
    std::string name;  // code page 437
    bool isDirectory = false;
    bool isExecutable = false;  // a regular file the user may execute
    // False when the host name has no code page 437 form (a stray byte, a
    // euro sign): `name` then names some other file or none.
    bool nameExact = true;
    // False for a file of a quick read (DirectoryReading): isExecutable is
    // then unknown until MayExecute looks.
    bool executableKnown = true;
};
// Entries of a directory, without "." and "..", in no particular order.
bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries);

// A quick read of a directory: whether an entry is a directory comes with
// the read itself, but whether a file may be executed takes a look at the
// file, which is made only when asked, relative to the directory as read.
// A directory of many thousand files is then read without a stat a file.
class DirectoryReading {
public:
    bool Read(const std::string& path);  // false when it cannot be read
    // Leaves the entry as ListDirectory would have it.
    void Settle(DirectoryEntry& entry) const;
    std::vector<DirectoryEntry> entries;

private:
    struct OpenDirectory;
    std::shared_ptr<OpenDirectory> open;  // kept for the looks made later
};

// Runs the command line through the host shell in the current directory and
// waits for it; an empty line (nothing at all on it) opens an interactive
// shell. Returns the status (128 + the signal for a program killed by one).
// The program runs on a terminal shown on the text screen, which takes the
// keys; a close of the window hangs it up.
int RunCommandLine(const std::string& commandLine);
// The same for a program and its arguments, as host strings (UTF-8), with no
// shell between: arguments[0] is a host path or a name looked for on PATH.
// `environment` holds NAME=value entries that replace the launcher's own.
int RunProgram(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {});

// How the last command run by RunCommandLine ended, for the return screen.
struct CommandOutcome {
    enum class End { exited, signalled, notStarted };
    End end = End::notStarted;
    int code = 0;        // the exit status, or the number of the signal
    double seconds = 0;  // real time from start to end
};
CommandOutcome LastCommandOutcome();

// Ends the program without changing the screen mode: the host closes in
// order, then ProgramEnded unwinds to main(), which returns the status.
struct ProgramEnded {
    int status = 0;
};
[[noreturn]] void EndProgram(int status);
