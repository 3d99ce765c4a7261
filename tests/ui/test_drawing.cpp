// Bitmaps and painting: 24-bit rows in, nearest-pixel stretching, filling, and
// a window's picture read back and written as PNG.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "support/TestFiles.h"

using namespace WindowSystem;

namespace {

// Holds the drawing for the next WM_PAINT, because PainterProcedure is a plain function and cannot
// capture the test's lambda. TearDown clears it so that no later window runs a lambda from an
// ended test.
std::function<void(HDC)> g_paint;

LRESULT PainterProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC context = BeginPaint(window, &paint);
    // This is empty when a window is made without Paint, as in the caption test, so those windows
    // only begin and end painting.
    if (g_paint) g_paint(context);
    EndPaint(window, &paint);
    return 0;
}

// 24-bit bottom-up rows (blue, green, red), each padded to four bytes.
std::vector<uint8_t> DibRows(int width, const std::vector<std::vector<uint32_t>>& rowsBottomUp) {
    // Rounds each row up to a multiple of four bytes: width 3 gives 9 bytes and a stride of 12,
    // and width 5 gives 15 bytes and 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::vector<uint8_t> bytes(stride * rowsBottomUp.size(), 0xEE);  // padding that must not show
    for (size_t y = 0; y < rowsBottomUp.size(); ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = rowsBottomUp[y][x];
            // The low byte of 0xRRGGBB is blue, and it is stored first: 0x102030 becomes the bytes
            // 0x30, 0x20, 0x10.
            bytes[y * stride + 3 * x] = rgb & 0xFF;
            bytes[y * stride + 3 * x + 1] = (rgb >> 8) & 0xFF;
            bytes[y * stride + 3 * x + 2] = (rgb >> 16) & 0xFF;
        }
    }
    return bytes;
}

BITMAPINFO HeaderOf(int width, int height) {
    // Only width, height and depth are set. Everything else stays zero from the
    // value-initialisation.
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = 24;
    return info;
}

class Drawing : public testing::Test {
protected:
    void SetUp() override {
        UiTest::UseMemoryDisplay();
        // The memory display is chosen before the context exists. A null argument makes a context
        // compatible with the screen.
        memory_ = CreateCompatibleDC(nullptr);
    }
    // Order matters here. The window goes before anything its painting could touch, and the first
    // displaced object is put back before the bitmaps are deleted, since DeleteObject refuses a
    // bitmap that is still selected.
    void TearDown() override {
        g_paint = nullptr;
        if (window_) DestroyWindow(window_);
        if (initial_) SelectObject(memory_, initial_);
        for (HBITMAP bitmap : bitmaps_) DeleteObject(bitmap);
        DeleteDC(memory_);
    }

    // A bitmap that the fixture deletes.
    HBITMAP NewBitmap(int width, int height) {
        bitmaps_.push_back(CreateCompatibleBitmap(memory_, width, height));
        return bitmaps_.back();
    }
    // Selects a bitmap into the memory context.
    void Select(HBITMAP bitmap) {
        HGDIOBJ previous = SelectObject(memory_, bitmap);
        // Only the first displaced object is kept. That is the context's own object, which
        // TearDown must restore; later ones are fixture bitmaps.
        if (!initial_) initial_ = previous;
    }

    // A frameless window of the size whose painting is `paint`, then its picture.
    MemoryDisplay::Picture Paint(int width, int height, std::function<void(HDC)> paint) {
        // Set before the window exists, so that whichever WM_PAINT the visible window receives
        // draws this.
        g_paint = std::move(paint);
        window_ = CreateWindowEx(0, "DrawingTest", "drawing", WS_POPUP | WS_VISIBLE, 100, 100, width, height, nullptr,
                                 nullptr, nullptr, nullptr);
        MemoryDisplay::Picture picture;
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. A failed read leaves the picture as it was constructed.
        EXPECT_TRUE(MemoryDisplay::ReadPicture(window_, picture));
        return picture;
    }

    UiTest::ScopedClass class_{"DrawingTest", PainterProcedure};
    HDC memory_ = nullptr;
    HWND window_ = nullptr;
    HGDIOBJ initial_ = nullptr;
    std::vector<HBITMAP> bitmaps_;
};

TEST_F(Drawing, SetDIBitsPutsTheFirstStoredRowAtTheBottom) {
    HBITMAP bitmap = NewBitmap(3, 2);
    // The first stored row is 0x102030, 0x405060, 0x708090 and the second is 0xA0B0C0, 0xD0E0F0,
    // 0x010203. With a positive height the first row lies at the bottom, so row 0 of the picture
    // shows the second.
    const auto rows = DibRows(3, {{0x102030, 0x405060, 0x708090}, {0xA0B0C0, 0xD0E0F0, 0x010203}});
    const BITMAPINFO info = HeaderOf(3, 2);
    EXPECT_EQ(SetDIBits(memory_, bitmap, 0, 2, rows.data(), &info, DIB_RGB_COLORS), 2);
    Select(bitmap);
    const MemoryDisplay::Picture picture =
        Paint(3, 2, [&](HDC window) { StretchBlt(window, 0, 0, 3, 2, memory_, 0, 0, 3, 2, SRCCOPY); });
    EXPECT_EQ(picture.At(0, 0), 0xA0B0C0u);
    EXPECT_EQ(picture.At(2, 0), 0x010203u);
    EXPECT_EQ(picture.At(0, 1), 0x102030u);
    EXPECT_EQ(picture.At(2, 1), 0x708090u);
}

TEST_F(Drawing, SetDIBitsWithANegativeHeightIsTopDownAndRefusesOtherDepths) {
    HBITMAP bitmap = NewBitmap(2, 2);
    const auto rows = DibRows(2, {{0x111111, 0x222222}, {0x333333, 0x444444}});
    const BITMAPINFO topDown = HeaderOf(2, -2);
    // A negative height reads the rows top-down, so 0x111111 lands at the top left and 0x444444 at
    // the bottom right.
    EXPECT_EQ(SetDIBits(memory_, bitmap, 0, 2, rows.data(), &topDown, DIB_RGB_COLORS), 2);
    BITMAPINFO deep = HeaderOf(2, 2);
    deep.bmiHeader.biBitCount = 32;
    // The 32-bit header is refused with 0 and leaves the bitmap as the top-down call set it, which
    // the picture checks below confirm.
    EXPECT_EQ(SetDIBits(memory_, bitmap, 0, 2, rows.data(), &deep, DIB_RGB_COLORS), 0);
    Select(bitmap);
    const MemoryDisplay::Picture picture =
        Paint(2, 2, [&](HDC window) { StretchBlt(window, 0, 0, 2, 2, memory_, 0, 0, 2, 2, SRCCOPY); });
    EXPECT_EQ(picture.At(0, 0), 0x111111u);
    EXPECT_EQ(picture.At(1, 1), 0x444444u);
}

struct StretchCase {
    std::string name;
    int sourceWidth;
    int destinationWidth;
    std::vector<int> sourceColumns;  // the source column each destination column shows
};

// Lets test output name a case by its name field instead of dumping its bytes.
void PrintTo(const StretchCase& c, std::ostream* out) { *out << c.name; }

class Stretching : public Drawing, public testing::WithParamInterface<StretchCase> {};

// Destination column x shows source column x * sourceWidth / destinationWidth, rounded down.
TEST_P(Stretching, EachDestinationPixelShowsTheSourcePixelAtItsTopLeftCorner) {
    const StretchCase& c = GetParam();
    HBITMAP bitmap = NewBitmap(c.sourceWidth, 1);
    std::vector<uint32_t> row;
    // Each column gets its own grey: column 0 is 0x0A0A0A, column 1 is 0x141414, and so on.
    for (int x = 0; x < c.sourceWidth; ++x) row.push_back(0x010101u * static_cast<uint32_t>(10 * (x + 1)));
    const auto bytes = DibRows(c.sourceWidth, {row});
    const BITMAPINFO info = HeaderOf(c.sourceWidth, 1);
    SetDIBits(memory_, bitmap, 0, 1, bytes.data(), &info, DIB_RGB_COLORS);
    Select(bitmap);
    const MemoryDisplay::Picture picture = Paint(c.destinationWidth, 2, [&](HDC window) {
        StretchBlt(window, 0, 0, c.destinationWidth, 2, memory_, 0, 0, c.sourceWidth, 1, SRCCOPY);
    });
    for (int x = 0; x < c.destinationWidth; ++x) {
        EXPECT_EQ(picture.At(x, 0), row[c.sourceColumns[x]]) << "column " << x;
        EXPECT_EQ(picture.At(x, 1), row[c.sourceColumns[x]]) << "column " << x;
    }
}

// TwoToFive traced: x * 2 / 5 gives 0, 0, 0, 1, 1 for x from 0 to 4. FiveToThree: x * 5 / 3 gives
// 0, 1, 3.
INSTANTIATE_TEST_SUITE_P(Zooms, Stretching,
                         testing::Values(StretchCase{"ZoomThree", 2, 6, {0, 0, 0, 1, 1, 1}},
                                         StretchCase{"Same", 3, 3, {0, 1, 2}},
                                         StretchCase{"FiveToThree", 5, 3, {0, 1, 3}},
                                         StretchCase{"TwoToFive", 2, 5, {0, 0, 0, 1, 1}}),
                         [](const testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

TEST_F(Drawing, StretchBltLeavesPixelsOutsideTheSourceAsTheyWere) {
    HBITMAP bitmap = NewBitmap(2, 2);  // black
    Select(bitmap);
    const MemoryDisplay::Picture picture = Paint(4, 1, [&](HDC window) {
        RECT all{0, 0, 4, 1};
        FillRect(window, &all, GetSysColorBrush(COLOR_WINDOW));
        StretchBlt(window, 0, 0, 4, 1, memory_, 1, 0, 4, 1, SRCCOPY);  // source columns 1 .. 4 of 2
    });
    // In the requested span only source column 1 exists, and it is black. Destination columns 1 to
    // 3 fall outside the 2-column bitmap and keep the white fill.
    EXPECT_EQ(picture.At(0, 0), 0x000000u);
    EXPECT_EQ(picture.At(1, 0), 0xFFFFFFu);
    EXPECT_EQ(picture.At(3, 0), 0xFFFFFFu);
}

TEST_F(Drawing, FillRectUsesTheSystemColour) {
    const MemoryDisplay::Picture picture = Paint(4, 4, [](HDC window) {
        RECT inner{1, 1, 3, 3};
        RECT all{0, 0, 4, 4};
        FillRect(window, &all, GetSysColorBrush(COLOR_WINDOW));
        FillRect(window, &inner, GetSysColorBrush(COLOR_BTNFACE));
    });
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // COLORREF keeps red in its low byte while the picture uses 0xRRGGBB, so red and blue swap: a
    // COLORREF of 0x00C0B0A0 becomes 0xA0B0C0.
    const uint32_t faceRgb = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
    EXPECT_EQ(picture.At(0, 0), 0xFFFFFFu);
    // Rectangles exclude their right and bottom edges. The inner one covers (1,1) to (2,2), which
    // leaves (3,3) white.
    EXPECT_EQ(picture.At(1, 1), faceRgb);
    EXPECT_EQ(picture.At(2, 2), faceRgb);
    EXPECT_EQ(picture.At(3, 3), 0xFFFFFFu);
}

TEST_F(Drawing, GetObjectGivesTheBitmapSizeAndDeleteObjectRefusesASelectedBitmap) {
    // Made directly rather than through NewBitmap, because this test deletes the bitmap itself.
    HBITMAP bitmap = CreateCompatibleBitmap(memory_, 120, 64);
    BITMAP info;
    ASSERT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 120);
    EXPECT_EQ(info.bmHeight, 64);
    // A buffer one byte short of a BITMAP makes GetObject fail with 0.
    EXPECT_EQ(GetObject(bitmap, sizeof info - 1, &info), 0);
    HGDIOBJ initial = SelectObject(memory_, bitmap);
    EXPECT_FALSE(DeleteObject(bitmap));
    SelectObject(memory_, initial);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(CreateCompatibleBitmap(memory_, 0, 5), nullptr);
}

TEST_F(Drawing, AWindowsPictureWrittenAsPngReadsBackTheSame) {
    const MemoryDisplay::Picture picture = Paint(5, 3, [](HDC window) {
        RECT all{0, 0, 5, 3};
        RECT corner{3, 1, 5, 3};
        FillRect(window, &all, GetSysColorBrush(COLOR_WINDOW));
        FillRect(window, &corner, GetSysColorBrush(COLOR_HIGHLIGHT));
    });
    TestSupport::TempFolder folder;
    const std::string path = folder.File("window.png");
    ASSERT_TRUE(MemoryDisplay::WritePng(window_, path));
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(read), 5);
    ASSERT_EQ(cairo_image_surface_get_height(read), 3);
    const auto* data = cairo_image_surface_get_data(read);
    const int stride = cairo_image_surface_get_stride(read);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Cairo keeps each pixel as a native 32-bit word with alpha or nothing in the top
            // byte. Masking that byte off leaves the 0xRRGGBB layout that At gives.
            const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
            EXPECT_EQ(pixel, picture.At(x, y)) << x << "," << y;
        }
    }
    // The highlighted corner differs from the background, so the loop compared more than one
    // colour.
    EXPECT_NE(picture.At(0, 0), picture.At(4, 2));
    cairo_surface_destroy(read);
}

// A caption made from a printed line keeps its line break; the title shows the
// text alone, with no box for the break. The captions with and without it must
// look alike, and unlike a caption with one more letter.
TEST_F(Drawing, ControlCharactersInACaptionShowNothing) {
    // Each window is read and destroyed before the next is made, at the same place and size, so
    // whole pixel vectors can be compared.
    const auto titleOf = [this](const char* caption) {
        HWND window = CreateWindowEx(0, "DrawingTest", caption, WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 200, 60,
                                     nullptr, nullptr, nullptr, nullptr);
        MemoryDisplay::Picture picture;
        EXPECT_TRUE(MemoryDisplay::ReadPicture(window, picture));
        DestroyWindow(window);
        return picture.pixels;
    };
    const std::vector<uint32_t> plain = titleOf("a.tga -> b.voq ");
    EXPECT_EQ(titleOf("a.tga -> b.voq \n"), plain);
    EXPECT_EQ(titleOf("a.tga -> b.voq \t\r\n"), plain);
    // One more letter changes the pixels, which shows the title text is drawn at all.
    EXPECT_NE(titleOf("a.tga -> b.voq x"), plain);
}

}  // namespace
