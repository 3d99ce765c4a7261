/*
 * Registers the dialog window class and the built-in control classes with the window system, once
 * per process, whoever calls first. Each class record carries only a procedure, a background brush
 * and a name. Registration runs inside WithWindows, so it is added under the window system's lock.
 */
#include "ui/BuiltInClasses.h"

#include <mutex>

#include "ui/ButtonControl.h"
#include "ui/ComboBoxControl.h"
#include "ui/Controls.h"
#include "ui/DialogManager.h"
#include "ui/Drawing.h"
#include "ui/ProgressControl.h"
#include "ui/StaticControl.h"
#include "ui/WindowInternals.h"

namespace WindowSystem {

void EnsureBuiltInClasses() {
    static std::once_flag once;
    // std::call_once makes any other caller that arrives meanwhile wait until the one registering
    // has finished, so nobody sees the classes half added.
    std::call_once(once, [] {
        struct BuiltIn {
            const char* name;
            WNDPROC procedure;
            HBRUSH background;
        };
        const BuiltIn classes[] = {
            {kDialogClass, DialogWindowProc, GetSysColorBrush(COLOR_BTNFACE)},
            {kButtonClass, ButtonProc, nullptr},
            {kStaticClass, StaticProc, nullptr},
            {kComboBoxClass, ComboBoxProc, nullptr},
            {kComboListClass, ComboListProc, nullptr},
            {kProgressClass, ProgressProc, nullptr},
        };
        WithWindows([&classes] {
            for (const BuiltIn& builtIn : classes) {
                WNDCLASSEX record;
                record.lpfnWndProc = builtIn.procedure;
                // Only the dialog class gets a background brush, the button-face colour; every
                // control entry leaves it null.
                record.hbrBackground = builtIn.background;
                record.lpszClassName = builtIn.name;
                AddClass(record);
            }
        });
    });
}

}  // namespace WindowSystem
