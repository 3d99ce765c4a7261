/*
 * Creates the host's main window and paints the current document into it as a bitmap. ShowDocument
 * converts the document's channels into 24-bit DIB rows, copies them into a bitmap compatible with
 * the window's device context and asks for a repaint. Paint fills the client area with the
 * button-face colour and copies that bitmap to the top-left corner. The window's user data points
 * back at the MainWindow so the static WindowProc can reach Paint, and the destructor clears it
 * before destroying the window.
 */
#include "tools/editor-host/MainWindow.h"

#include <vector>

#include "ui/WindowSystem.h"

namespace EditorHost {

using namespace WindowSystem;

using namespace PluginHost;

namespace {

constexpr const char* kWindowClass = "EditorHostMain";
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Any address of the program names it as a module.
HINSTANCE ProgramInstance() {
    // The same static address serves as the instance handle both for registering the class and for
    // unregistering it, and the two must match.
    static const char marker = 0;
    return reinterpret_cast<HINSTANCE>(const_cast<char*>(&marker));
}

// The document's pixels as 24-bit bottom-up rows of blue, green and red, each padded to four bytes.
std::vector<uint8_t> PictureBytes(const Document& document, int stride) {
    // The stride already includes the padding. Document row y lands in buffer row height-1-y,
    // since a positive biHeight means the rows run bottom-up.
    std::vector<uint8_t> bytes(static_cast<size_t>(stride) * document.height);
    for (int y = 0; y < document.height; ++y) {
        uint8_t* row = bytes.data() + static_cast<size_t>(document.height - 1 - y) * stride;
        for (int x = 0; x < document.width; ++x) {
            const size_t at = static_cast<size_t>(y) * document.width + x;
            uint8_t rgb[3];
            for (int c = 0; c < 3; ++c) {
                // RGB reads channel c for each colour, while grey and indexed read channel 0 three
                // times. Indexed values then go through each colour's table; for example, value 5
                // gives lut[0][5], lut[1][5] and lut[2][5].
                const uint8_t value = document.channels[document.mode == plugInModeRGBColor ? c : 0][at];
                rgb[c] = document.mode == plugInModeIndexedColor ? document.lut[c][value] : value;
            }
            // The DIB stores blue first, so the colours are written in reverse order.
            row[3 * x] = rgb[2];
            row[3 * x + 1] = rgb[1];
            row[3 * x + 2] = rgb[0];
        }
    }
    return bytes;
}

}  // namespace

MainWindow::MainWindow(const std::string& title) {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ProgramInstance();
    windowClass.lpszClassName = kWindowClass;
    // A failed registration leaves window_ null, which ShowDocument and the destructor treat as
    // having no window.
    if (RegisterClassEx(&windowClass) == 0) return;
    window_ = CreateWindowEx(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, kWidth,
                             kHeight, nullptr, nullptr, ProgramInstance(), nullptr);
    if (window_ == nullptr) {
        UnregisterClass(kWindowClass, ProgramInstance());
        return;
    }
    SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<intptr_t>(this));
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

MainWindow::~MainWindow() {
    if (window_ == nullptr) return;
    // With the user data cleared first, messages sent during DestroyWindow reach WindowProc with a
    // null pointer and skip Paint.
    SetWindowLongPtr(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    UnregisterClass(kWindowClass, ProgramInstance());
    DropPicture();
}

void MainWindow::ShowDocument(const Document& document) {
    // Modes without colour channels are not shown, and the previous picture stays.
    if (window_ == nullptr || ColourChannelsOfMode(document.mode) == 0) return;
    DropPicture();
    // Each row is 3 bytes per pixel rounded up to a multiple of four; width 5 gives 15 bytes,
    // rounded up to 16.
    const int stride = (document.width * 3 + 3) / 4 * 4;
    const std::vector<uint8_t> bytes = PictureBytes(document, stride);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = document.width;
    info.bmiHeader.biHeight = document.height;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HDC context = GetDC(window_);
    // The bitmap matches the window's context so Paint can copy it directly; SetDIBits converts
    // the 24-bit rows into it, and a failed conversion drops the bitmap.
    picture_ = CreateCompatibleBitmap(context, document.width, document.height);
    if (picture_ != nullptr &&
        SetDIBits(context, picture_, 0, static_cast<UINT>(document.height), bytes.data(), &info, DIB_RGB_COLORS) == 0) {
        DropPicture();
    }
    ReleaseDC(window_, context);
    // Sizes are kept only with a live bitmap, so Paint does not copy a size left from an earlier
    // picture.
    if (picture_ != nullptr) {
        pictureWidth_ = document.width;
        pictureHeight_ = document.height;
    }
    // Erasing and repainting straight away shows the new picture without waiting for the message
    // loop.
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
}

void MainWindow::DropPicture() {
    if (picture_ != nullptr) DeleteObject(picture_);
    picture_ = nullptr;
    pictureWidth_ = 0;
    pictureHeight_ = 0;
}

void MainWindow::Paint() {
    PAINTSTRUCT paint;
    HDC context = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    FillRect(context, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (picture_ != nullptr) {
        HDC memory = CreateCompatibleDC(context);
        HGDIOBJ previous = SelectObject(memory, picture_);
        // Source and destination sizes are equal, so StretchBlt copies at 1:1 without scaling.
        StretchBlt(context, 0, 0, pictureWidth_, pictureHeight_, memory, 0, 0, pictureWidth_, pictureHeight_, SRCCOPY);
        // The old bitmap goes back into the memory context before that context is deleted, so
        // picture_ stays usable for later paints.
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    EndPaint(window_, &paint);
}

LRESULT MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
    // Paint runs only once the user data holds a MainWindow; every other message, and WM_PAINT
    // before that point, gets default handling.
    if (message == WM_PAINT && self != nullptr) {
        self->Paint();
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace EditorHost
