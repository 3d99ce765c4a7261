// The system colours: one light scheme, fixed.
#include "ui/SystemColors.h"

#include <array>

#include "ui/Drawing.h"
#include "ui/GdiObjects.h"

namespace WindowSystem {
namespace {

// Indices run from 0 to 20. COLOR_BTNHIGHLIGHT (20) is the highest, so the count is one past it.
constexpr int kColorCount = 21;

constexpr std::array<COLORREF, kColorCount> kSystemColors = [] {
    std::array<COLORREF, kColorCount> colors{};
    // Any index not set below keeps this light grey, the same as the button face.
    colors.fill(RGB(240, 240, 240));
    colors[COLOR_ACTIVECAPTION] = RGB(44, 90, 160);
    colors[COLOR_WINDOW] = RGB(255, 255, 255);
    colors[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
    colors[COLOR_CAPTIONTEXT] = RGB(255, 255, 255);
    colors[COLOR_HIGHLIGHT] = RGB(0, 120, 215);
    colors[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
    colors[COLOR_BTNFACE] = RGB(240, 240, 240);
    colors[COLOR_BTNSHADOW] = RGB(160, 160, 160);
    colors[COLOR_GRAYTEXT] = RGB(109, 109, 109);
    colors[COLOR_BTNTEXT] = RGB(0, 0, 0);
    colors[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
    return colors;
}();

}  // namespace

COLORREF GetSysColor(int index) {
    // An index out of range gives 0, which reads as black.
    return index >= 0 && index < kColorCount ? kSystemColors[index] : 0;
}

HBRUSH GetSysColorBrush(int index) {
    // One brush per colour, made on the first call and kept for the life of the process.
    static std::array<BrushObject*, kColorCount> brushes = [] {
        std::array<BrushObject*, kColorCount> made{};
        for (int i = 0; i < kColorCount; ++i) made[i] = new BrushObject(kSystemColors[i], true);
        return made;
    }();
    // An index out of range gives a null brush.
    return index >= 0 && index < kColorCount ? brushes[index] : nullptr;
}

HGDIOBJ GetStockObject(int index) {
    // Function statics, so every call hands out the same two objects. Any other index gives null.
    static BrushObject white(RGB(255, 255, 255), true);
    static BrushObject black(RGB(0, 0, 0), true);
    if (index == WHITE_BRUSH) return &white;
    if (index == BLACK_BRUSH) return &black;
    return nullptr;
}

}  // namespace WindowSystem
