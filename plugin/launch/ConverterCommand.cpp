// Building the converter's command from the conversion options.
#include "plugin/launch/ConverterCommand.h"

#include "image/TextureFormat.h"
#include "plugin/launch/ConverterLaunch.h"
#include "plugin/launch/TextBuffers.h"

namespace PluginLaunch {
namespace {

// Adds an option and its value to both forms of the command.
void AddOption(ConverterCommand& command, const char* option, const std::string& value) {
    // The argument list gets the option and its value as two separate entries; the text gets them
    // space-separated.
    command.words.insert(command.words.end(), {option, value});
    command.text += std::string(" ") + option + " " + value;
}

// "-i" and "-o": their paths are quoted in the text.
void AddPathOption(ConverterCommand& command, const char* option, const char* path) {
    command.words.insert(command.words.end(), {option, path});
    // Only the text form is quoted; the argument list gets the bare path.
    command.text += std::string(" ") + option + " \"" + path + "\"";
}

}  // namespace

// Every name is checked before `command` is touched, so an early false leaves it as it was; a
// length failure later leaves it partly built.
bool MakeConverterCommand(const char* converter, const char* input, const char* output, ImageLib::TextureFormat format,
                          ImageLib::EtcQuality etcQuality, ImageLib::MipMode mipMode, int32_t mipLevels,
                          ImageLib::ColorCorrection colorCorrection,
                          ConverterCommand& command) {
    const char* formatName = ImageLib::GetTextureFormatName(format);
    const bool etc1 = ImageLib::IsETC1Format(format);
    // The method's name is looked up only for ETC1 formats and the correction's only when it is
    // not NONE, so a missing name fails only when that option would be used.
    const char* qualityName = etc1 ? GetEtcQualityName(etcQuality) : nullptr;
    const char* correctionName = colorCorrection != ImageLib::NONE ? ImageLib::GetColorCorrectionName(colorCorrection)
                                                                   : nullptr;
    if (converter == nullptr || input == nullptr || output == nullptr || formatName == nullptr ||
        (etc1 && qualityName == nullptr) || (colorCorrection != ImageLib::NONE && correctionName == nullptr)) {
        return false;
    }

    // Starts over with the converter's path as the first word and as the start of the text.
    command = ConverterCommand{{converter}, converter};
    AddOption(command, "-c", "rle");
    AddOption(command, "-f", formatName);
    if (qualityName != nullptr) AddOption(command, "-e", qualityName);
    if (correctionName != nullptr) AddOption(command, "-t", correctionName);
    // "-n" takes no value; the trailing space in the text plus the next option's leading space
    // gives the double space of "-n  -i".
    command.words.emplace_back("-n");
    command.text += " -n ";
    // This limit covers only the converter's path and the options so far, not "-m", "-i" or "-o".
    if (command.text.size() > static_cast<size_t>(kMaxOptionsLength)) return false;

    // A level count of 0 or less becomes "MAX"; 5 becomes "-m 5".
    if (mipMode == ImageLib::GenerateMipMap) AddOption(command, "-m", mipLevels > 0 ? std::to_string(mipLevels) : "MAX");
    AddPathOption(command, "-i", input);
    AddPathOption(command, "-o", output);
    // Strictly less than kCommandLineSize leaves room for the terminator.
    return command.text.size() < static_cast<size_t>(kCommandLineSize);
}

// Returns `commandLine` holding the text, or null when the command cannot be made or copying it
// into the buffer fails.
char* BuildCommandLine(char* commandLine, const char* converter, const char* input, const char* output,
                       ImageLib::TextureFormat format, ImageLib::EtcQuality etcQuality, ImageLib::MipMode mipMode,
                       int32_t mipLevels, ImageLib::ColorCorrection colorCorrection) {
    ConverterCommand command;
    bool made = MakeConverterCommand(converter, input, output, format, etcQuality, mipMode, mipLevels,
                                     colorCorrection, command);
    return made && CopyToBuffer(command.text, commandLine, kCommandLineSize) ? commandLine : nullptr;
}

}  // namespace PluginLaunch
