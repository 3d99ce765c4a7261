// Drawing: device contexts, bitmaps, brushes and the system colours, the parts
// of the window system's public interface that painting code includes together.
#pragma once

#include "ui/Bitmaps.h"
#include "ui/Painting.h"
#include "ui/SystemColors.h"
