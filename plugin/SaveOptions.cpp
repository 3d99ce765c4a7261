/*
 * Shows the save-options dialog modally over the host's window. The dialog's choices are written
 * back into the caller's globals only when it closes with OK.
 */
#include "plugin/SaveOptions.h"

#include "plugin/DialogTemplates.h"
#include "plugin/PluginModule.h"
#include "plugin/TGAFormatDialog.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

namespace FormatPlugin {

using namespace PluginHost;

int16_t RunSaveOptionsDialog(const PlatformData* platformData, PluginGlobals* globals) {
    // The dialog is built before the window exists, so its constructor has set g_currentDialog by
    // the time the first message arrives.
    TGAFormatDialog dialog;
    if (platformData == nullptr || globals == nullptr) return userCanceledErr;
    RegisterDialogTemplates(ModuleInstance());
    // The globals travel as the init parameter to OnInitDialog, which works on its own copy.
    const WindowSystem::INT_PTR choice =
        WindowSystem::DialogBoxParam(ModuleInstance(), kSaveOptionsDialogId, platformData->hwnd, DialogProc,
                                     reinterpret_cast<WindowSystem::LPARAM>(globals));
    if (choice == WindowSystem::IDCANCEL) return userCanceledErr;
    // Any other end means the dialog never filled its copy of the globals.
    if (choice != WindowSystem::IDOK) return memFullErr;
    // Only on OK is the dialog's edited copy written back into the caller's globals.
    dialog.Apply(globals);
    return noErr;
}

}  // namespace FormatPlugin
