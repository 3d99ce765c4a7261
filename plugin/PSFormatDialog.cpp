/*
 * The dialog procedure that the window system calls for every message of the plug-in's dialogs. It
 * passes each message to the one object in g_currentDialog and closes the dialog on OK or Cancel.
 */
#include "plugin/PSFormatDialog.h"

#include "ui/Dialogs.h"
#include "ui/Messages.h"

namespace FormatPlugin {

// Set by TGAFormatDialog's constructor, and cleared by the destructor below.
PSFormatDialog* g_currentDialog = nullptr;

// Once this is cleared, DialogProc answers TRUE without touching the destroyed object.
PSFormatDialog::~PSFormatDialog() { g_currentDialog = nullptr; }

}  // namespace FormatPlugin

using namespace WindowSystem;

BWVOQ_MODULE_EXPORT INT_PTR DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    FormatPlugin::PSFormatDialog* dialog = FormatPlugin::g_currentDialog;
    if (dialog == nullptr) return TRUE;
    // The dialog handle is stored before any handler runs, so every handler can rely on hwnd.
    dialog->hwnd = window;
    switch (message) {
        case WM_INITDIALOG: dialog->OnInitDialog(lParam); return FALSE;
        case WM_SIZE: dialog->OnSize(static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam)); return FALSE;
        case WM_GETMINMAXINFO: {
            MINMAXINFO* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            // A limit of 0 leaves the window system's own minimum unchanged.
            if (dialog->minTrackWidth > 0) limits->ptMinTrackSize.x = dialog->minTrackWidth;
            if (dialog->minTrackHeight > 0) limits->ptMinTrackSize.y = dialog->minTrackHeight;
            return FALSE;
        }
        case WM_COMMAND: {
            const int controlId = LOWORD(wParam);
            const int code = HIWORD(wParam);
            // Only a plain command (code 0) on OK or Cancel closes the dialog. The control id
            // becomes DialogBoxParam's return value, which RunSaveOptionsDialog tests.
            if ((controlId == IDOK || controlId == IDCANCEL) && code == 0) {
                EndDialog(window, controlId);
                return TRUE;
            }
            dialog->OnCommand(controlId, code);
            return FALSE;
        }
        default: return FALSE;
    }
}
