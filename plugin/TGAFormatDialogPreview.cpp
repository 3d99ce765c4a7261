// The save-options dialog's preview picture: the document converted into a
// temporary VOQ texture, its levels decoded and laid side by side.
#include <vector>

#include "image/ImageVOQ.h"
#include "plugin/PreviewPicture.h"
#include "plugin/TGAFormatDialog.h"
#include "plugin/launch/ConverterLaunch.h"
#include "ui/Dialogs.h"
#include "ui/Drawing.h"
#include "ui/Styles.h"
#include "ui/Windows.h"

namespace FormatPlugin {

using namespace ImageLib;
using namespace WindowSystem;

// Runs the conversion and then draws a bitmap as wide as PreviewPictureWidth gives for the
// preview's level count and as tall as level 0; the bitmap is not deleted here but passed to the
// caller, and every early return releases what was acquired up to that point.
HBITMAP TGAFormatDialog::BuildPreview() {
    CImageVOQ converted;
    const bool convertedOk = PluginLaunch::ConvertPreview(globals.image, &converted, &globals.options);
    HWND parent = GetParent(hwnd);
    // After the conversion, the dialog's parent (or the dialog itself when it has no parent) is
    // brought to the front before any error box is shown.
    SetForegroundWindow(parent != nullptr ? parent : hwnd);
    if (!convertedOk) {
        MessageBox(parent, PluginLaunch::GetErrorMessage(), "Error", MB_ICONERROR);
        return nullptr;
    }
    if (preview.window == nullptr) return nullptr;
    HDC windowContext = GetDC(preview.window);
    if (windowContext == nullptr) return nullptr;
    HDC memory = CreateCompatibleDC(windowContext);
    if (memory == nullptr) {
        ReleaseDC(preview.window, windowContext);
        return nullptr;
    }
    const int32_t levels = PreviewLevelCount(*globals.image, globals.options);
    const int32_t width = PreviewPictureWidth(converted, levels);
    // The levels lie side by side, so level 0, the largest, sets the picture's height.
    const int32_t height = converted.mipHeight[0];
    HBITMAP bitmap = CreateCompatibleBitmap(windowContext, width, height);
    if (bitmap != nullptr) {
        // The bitmap must be selected into the memory context while it is filled; restoring the
        // previous object leaves it unselected before the context is deleted.
        HGDIOBJ previous = SelectObject(memory, bitmap);
        FillPreviewBitmap(memory, bitmap, &converted, width, height, levels);
        SelectObject(memory, previous);
    }
    DeleteDC(memory);
    ReleaseDC(preview.window, windowContext);
    return bitmap;
}

// Builds the 24-bit picture of the levels with the RGB and alpha display choices and copies its
// rows into the bitmap; an empty picture leaves the bitmap untouched.
void TGAFormatDialog::FillPreviewBitmap(HDC context, HBITMAP bitmap, const CImage* image, int32_t width,
                                        int32_t height, int32_t levels) {
    if (image == nullptr) return;
    const std::vector<uint8_t> picture = BuildPreviewPicture(*image, width, height, levels, {showRGB, showAlpha});
    if (picture.empty()) return;
    BITMAPINFO info;
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Copies all `height` rows, starting at row 0, in one call.
    SetDIBits(context, bitmap, 0, static_cast<UINT>(height), picture.data(), &info, DIB_RGB_COLORS);
}

}  // namespace FormatPlugin
