/*
 * Reduces the machine to a comparable snapshot, then compares snapshots from poll to poll to tell
 * whether anything on show has changed.
 */
#include "display/shown_state.h"

#include "display/machine.h"

ShownState ShownNow(const Machine& pc, bool blinkOn) {
    ShownState shown;
    const MouseDriverState& mouse = pc.mouse;
    shown.graphicsMode = pc.vga.graphicsMode;
    shown.palette = pc.vga.palette;
    shown.pointerShown = mouse.installed && mouse.visibility == 0;
    // A hidden pointer leaves its position and masks at zero, so moving it makes no difference
    // between snapshots.
    if (shown.pointerShown) {
        shown.pointerX = mouse.x;
        shown.pointerY = mouse.y;
        if (shown.graphicsMode) {
            shown.hotX = mouse.hotX;
            shown.hotY = mouse.hotY;
            shown.screenMask = mouse.screenMask;
            shown.pointerMask = mouse.pointerMask;
        }
    }
    shown.blinkOn = blinkOn;
    return shown;
}

bool OnlyPointerMoved(const ShownState& from, const ShownState& to) {
    ShownState moved = from;
    moved.pointerX = to.pointerX;
    moved.pointerY = to.pointerY;
    return moved == to;
}

bool ChangeWatch::Note(const Machine& pc, const ShownState& shown, bool news, uint64_t now) {
    bool changed = news || pc.vga.generation != generation_ || !(shown == shown_);
    generation_ = pc.vga.generation;
    shown_ = shown;
    steadyPolls_ = changed ? 0 : steadyPolls_ + 1;
    // Later changes keep the first one's time until Presented() clears held_: changes at 100 and
    // 105 leave changedAt_ at 100.
    if (changed && !held_) {
        held_ = true;
        changedAt_ = now;
    }
    return changed;
}
