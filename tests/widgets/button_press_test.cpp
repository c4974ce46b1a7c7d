/*
 * Checks a button's press logic as a table: a case gives a state, whether the pointer is inside
 * and whether the mouse button is down, and expects the next state and the action to take. It
 * needs no screen or host.
 */
#include "widgets/button_press.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"

namespace {

// seenInside, pressedShown, armed, slidOff
constexpr PressState idle{};
constexpr PressState over{true, false, false, false};
constexpr PressState pressed{true, true, true, false};
// Here slidOff keeps the memory of a press that began on the button: coming back with the button
// held presses again, where idle gives notOurs.
constexpr PressState heldOff{true, false, false, true};

struct PressCase {
    const char* what;
    PressState before;
    bool inside, down;
    PressState after;
    PressAction action;
};

// The first cases chain into whole gestures: over, pressed, heldOff, pressed again, then over with
// a click.
const PressCase cases[] = {
    {"a press on the button shows it pressed", over, true, true, pressed, PressAction::showPressed},
    {"held on the button nothing changes", pressed, true, true, pressed, PressAction::none},
    {"released on the button is a click", pressed, true, false, over, PressAction::click},
    {"sliding off disarms and shows it", pressed, false, true, heldOff, PressAction::showSlidOff},
    {"held off it is shown once", heldOff, false, true, heldOff, PressAction::none},
    {"sliding back on presses again", heldOff, true, true, pressed, PressAction::showPressed},
    {"released off it is no click", heldOff, false, false, idle, PressAction::none},
    {"a press from elsewhere is not ours", idle, true, true, idle, PressAction::notOurs},
    {"held outside a button never entered", idle, false, true, idle, PressAction::heldOutside},
    {"the pointer coming over with the button up", idle, true, false, over, PressAction::none},
    {"the pointer leaving with the button up", over, false, false, idle, PressAction::none},
};

class ButtonPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(ButtonPress, GivesTheNextStateAndWhatToShow) {
    const PressCase& c = GetParam();
    PressStep step = NextPressState(c.before, c.inside, c.down);
    EXPECT_EQ(step.action, c.action);
    // Compared field by field, so that a failure names the flag that differs.
    EXPECT_EQ(step.next.seenInside, c.after.seenInside);
    EXPECT_EQ(step.next.pressedShown, c.after.pressedShown);
    EXPECT_EQ(step.next.armed, c.after.armed);
    EXPECT_EQ(step.next.slidOff, c.after.slidOff);
}

// GoogleTest wants unique names of letters, digits and underscores: the fifth case becomes
// "HeldOffItIsShownOnce_4".
INSTANTIATE_TEST_SUITE_P(Cases, ButtonPress, ::testing::ValuesIn(cases),
                         [](const auto& info) { return CaseName(info.param.what, info.index); });

}  // namespace
