/*
 * Checks which cursor masks and hot spot reach the mouse driver for each pointer shape, and when
 * leaving a menu brings the arrow back. The tests set a shape and then read the driver state of
 * the scripted machine directly.
 */
#include "widgets/pointer.h"

#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "support/scripted_host.h"

namespace {

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override { StartOnHost(host); }
    ScriptedHost host;
};

struct ShapeCase {
    int shape;
    int hotX, hotY;
    int row;  // a row that tells the shapes and the byte order apart
    uint16_t screenMask, pointerMask;
};

TEST_F(PointerTest, HandsEachShapeToTheDriver) {
    const ShapeCase cases[] = {
        {0, 4, 0, 5, 0xE000, 0x0DB6},
        {1, 0, 0, 11, 0x10FF, 0x4600},
        {2, 5, 0, 4, 0xA185, 0x0C30},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.shape);
        SetPointerShape(c.shape);
        const MouseDriverState& mouse = Pc().mouse;
        EXPECT_EQ(mouse.hotX, c.hotX);
        EXPECT_EQ(mouse.hotY, c.hotY);
        EXPECT_EQ(mouse.screenMask[c.row], c.screenMask);
        EXPECT_EQ(mouse.pointerMask[c.row], c.pointerMask);
    }
}

TEST_F(PointerTest, UnknownShapeKeepsTheCurrentOne) {
    SetPointerShape(2);
    // A copy, because the driver state itself is what the next calls could change.
    auto before = Pc().mouse;
    // Just past the last shape, just below the first, and far outside.
    for (int shape : {3, -1, 100}) {
        SetPointerShape(shape);
        EXPECT_EQ(Pc().mouse.screenMask, before.screenMask);
        EXPECT_EQ(Pc().mouse.pointerMask, before.pointerMask);
        EXPECT_EQ(Pc().mouse.hotX, 5);
    }
}

TEST_F(PointerTest, ResetMenuPointerActsOnlyForPanelMenuCodes) {
    const struct {
        int menuCode;
        bool arrow;
    } cases[] = {{113, true}, {111, true}, {1, true},  {2, true},  {3, true},
                 {112, true}, {4, false},  {0, false}, {9, false}, {-9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuCode);
        // Starting from shape 0, whose hot spot is at x 4, makes both outcomes visible: x 0 means
        // the arrow was set, x 4 that the call did nothing.
        SetPointerShape(0);
        state.menuCode = c.menuCode;
        ResetMenuPointer();
        EXPECT_EQ(Pc().mouse.hotX, c.arrow ? 0 : 4);
        EXPECT_EQ(Pc().mouse.screenMask[0], c.arrow ? 0x3FFF : 0xF3FF);
    }
}

}  // namespace
