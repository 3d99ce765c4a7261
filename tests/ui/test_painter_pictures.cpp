// The painter's stretched pictures, pixel by pixel with their alpha, which a
// window's picture read back does not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Painter.h"

using namespace WindowSystem;

namespace {

constexpr uint32_t kUnder = 0xFF777777u;  // what the target shows before

// One row of pixels, as a surface.
Surface RowSurface(const std::vector<uint32_t>& pixels) {
    const Surface surface(static_cast<int>(pixels.size()), 1);
    surface.Flush();
    std::copy(pixels.begin(), pixels.end(), surface.Row(0));
    surface.MarkDirty();
    return surface;
}

std::vector<uint32_t> RowOf(const Surface& surface) {
    surface.Flush();
    return std::vector<uint32_t>(surface.Row(0), surface.Row(0) + surface.Width());
}

struct StretchCase {
    std::string name;
    RECT from;
    RECT to;
    std::vector<uint32_t> shown;  // the target's four pixels afterwards
};

void PrintTo(const StretchCase& c, std::ostream* out) { *out << c.name; }

class StretchPicture : public testing::TestWithParam<StretchCase> {};

TEST_P(StretchPicture, CopiesTheTopLeftSourcePixelOpaqueAndLeavesTheRest) {
    const StretchCase& c = GetParam();
    // Half-transparent blue-ish, transparent, opaque blue (premultiplied).
    const Surface picture = RowSurface({0x80402010u, 0x00000000u, 0xFF0000FFu});
    const Surface target = RowSurface({kUnder, kUnder, kUnder, kUnder});
    WindowSystem::StretchPicture(target, picture, c.from, c.to);
    EXPECT_EQ(RowOf(target), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, StretchPicture,
    testing::Values(
        StretchCase{"ZoomTwo", {0, 0, 2, 1}, {0, 0, 4, 1}, {0xFF402010u, 0xFF402010u, 0xFF000000u, 0xFF000000u}},
        StretchCase{"ThreeToTwo", {0, 0, 3, 1}, {1, 0, 3, 1}, {kUnder, 0xFF402010u, 0xFF000000u, kUnder}},
        StretchCase{"TargetLeftOfTheSurface", {0, 0, 3, 1}, {-1, 0, 2, 1}, {0xFF000000u, 0xFF0000FFu, kUnder, kUnder}},
        StretchCase{"SourceRightOfThePicture", {2, 0, 5, 1}, {0, 0, 3, 1}, {0xFF0000FFu, kUnder, kUnder, kUnder}}),
    [](const testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

}  // namespace
