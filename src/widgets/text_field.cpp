#include "widgets/text_field.h"

#include <algorithm>

#include "core/limits.h"
#include "core/shared_state.h"
#include "display/platform.h"
#include "display/text.h"
#include "widgets/clock.h"
#include "widgets/message_box.h"

namespace {

constexpr char fullBlock = '\xDB';
constexpr char backspaceKey = 8;
constexpr char enterKey = 13;
constexpr char escapeKey = 27;
constexpr char f1ScanCode = 59;

enum class KeyOutcome { taken, refused, ended };

// One field while it is being typed in. Erasing is drawing in the colour
// that was under the field: the cursor itself, or full blocks.
class Field {
public:
    Field(int x, int y, int width, int maxLength, int colour, int upperCase)
        : x_(x),
          y_(y),
          width_(width),
          maxLength_(maxLength),
          colour_(colour),
          upperCase_(upperCase),
          background_(GetPixel(x + 1, y - 1)),
          cursorX_(x) {}

    void Clear() {
        Draw(x_, Blocks(width_ + 1), background_);
        Draw(x_, "_", colour_);
    }

    // A typed key; only what the large font can show is taken, so that a
    // name is never saved with a character it cannot be drawn with.
    KeyOutcome Handle(char key) {
        if (HasLargeGlyph(static_cast<unsigned char>(key))) return Type(key);
        return Control(key);
    }

    // A character of the initial text: it comes from a menu file or the
    // browser and goes back there, so every character of it is kept.
    KeyOutcome Enter(char key) {
        if (key == backspaceKey || key == enterKey || key == escapeKey) return Control(key);
        return Type(key);
    }

private:
    KeyOutcome Control(char key) {
        if (key == backspaceKey) return Erase();
        if (key == enterKey) {
            Draw(cursorX_, "_", background_);
            return KeyOutcome::ended;
        }
        if (key == escapeKey) {
            Draw(x_, Blocks(width_ + 1), background_);
            state.fieldText.clear();
            return KeyOutcome::ended;
        }
        return KeyOutcome::taken;  // any other key is ignored
    }

    int TextLength() const { return static_cast<int>(state.fieldText.size()); }
    int FieldRight() const { return x_ + 8 * width_; }

    static std::string Blocks(int count) { return std::string(std::max(count, 0), fullBlock); }

    void Draw(int x, const std::string& text, int colour) {
        MouseHide();
        DrawRomText(x, y_, text, colour);
        MouseShow();
    }

    std::string VisibleTail() const { return state.fieldText.substr(TextLength() - width_); }

    char Shaped(char key) const {
        if (upperCase_ == 1 && key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
        return key;
    }

    KeyOutcome Type(char key) {
        // The length limit holds even for a field wider than maxLength.
        if (TextLength() >= maxLength_) return KeyOutcome::refused;
        char shown = Shaped(key);
        if (cursorX_ < FieldRight()) {
            Draw(cursorX_, "_", background_);
            Draw(cursorX_, std::string(1, shown), colour_);
            cursorX_ += 8;
            Draw(cursorX_, "_", colour_);
            state.fieldText += shown;
        } else {
            // Full: the text scrolls left under a cursor that stays put.
            Draw(x_, Blocks(width_), background_);
            state.fieldText += shown;
            Draw(x_, VisibleTail(), colour_);
        }
        return KeyOutcome::taken;
    }

    KeyOutcome Erase() {
        if (state.fieldText.empty()) return KeyOutcome::refused;
        bool wasScrolled = TextLength() > width_;
        state.fieldText.pop_back();
        if (!wasScrolled) {
            Draw(cursorX_ - 8, Blocks(1), background_);
            Draw(cursorX_, Blocks(1), background_);
            Draw(cursorX_ - 8, "_", colour_);
            cursorX_ -= 8;
        } else {
            Draw(x_, Blocks(width_ + 1), background_);
            Draw(x_, VisibleTail(), colour_);
            Draw(FieldRight(), "_", colour_);
        }
        return KeyOutcome::taken;
    }

    int x_, y_, width_, maxLength_, colour_, upperCase_;
    int background_;
    int cursorX_;
};

}  // namespace

void TextField(int x, int y, int width, int maxLength, int colour, int upperCase,
               const std::string& initialText, int allowF1) {
    state.fieldText.clear();
    Field field(x, y, std::max(width, 0), maxLength, colour, upperCase);
    MouseHide();
    field.Clear();
    MouseShow();
    FlushKeyboard();

    // The initial text goes in as though typed; once a key of it is refused,
    // the rest of it is dropped.
    for (char key : initialText) {
        KeyOutcome outcome = field.Enter(key);
        if (outcome == KeyOutcome::ended) return;
        if (outcome == KeyOutcome::refused) break;
    }

    for (;;) {
        MouseShow();
        RefreshClock();
        std::string key = ReadKey();
        if (key.empty()) continue;
        if (allowF1 == -1 && key.size() == 2 && key[0] == 0 && key[1] == f1ScanCode) {
            state.fieldText = browseMarker;
            return;
        }
        if (key[0] == 0) continue;  // other extended keys
        if (field.Handle(key[0]) == KeyOutcome::ended) return;
    }
}

bool PickedPathFits(const std::string& path, int maxLength) {
    if (static_cast<int>(path.size()) <= maxLength) return true;
    std::string message =
        "Le chemin choisi est trop long: " + std::to_string(maxLength) + " caract\x8Ares au plus.";
    MessageBox("Erreur", 4, message, "ok", 3, 0);
    return false;
}
