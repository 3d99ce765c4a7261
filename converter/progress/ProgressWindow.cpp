#include "converter/progress/ProgressWindow.h"

#include <array>
#include <string>
#include <system_error>
#include <thread>

#include "converter/progress/ProgressIcon.h"

namespace Converter {

using namespace WindowSystem;

std::atomic<HWND> g_progressWindow = nullptr;
std::atomic<CProgressDlg*> g_progressDialog = nullptr;
ProgressWindowState g_progressWindowState;

namespace {

constexpr int kWindowsNotMade = -1;
constexpr const char kIconName[] = "IDR_MAINFRAME";

constexpr std::array<uint32_t, kProgressIconSide * kProgressIconSide> kIconPixels = ProgressIconPixels();

// Gives the dialog the newest progress line and position.
void DeliverMail() {
    ProgressLetter letter = g_progressWindowState.mailbox.Take();
    CProgressDlg* dialog = g_progressDialog.load();
    if (dialog == nullptr) return;
    if (letter.hasText) dialog->SendMessage(WM_PROGRESS_SETTEXT, reinterpret_cast<WPARAM>(letter.text), 0);
    if (letter.position) dialog->SendMessage(WM_PROGRESS_SETPOS, static_cast<WPARAM>(*letter.position), 0);
}

void AnnounceShown() {
    std::lock_guard<std::mutex> guard(g_progressWindowState.lock);
    g_progressWindowState.fate = WindowFate::Shown;
    g_progressWindowState.changed.notify_all();
}

void EndThread(int exitCode) {
    std::lock_guard<std::mutex> guard(g_progressWindowState.lock);
    g_progressWindowState.exitCode = exitCode;
    g_progressWindowState.threadRunning = false;
    // A thread that ends before it showed the dialog made no window.
    if (g_progressWindowState.fate == WindowFate::Unsettled) g_progressWindowState.fate = WindowFate::NotMade;
    g_progressWindowState.changed.notify_all();
}

// Waits, with `guard` on the state's lock, until the progress thread has ended.
void WaitForThreadEnd(std::unique_lock<std::mutex>& guard) {
    g_progressWindowState.changed.wait(guard, [] { return !g_progressWindowState.threadRunning; });
}

char g_moduleAnchor;

bool RegisterWindowClass(HINSTANCE module) {
    WNDCLASSEX windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ProgressWndProc;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIcon(module, kIconName);
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kProgressWindowClass;
    return RegisterClassEx(&windowClass) != 0;
}

}  // namespace

HINSTANCE ConverterModule() { return reinterpret_cast<HINSTANCE>(&g_moduleAnchor); }

void RegisterProgressResources() {
    static const bool registered = [] {
        HINSTANCE module = ConverterModule();
        AfxWinInit(module, nullptr, "", 0);
        RegisterDialogTemplate(module, kProgressDialogId, &kProgressDialogTemplate);
        const IconImage image{kProgressIconSide, kProgressIconSide, kIconPixels.data()};
        RegisterIcon(module, kIconName, {&image, 1});
        return true;
    }();
    (void)registered;
}

bool StartProgressWindow(const char* caption) {
    HINSTANCE module = ConverterModule();
    RegisterProgressResources();
    // A class left from an earlier window of this process serves again.
    RegisterWindowClass(module);

    std::unique_lock<std::mutex> guard(g_progressWindowState.lock);
    // A window that ended by itself, with its display, may still be on its way out.
    WaitForThreadEnd(guard);
    try {
        // Detached: a run that ends the process with the window open does not wait for it.
        std::thread([module, text = std::string(caption)] { EndThread(ProgressThread(module, text)); }).detach();
    } catch (const std::system_error&) {
        g_progressWindowState.fate = WindowFate::NotMade;
        return false;  // no thread for the window: the run goes on without it
    }
    // The thread waits for the lock before it can settle anything.
    g_progressWindowState.fate = WindowFate::Unsettled;
    g_progressWindowState.threadRunning = true;
    return true;
}

WindowFate ProgressWindowFate() {
    std::lock_guard<std::mutex> guard(g_progressWindowState.lock);
    return g_progressWindowState.fate;
}

WindowFate AwaitProgressWindowFate() {
    std::unique_lock<std::mutex> guard(g_progressWindowState.lock);
    g_progressWindowState.changed.wait(guard, [] { return g_progressWindowState.fate != WindowFate::Unsettled; });
    return g_progressWindowState.fate;
}

int CloseProgressWindow() {
    SendMessage(g_progressWindow.load(), WM_CLOSE, 0, 0);
    std::unique_lock<std::mutex> guard(g_progressWindowState.lock);
    WaitForThreadEnd(guard);
    return g_progressWindowState.exitCode;
}

int ProgressThread(HINSTANCE instance, const std::string& caption) {
    HWND window =
        CreateWindowEx(WS_EX_TOOLWINDOW, kProgressWindowClass, kProgressWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        g_progressWindow = nullptr;  // in case the window got as far as WM_CREATE
        return kWindowsNotMade;
    }
    ShowWindow(window, SW_HIDE);
    UpdateWindow(window);

    auto* dialog = new CProgressDlg(window);
    if (!dialog->Create(kProgressDialogId, window)) {
        delete dialog;  // never had a window, so it cannot delete itself
        g_progressWindow = nullptr;
        DestroyWindow(window);
        return kWindowsNotMade;
    }
    dialog->SendMessage(WM_PROGRESS_SETRANGE, 0, 100);
    dialog->ShowWindow(SW_SHOWNORMAL);
    dialog->SetWindowText(caption.c_str());
    g_progressWindowState.dialogWindow = dialog->GetSafeHwnd();
    g_progressDialog = dialog;
    AnnounceShown();

    MSG message;
    while (GetMessage(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}

LRESULT ProgressWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: g_progressWindow = window; return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_PROGRESS_MAIL:
            DeliverMail();
            return 0;
        case WM_CLOSE:
            g_progressDialog = nullptr;
            g_progressWindowState.dialogWindow = nullptr;
            g_progressWindow = nullptr;
            g_progressWindowState.mailbox.Reset();  // the next window starts with an empty box
            DestroyWindow(window);
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace Converter
