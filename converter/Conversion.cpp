/*
 * Runs one conversion from a scanned command line. RunConversion prints the usage when none of
 * "-i", "-o", "-f" was given, requires all three otherwise, and wraps Convert in the progress
 * window. Convert installs the message hooks, resets the ETC1 cache state, loads the input,
 * settles an ETC1_AUTO format and the color mapping, and saves through ImageLib. Afterwards it
 * writes the cache file for the last ETC1 method used when that method is not a Fast one.
 */
#include "converter/Conversion.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "converter/ConverterExitCode.h"
#include "converter/ReportMessage.h"
#include "etc1/ETC1Cache.h"
#include "etc1/ETC1CacheFile.h"
#include "etc1/ETC1Encoder.h"
#include "image/Image.h"
#include "image/ImageFiles.h"

namespace Converter {

namespace {

// A run that names some of "-i", "-o", "-f" but not all three cannot go on: it
// ends as the missing option's own failure would.
void RequireCompleteRequest(const CommandLine& line) {
    // The format is checked first, so a run naming only "-i" ends with the format help and code 1.
    if ((line.seen & SeenFormat) == 0) ExitWithFormatHelp();
    const char* missing = (line.seen & SeenInput) == 0    ? "input file missing \n"
                          : (line.seen & SeenOutput) == 0 ? "output file missing \n"
                                                          : nullptr;
    if (missing == nullptr) return;
    std::printf("%s", missing);
    std::fflush(stdout);
    std::exit(MissingFile);
}

ImageLib::TextureFormat ResolveAutoFormat(int32_t imageFormat) {
    // ETC1_A4 is chosen when the image is LA, RGBA or Indexed, and ETC1 otherwise.
    bool hasAlpha = imageFormat == ImageLib::LA || imageFormat == ImageLib::RGBA || imageFormat == ImageLib::Indexed;
    return hasAlpha ? ImageLib::ETC1_A4 : ImageLib::ETC1;
}

// Loads, encodes and saves; the result code.
int Convert(CommandLine& line) {
    ImageLib::ImageOptions& options = line.options;
    g_reportMessage = ReportMessage;
    g_beforeConsoleWrite = BeforeEncoderConsoleWrite;
    ETC1Encoder::EmptyETC1Cache();
    // Fast is the starting value; if no ETC1 encode changes it during the save, no cache file is
    // written.
    g_etc1LastMethod = ImageLib::Fast;
    // -1 marks that no cache file is loaded yet, as at the start of every run.
    g_etc1CacheMethod = -1;

    std::unique_ptr<ImageLib::CImage> image(ImageLib::CreateImageFromFile(line.inputPath));
    if (image == nullptr) {
        ReportMessage(MessageLevel::Error, "not support (%s)\n", line.inputPath);
        return NotSupported;
    }
    if (options.format == ImageLib::ETC1_AUTO) options.format = ResolveAutoFormat(image->format);
    // Formats up to HILO8 in enum order, L4 through HILO8, get no color mapping.
    if (options.colorCorrection != ImageLib::NONE && options.format <= ImageLib::HILO8) {
        ReportMessage(MessageLevel::Information, "disabled color mapping\n");
        options.colorCorrection = ImageLib::NONE;
    }
    if (!ImageLib::SaveImage(image.get(), line.outputPath, &options)) {
        ReportMessage(MessageLevel::Error, "not support (%s)\n", line.outputPath);
        return NotSupported;
    }
    // The Fast methods never save a cache file.
    if (g_etc1LastMethod != ImageLib::Fast && g_etc1LastMethod != ImageLib::FastPerceptual) {
        // The output stands; only later runs lose what this one would have saved.
        if (!ETC1Encoder::SaveETC1Cache(g_etc1LastMethod)) std::fprintf(stderr, "cannot save the ETC1 cache file\n");
    }
    g_reportMessage = nullptr;
    g_beforeConsoleWrite = nullptr;
    return Success;
}

}  // namespace

int RunConversion(CommandLine& line) {
    // Usage is printed only when none of the three core options appears; one or two of them go on
    // to RequireCompleteRequest.
    if ((line.seen & (SeenInput | SeenOutput | SeenFormat)) == 0) {
        PrintUsage();
        return Usage;
    }
    RequireCompleteRequest(line);
    // EndProgressWindow runs after every return of Convert, success or failure.
    BeginProgressWindow(line);
    int result = Convert(line);
    EndProgressWindow();
    return result;
}

}  // namespace Converter
