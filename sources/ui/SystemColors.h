// The system colours, their brushes and the stock brushes.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;

constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;

COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);  // owned by the system: DeleteObject ignores it
HGDIOBJ GetStockObject(int index);

}  // namespace WindowSystem
