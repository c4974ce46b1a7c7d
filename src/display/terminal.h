#pragma once

// The text screen as a terminal for a launched program, on libvterm. The
// emulation owns the cells; the program's output goes in, the rows it marks
// changed are copied to the adapter's text screen when asked (once a frame),
// and the keys ReadKey gives leave as a terminal sends them.

#include <array>
#include <cstddef>
#include <string>

#include "display/platform.h"

struct KeyStroke;
struct VgaState;
struct VTerm;
struct VTermScreen;

class Terminal {
public:
    // What TERM names: an entry every capability of which the emulation
    // honours (no REP, which the library mishandles at the right margin).
    static constexpr const char* termName = "xterm-xfree86";

    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The program's output.
    void Write(const char* bytes, size_t length);
    void Key(KeyStroke key);
    // The bytes owed to the program (keys, answers to its queries), taken out.
    std::string TakeInput();
    bool HasInput() const { return !input_.empty(); }

    // True once for each bell the program rang since the last call.
    bool TakeBell() {
        bool rang = bell_;
        bell_ = false;
        return rang;
    }

    // True when the screen or the cursor changed since the last refresh.
    bool Changed() const { return changed_; }
    // Copies the changed rows, the cursor and its visibility to the text screen.
    void Refresh(VgaState& vga);

private:
    struct Hooks;
    void MarkRows(int start, int end);

    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    std::array<bool, textRows> dirty_{};
    bool changed_ = true;
    bool cursorVisible_ = true;
    bool bell_ = false;
    std::string input_;
    std::string carry_;  // output not yet given to the library
};
