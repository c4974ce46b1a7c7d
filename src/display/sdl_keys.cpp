/*
 * Turns an SDL key press into a BIOS keystroke in two steps: the key symbol is matched to a PC
 * key, and when none fits, letters and digits are handed on as characters. Both steps pass the
 * modifiers along and leave the choice of code to the BIOS functions. Two yes-or-no tests read the
 * same key data for the full screen switch and for chords, and nothing here keeps state between
 * calls.
 */
#include "display/sdl_keys.h"

#include "display/bios_keys.h"

namespace {

KeyModifiers ModifiersOf(const SDL_Keysym& key) {
    return {(key.mod & KMOD_SHIFT) != 0, (key.mod & KMOD_CTRL) != 0, (key.mod & KMOD_ALT) != 0};
}

// The keypad's keys stand for the cursor keys while Num Lock is off.
std::optional<PcKey> KeypadKey(SDL_Keycode code, bool numLock) {
    // Tested before Num Lock, because this key means Enter in either state; the other keypad keys
    // give none while Num Lock is on.
    if (code == SDLK_KP_ENTER) return PcKey::enter;
    if (numLock) return std::nullopt;
    switch (code) {
        case SDLK_KP_7:
            return PcKey::home;
        case SDLK_KP_8:
            return PcKey::up;
        case SDLK_KP_9:
            return PcKey::pageUp;
        case SDLK_KP_4:
            return PcKey::left;
        case SDLK_KP_6:
            return PcKey::right;
        case SDLK_KP_1:
            return PcKey::end;
        case SDLK_KP_2:
            return PcKey::down;
        case SDLK_KP_3:
            return PcKey::pageDown;
        case SDLK_KP_0:
            return PcKey::insert;
        case SDLK_KP_PERIOD:
            return PcKey::del;
        default:
            return std::nullopt;
    }
}

std::optional<PcKey> PcKeyOf(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_RETURN:
            return PcKey::enter;
        case SDLK_ESCAPE:
            return PcKey::escape;
        case SDLK_BACKSPACE:
            return PcKey::backspace;
        case SDLK_TAB:
            return PcKey::tab;
        case SDLK_UP:
            return PcKey::up;
        case SDLK_DOWN:
            return PcKey::down;
        case SDLK_LEFT:
            return PcKey::left;
        case SDLK_RIGHT:
            return PcKey::right;
        case SDLK_HOME:
            return PcKey::home;
        case SDLK_END:
            return PcKey::end;
        case SDLK_PAGEUP:
            return PcKey::pageUp;
        case SDLK_PAGEDOWN:
            return PcKey::pageDown;
        case SDLK_INSERT:
            return PcKey::insert;
        case SDLK_DELETE:
            return PcKey::del;
        default:
            break;
    }
    // Works by offset, so PcKey must keep f1 to f12 consecutive and in order, as SDL does: SDLK_F5
    // lies 4 above SDLK_F1 and becomes f1 + 4.
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return static_cast<PcKey>(static_cast<int>(PcKey::f1) + (key.sym - SDLK_F1));
    return KeypadKey(key.sym, (key.mod & KMOD_NUM) != 0);
}

bool IsLetterOrDigit(SDL_Keycode code) {
    return (code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9);
}

}  // namespace

bool TogglesFullScreen(const SDL_Keysym& key, bool commandRunning) {
    bool modified = (key.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) != 0;
    // A launched program gets every function key; Alt+Enter still switches.
    if (key.sym == SDLK_F11) return !modified && !commandRunning;
    // Shift is not looked at, so Alt+Shift+Enter switches too, while Ctrl+Alt+Enter does not.
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) &&
           !(key.mod & KMOD_CTRL);
}

bool IsChord(const SDL_Keysym& key) {
    return IsLetterOrDigit(key.sym) && (key.mod & (KMOD_CTRL | KMOD_ALT)) != 0;
}

std::optional<KeyStroke> KeyStrokeOf(const SDL_Keysym& key) {
    if (std::optional<PcKey> pcKey = PcKeyOf(key)) return BiosKeyStroke(*pcKey, ModifiersOf(key));
    // SDL's codes for these keys are their ASCII characters, so the cast loses nothing; a letter
    // stays lower case even with Shift held, which shows only in the modifiers.
    if (IsLetterOrDigit(key.sym))
        return BiosChordStroke(static_cast<char>(key.sym), ModifiersOf(key));
    return std::nullopt;
}
