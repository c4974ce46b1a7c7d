#include "widgets/button.h"

#include <cstdlib>

#include "core/shared_state.h"
#include "display/platform.h"
#include "widgets/button_press.h"
#include "widgets/clock.h"
#include "widgets/frame.h"
#include "widgets/mouse_reading.h"
#include "widgets/pointer.h"
#include "widgets/popup_menu.h"
#include "widgets/tooltip.h"

namespace {

// The frame styles of a kind: its normal, hover and pressed looks.
struct KindLooks {
    int normal, hover, pressed;
};

// A kind outside the table has no frame, only its caption.
constexpr int noFrame = 99;

KindLooks LooksOf(int kind) {
    switch (std::abs(kind)) {
        case 1:
            return {0, -3, 1};
        case 2:
        case 3:
            return {2, 2, 3};
        case 4:
            return {4, -4, 5};
        case 5:
            return {0, -60, 1};
        case 6:
            return {-12, -11, -11};
        case 7:
            return {-64, -61, -63};
        case 8:
            return {-13, -13, -13};
        case 9:
            return {-12, -12, -12};
        case 10:
            return {-6, -82, -83};
        default:
            return {noFrame, noFrame, noFrame};
    }
}

bool FirstPass() { return state.screenDrawn != 1; }

// One call of Button: its arguments and the locals that live for the call.
struct ButtonCall {
    int x, y, width, height, fillColour, code;
    std::string& caption;
    int kind, normalColour, activeColour, picture, opensMenu;
    std::string_view tooltip;
    int hitLeft = 0, hitWidth = 0;
    PressState press{};
    bool hoverDone = false;
    bool yieldsToKeys = false;

    KindLooks looks() const { return LooksOf(kind); }
    // Kinds 3 and 5 stay invisible until the pointer is over them.
    bool invisibleWhenIdle() const { return kind == 3 || kind == 5; }
    bool silent() const { return std::abs(kind) == 9; }
    // A key typed, or a key that stood for another button of the screen.
    bool YieldsNow() const {
        return yieldsToKeys &&
               (KeyWaiting() || (state.clickedCode != 0 && state.clickedCode != code));
    }

    bool PointerInside() const {
        return state.mouseX >= hitLeft && state.mouseX <= hitLeft + hitWidth &&
               state.mouseY >= y - height && state.mouseY <= y;
    }
    void Draw(int style, int fill, int captionColour) {
        DrawFrame(x, y, width, height, style, fill, caption, captionColour, picture);
    }
    void DrawNormal(int fill) {
        if (invisibleWhenIdle()) {
            Draw(6, 0, normalColour);
        } else {
            Draw(looks().normal, fill, normalColour);
        }
    }
    void PanelButtonLeftOrUsed() {
        if (opensMenu == -1) {
            state.menuCode = code;
            ResetMenuPointer();
        }
        if (kind == 8) SetPointerShape(1);
    }
};

enum class Next { poll, leave };

// The left button is down: press, slide off, slide back.
Next LeftDown(ButtonCall& b, bool inside, PressAction action) {
    switch (action) {
        case PressAction::notOurs:
            return Next::leave;
        case PressAction::showPressed:
            MouseHide();
            if (!b.silent()) b.Draw(b.looks().pressed, b.fillColour, b.activeColour);
            break;
        case PressAction::showSlidOff: {
            MouseHide();
            int style = std::abs(b.kind) == 1 ? 100 : b.looks().normal;
            b.Draw(style, b.fillColour, b.normalColour);
            break;
        }
        case PressAction::heldOutside:
            if (FirstPass()) return Next::leave;
            RefreshClock();
            break;
        default:
            break;
    }
    if (inside && b.opensMenu == -1) state.menuCode = b.code;
    return Next::poll;
}

// The left button came up over the button after a press on it.
void Release(ButtonCall& b) {
    MouseHide();
    if (!b.silent()) b.DrawNormal(b.fillColour);
    MouseShow();
    state.clickedCode = b.code;
    FlushKeyboard();
    b.PanelButtonLeftOrUsed();
}

void OpenItemMenu(ButtonCall& b) {
    state.menuLabels[1] = "Editer";
    state.menuLabels[2] = "Supprimer";
    state.menuLabels[3] = "Ajouter aux favoris";
    int chosen = PopupMenu(b.x, b.y + 2, 3, 0);
    state.itemAction = chosen < 0 ? 0 : chosen;
    MouseHide();
    b.DrawNormal(b.fillColour);
    if (state.runItemAction != nullptr) state.runItemAction(b.code - 8);
}

void OfferTooltip(ButtonCall& b, int restX) {
    int tooltipY = b.y + 2 >= 320 ? b.y - b.height - 12 : b.y + 2;
    state.buttonYieldsToKeys = b.yieldsToKeys;  // the tooltip gives way to a key too
    ShowTooltip(restX + 10, tooltipY, std::string(b.tooltip), b.hitLeft, b.hitLeft + b.hitWidth + 1,
                b.y - b.height - 1, b.y, 1, 1, 11, -1);
}

// A choice made in the recent or favourites menu is carried out by the main
// loop's next pass: a button under the pointer gives way to it at once.
bool PanelChoicePending() { return state.favouriteChoice != 0 || state.recentChoice != 0; }

// A key was typed while the pointer rests here: the button looks as it does
// without the pointer and gives control back for the key to be read.
Next YieldToKey(ButtonCall& b) {
    MouseHide();
    b.DrawNormal(0);
    MouseShow();
    return Next::leave;
}

// The pointer rests on the button: after half a second the tooltip, or the
// item menu for a right press. Returns leave when the call must end.
Next HoverPause(ButtonCall& b) {
    while (b.PointerInside() && state.leftButton == 0) {
        if (PanelChoicePending()) return Next::leave;
        if (b.YieldsNow()) return YieldToKey(b);
        RefreshClock();
        float restStart = TimeOfDay();
        ReadMouse();
        int restX = state.mouseX, restY = state.mouseY;
        MouseShow();
        state.hoveredCode = b.code;
        auto resting = [&] {
            return state.mouseX == restX && state.mouseY == restY && state.leftButton == 0 &&
                   state.rightButton == 0;
        };
        while (SecondsSince(restStart) < 0.5f && resting()) {
            RefreshClock();
            ReadMouse();
            if (PanelChoicePending()) return Next::leave;
            if (b.YieldsNow()) return YieldToKey(b);
        }
        if (b.code >= 9 && b.code <= 53 && state.rightButton != 0) {
            OpenItemMenu(b);
            return Next::leave;
        }
        if (state.leftButton == 0 && state.mouseX == restX && state.mouseY == restY) {
            OfferTooltip(b, restX);
        }
        if (state.leftButton != 0) break;
    }
    return Next::poll;
}

// Left button up, pointer over the button, screen complete.
Next Hover(ButtonCall& b) {
    if (b.hoverDone) return Next::poll;
    if (state.menuCommand != 0) return Next::leave;
    MouseHide();
    if (b.kind > 0) b.Draw(b.looks().hover, 0, b.activeColour);
    if (b.opensMenu == -1) {
        state.menuCode = b.code;
        if (state.openPanelMenu != nullptr) state.openPanelMenu();
        if (PanelChoicePending()) return Next::leave;
        if (state.menuChosen == -1) {
            state.menuChosen = 0;
            MouseHide();
            DrawFrame(b.x, b.y, b.width, b.height, -12, state.panelColour, b.caption, 0, 0);
            MouseShow();
            return Next::leave;
        }
    }
    if (b.kind == 8) SetPointerShape(0);
    if (HoverPause(b) == Next::leave) return Next::leave;
    b.hoverDone = true;
    state.leaveRedrawn = 0;
    return Next::poll;
}

// Only the first button polled after a hover ends redraws itself; on the
// first pass it has just been drawn so, and drawing it again would change
// nothing.
void Leave(ButtonCall& b) {
    if (state.leaveRedrawn == 1) return;
    MouseHide();
    if (!FirstPass()) b.DrawNormal(0);
    state.leaveRedrawn = 1;
    b.hoverDone = false;
    b.PanelButtonLeftOrUsed();
}

}  // namespace

namespace {

void PollButton(ByRef<int>& x, ByRef<int>& y, int width, int height, int code,
                ByRef<std::string>& caption, const ButtonLook& look) {
    const int fillColour = look.fillColour, kind = look.kind;
    if (x.get() < 0) x = nearest(320 - width / 2.0);
    if (y.get() < 0) y = nearest(height / 2.0 + 240);
    ButtonCall b{x.get(),
                 y.get(),
                 width,
                 height,
                 fillColour,
                 code,
                 caption.get(),
                 kind,
                 look.normalColour,
                 look.activeColour,
                 look.picture,
                 look.opensMenu,
                 look.tooltip};
    b.yieldsToKeys = state.buttonYieldsToKeys;
    state.buttonYieldsToKeys = false;
    // A negative kind leaves room for a picture drawn left of the button.
    b.hitLeft = kind < 0 ? b.x - 24 : b.x;
    b.hitWidth = kind < 0 ? width + 24 : width;
    if (FirstPass() && !look.firstLookDrawn) {
        MouseHide();
        b.DrawNormal(fillColour);
        MouseShow();
    }
    for (;;) {
        RefreshClock();
        MouseShow();
        ReadMouse();
        bool inside = b.PointerInside();
        PressStep step = NextPressState(b.press, inside, state.leftButton != 0);
        b.press = step.next;
        if (state.leftButton != 0) {
            if (inside) FlushKeyboard();
            if (LeftDown(b, inside, step.action) == Next::leave) return;
            continue;
        }
        if (step.action == PressAction::click) {
            Release(b);
            continue;
        }
        if (state.clickedCode == code) {
            if (look.pauseAfterClick) WaitSeconds(0.12f);
            return;
        }
        if (inside && !FirstPass()) {
            if (Hover(b) == Next::leave) return;
            continue;
        }
        Leave(b);
        return;
    }
}

}  // namespace

void Button(ByRef<int> x, ByRef<int> y, int width, int height, int fillColour, int code,
            ByRef<std::string> caption, int kind, int normalColour, int activeColour,
            int pauseAfterClick, int picture, int opensMenu, std::string_view tooltip) {
    PollButton(x, y, width, height, code, caption,
               {.fillColour = fillColour,
                .kind = kind,
                .normalColour = normalColour,
                .activeColour = activeColour,
                .pauseAfterClick = pauseAfterClick != 0,
                .picture = picture,
                .opensMenu = opensMenu,
                .tooltip = tooltip});
}

void Button(ByRef<int> x, ByRef<int> y, int width, int height, int code, ByRef<std::string> caption,
            const ButtonLook& look) {
    PollButton(x, y, width, height, code, caption, look);
}
