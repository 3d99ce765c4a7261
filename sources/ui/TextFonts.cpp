#include "ui/TextFonts.h"

#include <fontconfig/fontconfig.h>

#include <array>

namespace WindowSystem {
namespace {

// The font package that the project installs puts its files here.
constexpr std::array<const char*, 2> kFaceFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// Reading the machine's whole font configuration costs several milliseconds
// before the first window can show a word; a configuration of the two files
// we draw with costs a fraction of one. Where they are missing, the machine's
// configuration finds the face instead.
bool UseOwnFontConfiguration() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return false;
    for (const char* file : kFaceFiles) {
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file))) {
            FcConfigDestroy(config);
            return false;
        }
    }
    const bool current = FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration keeps a reference of its own
    return current;
}

}  // namespace

void LoadTextFaceFiles() {
    static const bool ownConfiguration = UseOwnFontConfiguration();
    (void)ownConfiguration;
}

}  // namespace WindowSystem
