#include "display/drawing_data.h"

DrawingData& Drawing() {
    static DrawingData data;
    return data;
}
