#include "display/drawing_data.h"

DrawingData theDrawingData;
