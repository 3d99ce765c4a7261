// CDialogEx, the dialog base class.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

// The dialog base class in the manner of the class library. Messages reach
// OnMessage first; WM_INITDIALOG calls OnInitDialog, IDOK and IDCANCEL call
// OnOK and OnCancel. PostNcDestroy runs after the window is gone.
class CDialogEx {
public:
    explicit CDialogEx(int templateId, HWND parent = nullptr);
    virtual ~CDialogEx();
    CDialogEx(const CDialogEx&) = delete;
    CDialogEx& operator=(const CDialogEx&) = delete;

    BOOL Create(int templateId, HWND parent = nullptr);  // modeless
    INT_PTR DoModal();
    void EndDialog(int result);
    HWND GetSafeHwnd() const { return m_hWnd; }

    HWND GetDlgItem(int id) const;
    BOOL SetDlgItemText(int id, const char* text);
    void SetWindowText(const char* text);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL ShowWindow(int command);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    void GetWindowRect(RECT* rect) const;
    BOOL DestroyWindow();

    HWND m_hWnd = nullptr;

protected:
    virtual BOOL OnInitDialog();
    // True when the message was handled; `result` is then what the sender gets.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void PostNcDestroy();

private:
    static INT_PTR DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    int templateId_;
    HWND parent_;
};

}  // namespace WindowSystem
