#include <algorithm>
#include <array>

#include "display/machine.h"

namespace {

enum MouseFunction : int16_t {
    resetDriver = 0,
    showPointer = 1,
    hidePointer = 2,
    readStatus = 3,
    setPosition = 4,
    setXRange = 7,
    setYRange = 8,
    setGraphicsCursor = 9,
};

// In text mode the driver reports in a 640 x 200 space.
constexpr int textModeHeight = 200;

int ScreenBottom() { return Pc().vga.graphicsMode ? screenHeight - 1 : textModeHeight - 1; }

// Keeps the pointer inside its ranges, and on the screen whatever the ranges.
// Read at every poll: a position already inside is left unwritten.
void ClampPosition(MouseDriverState& mouse) {
    int highestX = std::clamp(mouse.maxX, 0, screenWidth - 1);
    int highestY = std::clamp(mouse.maxY, 0, ScreenBottom());
    int x = std::clamp(mouse.x, std::clamp(mouse.minX, 0, highestX), highestX);
    int y = std::clamp(mouse.y, std::clamp(mouse.minY, 0, highestY), highestY);
    if (x != mouse.x) mouse.x = x;
    if (y != mouse.y) mouse.y = y;
}

// The driver's own arrow, which a reset puts back as a real driver does, so
// that a pointer shown before any shape is set is not a black square.
constexpr std::array<uint16_t, 16> defaultScreenMask = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F};
constexpr std::array<uint16_t, 16> defaultPointerMask = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

void SetRange(int& smallest, int& largest, int16_t a, int16_t b) {
    smallest = std::min(a, b);
    largest = std::max(a, b);
}

// Interrupt 33h: the block is both input and output. The 64-byte shape
// block of function 9 stands for the ES:DX address.
void CallMouseDriver(MouseRegisters& registers, const uint8_t* shapeBlock = nullptr) {
    MouseDriverState& mouse = Pc().mouse;
    if (!mouse.installed) return;
    switch (registers.function) {
        case resetDriver:
            mouse.visibility = -1;
            mouse.minX = 0, mouse.maxX = screenWidth - 1;
            mouse.minY = 0, mouse.maxY = screenHeight - 1;
            mouse.x = screenWidth / 2;
            mouse.y = (ScreenBottom() + 1) / 2;
            mouse.screenMask = defaultScreenMask;
            mouse.pointerMask = defaultPointerMask;
            mouse.hotX = mouse.hotY = 0;
            registers.function = -1;  // driver present
            registers.bx = 2;         // two buttons
            break;
        case showPointer:
            mouse.visibility = std::min(mouse.visibility + 1, 0);
            break;
        case hidePointer:
            --mouse.visibility;
            break;
        case readStatus:
            ClampPosition(mouse);
            registers.bx = static_cast<int16_t>((mouse.left ? 1 : 0) | (mouse.right ? 2 : 0));
            registers.cx = static_cast<int16_t>(mouse.x);
            registers.dx = static_cast<int16_t>(mouse.y);
            break;
        case setPosition:
            mouse.x = registers.cx;
            mouse.y = registers.dx;
            ClampPosition(mouse);
            break;
        case setXRange:
            SetRange(mouse.minX, mouse.maxX, registers.cx, registers.dx);
            ClampPosition(mouse);
            break;
        case setYRange:
            SetRange(mouse.minY, mouse.maxY, registers.cx, registers.dx);
            ClampPosition(mouse);
            break;
        case setGraphicsCursor:
            if (!shapeBlock) break;
            for (int row = 0; row < 16; ++row) {
                mouse.screenMask[row] =
                    static_cast<uint16_t>(shapeBlock[2 * row] | shapeBlock[2 * row + 1] << 8);
                mouse.pointerMask[row] = static_cast<uint16_t>(shapeBlock[32 + 2 * row] |
                                                               shapeBlock[32 + 2 * row + 1] << 8);
            }
            mouse.hotX = registers.bx;
            mouse.hotY = registers.cx;
            break;
        default:
            break;
    }
}

MouseRegisters& Registers() { return Pc().mouse.registers; }

void CallFunction(MouseFunction function) {
    Registers().function = function;
    CallMouseDriver(Registers());
}

// The calls that hand the driver two values, in CX and DX.
void CallWithCxDx(MouseFunction function, int cx, int dx) {
    MouseRegisters& registers = Registers();
    registers.function = function;
    registers.cx = static_cast<int16_t>(cx);
    registers.dx = static_cast<int16_t>(dx);
    CallMouseDriver(registers);
}

}  // namespace

void MouseReset() { CallFunction(resetDriver); }

void MouseShow() { CallFunction(showPointer); }

void MouseHide() { CallFunction(hidePointer); }

void MouseStatus(int& left, int& right, int& x, int& y) {
    PollHost();
    MouseRegisters& registers = Registers();
    registers.function = readStatus;
    CallMouseDriver(registers);
    left = registers.bx & 1;
    right = (registers.bx >> 1) & 1;
    x = registers.cx;
    y = registers.dx;
}

void MouseSetPosition(int x, int y) { CallWithCxDx(setPosition, x, y); }

void MouseSetXRange(int smallest, int largest) { CallWithCxDx(setXRange, smallest, largest); }

void MouseSetYRange(int smallest, int largest) { CallWithCxDx(setYRange, smallest, largest); }

void MouseSetGraphicsCursor(int hotX, int hotY, const uint8_t maskBlock[64]) {
    MouseRegisters& registers = Registers();
    registers.function = setGraphicsCursor;
    registers.bx = static_cast<int16_t>(hotX);
    registers.cx = static_cast<int16_t>(hotY);
    CallMouseDriver(registers, maskBlock);
}
