/*
 * Holds the progress dialog's template and CProgressDlg's handlers. The template is one static
 * text line above a bar. OnInitDialog clears the text, sets the bar to 0..100 and pins the dialog
 * topmost at the work area's bottom-right. OnMessage routes the three progress messages to their
 * handlers and swallows WM_CLOSE. The object deletes itself in PostNcDestroy.
 */
#include "converter/progress/ProgressDialog.h"

#include <array>

namespace Converter {

namespace {

// Each item spans 325 of the template's 339 units, leaving 7 on both sides.
constexpr std::array<WindowSystem::DialogItem, 2> kProgressDialogItems = {{
    {WindowSystem::kStaticClass, "メッセージ", kProgressTextId,
     WindowSystem::WS_VISIBLE | WindowSystem::WS_GROUP | WindowSystem::SS_LEFT, 0, 7, 7, 325, 8},
    {WindowSystem::kProgressClass, "", kProgressBarId, WindowSystem::WS_VISIBLE | WindowSystem::WS_BORDER, 0, 7, 18,
     325, 14},
}};

// Gaps between the dialog and the work area's right and bottom edges, in pixels.
constexpr int kRightGap = 8;
constexpr int kBottomGap = 4;

}  // namespace

constinit const WindowSystem::DialogTemplate kProgressDialogTemplate = {
    WindowSystem::WS_POPUP | WindowSystem::WS_CAPTION | WindowSystem::DS_MODALFRAME | WindowSystem::DS_SETFONT |
        WindowSystem::DS_FIXEDSYS,
    WindowSystem::WS_EX_TOOLWINDOW,
    0,
    0,
    339,
    39,
    "Dialog",
    "MS Shell Dlg",
    8,
    kProgressDialogItems,
};

WindowSystem::BOOL CProgressDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetDlgItemText(kProgressTextId, "");
    ::WindowSystem::SendDlgItemMessage(m_hWnd, kProgressBarId, WindowSystem::PBM_SETRANGE, 0,
                                       WindowSystem::MAKELPARAM(0, 100));

    WindowSystem::RECT workArea;
    // The work area leaves out space the taskbar holds, so the dialog sits above it.
    WindowSystem::SystemParametersInfo(WindowSystem::SPI_GETWORKAREA, 0, &workArea, 0);
    WindowSystem::RECT frame;
    GetWindowRect(&frame);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    // The outer frame, caption included, sets the position: with the work area's right edge at
    // 1920, its bottom at 1040 and a 520 x 90 frame, x = 1920 - 8 - 520 = 1392 and y = 1040 - 4 -
    // 90 = 946.
    SetWindowPos(WindowSystem::HWND_TOPMOST, workArea.right - kRightGap - width, workArea.bottom - kBottomGap - height,
                 width, height, WindowSystem::SWP_SHOWWINDOW);
    return WindowSystem::TRUE;
}

bool CProgressDlg::OnMessage(WindowSystem::UINT message, WindowSystem::WPARAM wParam, WindowSystem::LPARAM lParam,
                             WindowSystem::LRESULT& result) {
    switch (message) {
        case WM_PROGRESS_SETTEXT: result = OnSetText(wParam, lParam); return true;
        case WM_PROGRESS_SETRANGE: result = OnSetRange(wParam, lParam); return true;
        case WM_PROGRESS_SETPOS: result = OnSetPos(wParam, lParam); return true;
        // Without a system menu nobody may close it: a close request from the
        // window manager or another program leaves it shown; the run closes it.
        case WindowSystem::WM_CLOSE: result = 0; return true;
        // Any other message is left unhandled here.
        default: return false;
    }
}

// Made with new, so it frees itself once its window is gone; no pointer to it may be used
// afterwards.
void CProgressDlg::PostNcDestroy() { delete this; }

WindowSystem::LRESULT CProgressDlg::OnSetText(WindowSystem::WPARAM wParam, WindowSystem::LPARAM) {
    SetDlgItemText(kProgressTextId, reinterpret_cast<const char*>(wParam));
    return 1;  // nonzero: the sender tells a line shown from one a closed dialog never got
}

WindowSystem::LRESULT CProgressDlg::OnSetRange(WindowSystem::WPARAM wParam, WindowSystem::LPARAM lParam) {
    if (WindowSystem::HWND bar = GetDlgItem(kProgressBarId))
        WindowSystem::SendMessage(bar, WindowSystem::PBM_SETRANGE32, wParam, lParam);
    return 1;
}

WindowSystem::LRESULT CProgressDlg::OnSetPos(WindowSystem::WPARAM wParam, WindowSystem::LPARAM) {
    WindowSystem::HWND bar = GetDlgItem(kProgressBarId);
    int position = static_cast<int>(wParam);
    // An unchanged position sends no PBM_SETPOS, so repeated lines at 43 percent do not redraw the
    // bar.
    if (bar != nullptr &&
        static_cast<int>(WindowSystem::SendMessage(bar, WindowSystem::PBM_GETPOS, 0, 0)) != position) {
        WindowSystem::SendMessage(bar, WindowSystem::PBM_SETPOS, wParam, 0);
    }
    return 1;
}

}  // namespace Converter
