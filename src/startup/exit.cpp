#include "startup/exit.h"

#include <vector>

#include "core/shared_state.h"
#include "display/machine.h"
#include "display/platform.h"

namespace {

bool reportClosed = false;  // the window was closed during the loading report

void CloseReport() { reportClosed = true; }

// Rising from 200 Hz to 550 Hz and falling back, 1 Hz a step, each tone of
// f hertz lasting f / 4000 ticks, until a key (which is consumed) or a close.
void SoundSiren() {
    for (;;) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int step = 0; step <= 350; ++step) {
                int hertz = pass == 0 ? 200 + step : 550 - step;
                if (!ReadKey().empty() || reportClosed) return;
                SpeakerTone(hertz, hertz / 4000.0f);
            }
        }
    }
}

// The cause in rows of at most 79 columns, broken at blanks where it can be:
// a full row would move the cursor on by itself.
constexpr size_t causeWidth = textColumns - 1;
// Row 25 is left alone, since finishing a line there scrolls the screen.
constexpr int lastCauseRow = textRows - 1;

std::vector<std::string> WrapCause(const std::string& text) {
    std::vector<std::string> rows;
    std::string rest = text;
    while (rest.size() > causeWidth) {
        size_t cut = rest.rfind(' ', causeWidth);
        if (cut == std::string::npos || cut == 0) cut = causeWidth;
        rows.push_back(rest.substr(0, cut));
        rest = rest.substr(cut);
        if (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
    }
    rows.push_back(rest);
    return rows;
}

// The report never leaves its cause blank, even for a failure that gave none.
void WriteCause(const std::string& cause) {
    std::string text = state.loadingFile;
    text += (text.empty() ? "" : ": ") + (cause.empty() ? std::string("cause inconnue") : cause);
    int row = 10;
    for (const std::string& line : WrapCause(text)) {
        if (row > lastCauseRow) break;
        SetTextPosition(row++, 1);
        WriteTextLine(line);
    }
}

[[noreturn]] void ReportInterruptedLoading(const std::string& cause) {
    if (Pc().vga.graphicsMode) SetTextMode();
    reportClosed = false;
    Pc().onClose = CloseReport;
    SetTextColour(7);
    SetTextPosition(9, 1);
    WriteTextLine("Pressez une touche pour quitter...");
    SoundSiren();
    Pc().onClose = nullptr;
    ChangeDirectory("C:\\");
    SetTextColour(12);
    SetTextPosition(5, 1);
    WriteTextLine("Chargement interrompu, cause:");
    SetTextPosition(10, 1);
    SetTextColour(7);
    WriteCause(cause);
    EndProgram(1);
}

}  // namespace

void ExitProgram(int mode, const std::string& cause) {
    if (mode == 1) ReportInterruptedLoading(cause);
    ChangeDirectory("C:\\");
    SetTextMode();
    EndProgram(0);
}
