// What modules register: dialog templates by id and icons by name.
#pragma once

#include <span>
#include <vector>

#include "ui/Dialogs.h"
#include "ui/Types.h"

namespace ui {

// One image of an icon: width x height pixels, 0xAARRGGBB, not premultiplied, rows top-down.
struct IconImage {
    int width;
    int height;
    const uint32_t* pixels;
};

// A module registers its icons by name; LoadIcon finds them.
bool RegisterIcon(HINSTANCE module, const char* name, std::span<const IconImage> images);
HICON LoadIcon(HINSTANCE module, const char* name);

struct Icon {
    std::vector<IconImage> images;  // the pixels belong to the module that registered them
};

const DialogTemplate* FindDialogTemplate(HINSTANCE module, int id);

// The module that AfxWinInit recorded.
HINSTANCE ProgramModule();

}  // namespace ui
