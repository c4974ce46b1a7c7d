#include "display/drawing_data.h"

DrawingData theDrawingData;

// From 1, so that nothing kept at 0 is ever taken as current.
uint32_t drawingDataVersion = 1;
