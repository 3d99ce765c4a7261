// What modules register: dialog templates by id and icons by name.
#pragma once

#include <span>
#include <vector>

#include "ui/Types.h"

namespace WindowSystem {

struct DialogTemplate;

// False when the module already has a template with that id.
bool RegisterDialogTemplate(HINSTANCE module, int id, const DialogTemplate* dialogTemplate);
void UnregisterDialogTemplates(HINSTANCE module);
const DialogTemplate* FindDialogTemplate(HINSTANCE module, int id);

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

// Records the program's module for the dialog base class's template lookup.
BOOL AfxWinInit(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);

// The module that AfxWinInit recorded.
HINSTANCE ProgramModule();

}  // namespace WindowSystem
