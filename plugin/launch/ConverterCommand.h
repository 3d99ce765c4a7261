// The converter's command: its argument list and the same words as one line of text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/ImageOptions.h"

namespace PluginLaunch {

struct ConverterCommand {
    std::vector<std::string> words;  // the argument list, the converter's path first
    std::string text;                // the line as BuildCommandLine gives it
};

// False when a string is null, a value has no name, or the options part or the
// whole line is longer than its limit.
bool MakeConverterCommand(const char* converter, const char* input, const char* output, ImageLib::TextureFormat format,
                          ImageLib::EtcQuality etcQuality, ImageLib::MipMode mipMode, int32_t mipLevels,
                          ImageLib::ColorCorrection colorCorrection,
                          ConverterCommand& command);

}  // namespace PluginLaunch
