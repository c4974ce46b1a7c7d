#include "widgets/pointer.h"

#include <array>
#include <cstdint>

#include "core/panel_codes.h"
#include "core/shared_state.h"
#include "display/platform.h"

namespace {

// One pointer picture: 16 screen-mask rows, 16 pointer-mask rows (most
// significant bit leftmost), then the hot spot.
struct PointerShape {
    std::array<uint16_t, 16> screenMask;
    std::array<uint16_t, 16> pointerMask;
    int hotX;
    int hotY;
};

constexpr std::array<PointerShape, 3> shapes = {{
    // pointing hand
    {{0xF3FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE049, 0xE000, 0x8000, 0x0000, 0x0000, 0x0000, 0x0000,
      0x8000, 0xC001, 0xE001, 0xE001, 0xE001},
     {0x0000, 0x0C00, 0x0C00, 0x0C00, 0x0C00, 0x0DB6, 0x0DB6, 0x6DB6, 0x6FFE, 0x6FFE, 0x7FFE,
      0x3FFE, 0x1FFC, 0x0FFC, 0x0FFC, 0x0000},
     4,
     0},
    // arrow
    {{0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF,
      0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F},
     {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00,
      0x4600, 0x0600, 0x0300, 0x0300, 0x0000},
     0,
     0},
    // hourglass
    {{0x0000, 0x8001, 0x8001, 0x8001, 0xA185, 0xB00D, 0xB81D, 0xBC3D, 0xBC3D, 0xB81D, 0xB00D,
      0xA005, 0x8181, 0x83C1, 0x87E1, 0x0000},
     {0x0000, 0x1FF8, 0x1FF8, 0x1FF8, 0x0C30, 0x0660, 0x03C0, 0x0180, 0x0180, 0x03C0, 0x07E0,
      0x0FF0, 0x1E78, 0x1DB8, 0x1FF8, 0x0000},
     5,
     0},
}};

void PutWord(uint8_t* block, int index, uint16_t word) {
    block[2 * index] = static_cast<uint8_t>(word & 0xFF);
    block[2 * index + 1] = static_cast<uint8_t>(word >> 8);
}

}  // namespace

void SetPointerShape(int shape) {
    // No caller asks for another shape; the pointer then keeps the one it has.
    if (shape < 0 || shape >= static_cast<int>(shapes.size())) return;
    const PointerShape& picked = shapes[shape];
    uint8_t block[64];
    for (int row = 0; row < 16; ++row) {
        PutWord(block, row, picked.screenMask[row]);
        PutWord(block, 16 + row, picked.pointerMask[row]);
    }
    MouseSetGraphicsCursor(picked.hotX, picked.hotY, block);
}

void ResetMenuPointer() {
    switch (state.menuCode) {
        case configurationPanel:
        case recentPanel:
        case newItemPanel:
        case 2:  // no panel of its own, in the list as the menus have always had it
        case othersPanel:
        case favouritePanel:
            SetPointerShape(1);
            break;
        default:
            break;
    }
}
