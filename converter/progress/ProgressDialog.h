// The progress dialog: one line of text over a bar, placed at the bottom-right
// of the work area above every other window. Its three messages come from the
// main thread, always synchronously when they carry a text.
#pragma once

#include "ui/WindowSystem.h"

namespace Converter {

inline constexpr int kProgressDialogId = 101;
inline constexpr int kProgressTextId = -1;
inline constexpr int kProgressBarId = 1001;

// wParam: the NUL-terminated text for the text line.
inline constexpr WindowSystem::UINT WM_PROGRESS_SETTEXT = 0x500;
// wParam, lParam: the bar's lower and upper bound.
inline constexpr WindowSystem::UINT WM_PROGRESS_SETRANGE = 0x501;
// wParam: the bar's position.
inline constexpr WindowSystem::UINT WM_PROGRESS_SETPOS = 0x502;

// Template 101, in dialog units.
extern const WindowSystem::DialogTemplate kProgressDialogTemplate;

// Made on the progress thread with `new`; deletes itself once its window is gone.
class CProgressDlg : public WindowSystem::CDialogEx {
public:
    explicit CProgressDlg(WindowSystem::HWND parent) : CDialogEx(kProgressDialogId, parent) {}

protected:
    WindowSystem::BOOL OnInitDialog() override;
    bool OnMessage(WindowSystem::UINT message, WindowSystem::WPARAM wParam, WindowSystem::LPARAM lParam,
                   WindowSystem::LRESULT& result) override;
    void PostNcDestroy() override;

private:
    WindowSystem::LRESULT OnSetText(WindowSystem::WPARAM wParam, WindowSystem::LPARAM lParam);
    WindowSystem::LRESULT OnSetRange(WindowSystem::WPARAM wParam, WindowSystem::LPARAM lParam);
    WindowSystem::LRESULT OnSetPos(WindowSystem::WPARAM wParam, WindowSystem::LPARAM lParam);
};

}  // namespace Converter
