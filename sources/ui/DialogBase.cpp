// CDialogEx: the dialog object is found through the window's user data, which
// WM_INITDIALOG sets and WM_NCDESTROY clears.
#include "ui/DialogBase.h"

#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/Resources.h"
#include "ui/Styles.h"
#include "ui/Windows.h"

namespace WindowSystem {

// Only stores the template and the parent. No window exists until Create or DoModal, so until then
// m_hWnd is null and every wrapper below passes a null handle.
CDialogEx::CDialogEx(int templateId, HWND parent) : templateId_(templateId), parent_(parent) {}

CDialogEx::~CDialogEx() {
    // The window is destroyed only if the handle still names a live one. Because the user data is
    // cleared first, WM_NCDESTROY then finds no object and returns early, so PostNcDestroy is not
    // called for a window that the destructor tears down.
    if (m_hWnd && IsWindow(m_hWnd)) {
        SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);  // no more calls into this object
        ::WindowSystem::DestroyWindow(m_hWnd);
    }
}

// Template and parent are stored first, so a later DoModal uses the same ones. `this` travels as
// the WM_INITDIALOG parameter, which DialogProcedure keeps in the user data. The result is TRUE
// exactly when a handle came back.
BOOL CDialogEx::Create(int templateId, HWND parent) {
    templateId_ = templateId;
    parent_ = parent;
    return CreateDialogParam(ProgramModule(), templateId, parent, DialogProcedure, reinterpret_cast<LPARAM>(this))
               ? TRUE
               : FALSE;
}

INT_PTR CDialogEx::DoModal() {
    // Blocks in the modal loop until EndDialog. It returns EndDialog's value, 0 when the dialog
    // went without one, or -1 when the template could not be made.
    return DialogBoxParam(ProgramModule(), templateId_, parent_, DialogProcedure, reinterpret_cast<LPARAM>(this));
}

void CDialogEx::EndDialog(int result) { ::WindowSystem::EndDialog(m_hWnd, result); }

HWND CDialogEx::GetDlgItem(int id) const { return ::WindowSystem::GetDlgItem(m_hWnd, id); }

BOOL CDialogEx::SetDlgItemText(int id, const char* text) { return ::WindowSystem::SetDlgItemText(m_hWnd, id, text); }

void CDialogEx::SetWindowText(const char* text) { ::WindowSystem::SetWindowText(m_hWnd, text); }

LRESULT CDialogEx::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::WindowSystem::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CDialogEx::ShowWindow(int command) { return ::WindowSystem::ShowWindow(m_hWnd, command); }

BOOL CDialogEx::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    return ::WindowSystem::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
}

void CDialogEx::GetWindowRect(RECT* rect) const { ::WindowSystem::GetWindowRect(m_hWnd, rect); }

BOOL CDialogEx::DestroyWindow() { return ::WindowSystem::DestroyWindow(m_hWnd); }

BOOL CDialogEx::OnInitDialog() { return TRUE; }

bool CDialogEx::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void CDialogEx::OnOK() { EndDialog(IDOK); }

void CDialogEx::OnCancel() { EndDialog(IDCANCEL); }

void CDialogEx::PostNcDestroy() {}

// Links window and object through GWLP_USERDATA. Any message that arrives before WM_INITDIALOG
// finds no object and gets FALSE.
INT_PTR CDialogEx::DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CDialogEx*>(lParam);
        // The link is stored before OnInitDialog runs, so messages sent from inside OnInitDialog
        // already reach this object.
        SetWindowLongPtr(window, GWLP_USERDATA, lParam);
        self->m_hWnd = window;
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<CDialogEx*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (!self) return FALSE;
    // WM_NCDESTROY is the last message. Both links are cleared before PostNcDestroy, so an object
    // deleted there is never reached again.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(window, GWLP_USERDATA, 0);
        self->m_hWnd = nullptr;
        self->PostNcDestroy();  // may delete the object
        return FALSE;
    }
    LRESULT result = 0;
    // An override sees every message first, including the IDOK and IDCANCEL commands, so it can
    // replace OnOK and OnCancel. Its result is stored in DWLP_MSGRESULT, which DialogWindowProc
    // returns to the sender.
    if (self->OnMessage(message, wParam, lParam, result)) {
        SetWindowLongPtr(window, DWLP_MSGRESULT, result);
        return TRUE;
    }
    // Only BN_CLICKED commands count. Enter, Esc and WM_CLOSE in the dialog manager arrive in this
    // same form.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
            self->OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            self->OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace WindowSystem
