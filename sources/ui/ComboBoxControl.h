// The drop-down list: the closed field and its pop-up list, a window of its own.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

inline constexpr const char kComboListClass[] = "ComboLBox";

LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace WindowSystem
