/*
 * Turns the converter's argument words into a CommandLine. ScanCommandLine sets defaults, then
 * walks every word, matching option names without regard to case and marking each in a seen bit so
 * only its first occurrence counts. Each matched option except "-n" consumes the next word as its
 * value and hands it to a parser. A bad format or input file ends the process through EndRun,
 * while the other parsers print their help line and return a default. The help strings are shared
 * between the usage block and those messages.
 */
#include "converter/CommandLine.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "converter/ConverterExitCode.h"
#include "converter/TextCompare.h"
#include "etc1/ETC1Encoder.h"
#include "platform/Files.h"

namespace Converter {

namespace {

// The "-f" values in TextureFormat order, ETC1_AUTO included.
constexpr std::array<const char*, 15> kFormatValues = {
    "L4", "L8", "A4", "A8", "LA4", "LA8", "HILO8", "RGB565", "RGB8", "RGB5_A1", "RGBA4", "RGBA8", "ETC1", "ETC1_A4",
    "ETC1_AUTO",
};

// FindValue's index is cast straight to ImageLib::EtcQuality, so this order must follow that enum.
constexpr std::array<const char*, 6> kEtcQualityValues = {
    "Fast", "Medium", "Slow", "FastPerceptual", "MediumPerceptual", "SlowPerceptual",
};

// The help lists fourteen formats; the parser also accepts ETC1_AUTO.
constexpr const char* kFormatHelp =
    " -f (required) format, values :\n"
    "      L4, L8, A4, A8, LA4, LA8, HILO8, \n"
    "      RGB565, RGB8, RGB5_A1, RGBA4, RGBA8, \n"
    "      ETC1, ETC1_A4.\n";
constexpr const char* kMipmapHelp = " -m (optional) mipmap levels, values : 0,1,2,3..., or MAX. Default : 0 \n";
constexpr const char* kEtcQualityHelp =
    " -e (optional) ETC1 & ETC1_A4 encoding method, values: \n"
    "      Fast, Medium, Slow, \n"
    "      FastPerceptual, MediumPerceptual, SlowPerceptual.\n"
    "      Default : SlowPerceptual \n";
constexpr const char* kCompressionHelp = " -c (optional) TGA file compression values: none, rle. Default : rle\n";
constexpr const char* kColorMappingHelp =
    " -t (optional) Color Mapping: VOQ_TOP, VOQ_BTM, VOQ_AVG. Default: VOQ_AVG\n";

// Linear, case-insensitive search giving the first matching index or -1, e.g. "rgb565" in
// kFormatValues gives 7.
template <size_t N>
int32_t FindValue(const std::array<const char*, N>& values, const char* value) {
    for (size_t i = 0; i < N; ++i) {
        if (EqualsIgnoringCase(values[i], value)) return static_cast<int32_t>(i);
    }
    return -1;
}

// Flushes the printed messages and ends the process with the given code; it never returns to its
// caller.
[[noreturn]] void EndRun(int code) {
    std::fflush(stdout);
    std::exit(code);
}

// The word after position `i`, or the empty string when there is none.
const char* ValueAfter(int argc, char** argv, int i) { return i + 1 < argc ? argv[i + 1] : ""; }

// Opens the path only to test it and closes it at once. hasValue picks the message: "-i" as the
// last word passes the empty string and prints "input file missing". Either case exits with
// MissingFile.
void CheckInputFile(const char* path, bool hasValue) {
    Platform::FileHandle file = Platform::OpenFileForReading(path);
    if (file.IsOpen()) {
        Platform::CloseFile(file);
        return;
    }
    if (hasValue) {
        std::printf("can not access input file (%s) \n", path);
    } else {
        std::printf("input file missing \n");
    }
    EndRun(MissingFile);
}

}  // namespace

void PrintUsage() {
    std::printf("Usage:\n");
    std::printf(" -i (required) input file, e.g. c:\\inputimage.tga/.fenk \n");
    std::printf(" -o (required) output file, e.g. c:\\outputimage.tga/.fenk \n");
    std::printf("%s%s%s%s%s", kFormatHelp, kMipmapHelp, kEtcQualityHelp, kCompressionHelp, kColorMappingHelp);
}

void ExitWithFormatHelp() {
    std::printf("format(-f) incorrect\n%s", kFormatHelp);
    EndRun(Usage);
}

ImageLib::TextureFormat ParseFormatOption(const char* value) {
    int32_t format = FindValue(kFormatValues, value);
    if (format < 0) ExitWithFormatHelp();
    // The index is cast to TextureFormat, so kFormatValues must keep that enum's order, ETC1_AUTO
    // at 14.
    return static_cast<ImageLib::TextureFormat>(format);
}

ImageLib::EtcQuality ParseEtcQualityOption(const char* value) {
    int32_t quality = FindValue(kEtcQualityValues, value);
    if (quality >= 0) return static_cast<ImageLib::EtcQuality>(quality);
    std::printf("format(-e) incorrect\n%suse default\n", kEtcQualityHelp);
    // Unknown names fall back to SlowPerceptual, the same default ScanCommandLine sets.
    return ImageLib::SlowPerceptual;
}

// "max" in any case asks for generated levels with a count of 0, and exactly "0" gives NoMipMap.
ImageLib::MipMode ParseMipmapOption(const char* value, int32_t& levels) {
    levels = 0;
    if (EqualsIgnoringCase(value, "max")) return ImageLib::GenerateMipMap;
    if (value[0] == '0' && value[1] == '\0') return ImageLib::NoMipMap;
    char* end = nullptr;
    errno = 0;
    // Base-10 parse of a leading number; any trailing text is ignored, e.g. "3x" gives 3 levels.
    long long count = std::strtoll(value, &end, 10);
    // Values strtoll flags with ERANGE or that lie outside int32 are rejected, e.g. "5000000000".
    bool inRange = errno != ERANGE && count >= INT32_MIN && count <= INT32_MAX;
    // Text with no leading digits, or one that reads as zero such as "00", falls through to the
    // help and NoMipMap.
    if (end != value && count != 0 && inRange) {
        levels = static_cast<int32_t>(count);
        return ImageLib::GenerateMipMap;
    }
    std::printf("format(-m) incorrect\n%suse default\n", kMipmapHelp);
    return ImageLib::NoMipMap;
}

// 0 means uncompressed TGA and 1 RLE; an unknown value falls back to 1.
int32_t ParseTgaCompressionOption(const char* value) {
    if (EqualsIgnoringCase(value, "none")) return 0;
    if (EqualsIgnoringCase(value, "rle")) return 1;
    std::printf("format(-c) incorrect\n%suse default\n", kCompressionHelp);
    return 1;
}

ImageLib::ColorCorrection ParseColorMappingOption(const char* value) {
    if (EqualsIgnoringCase(value, "VOQ_TOP")) return ImageLib::VOQ_TOP;
    if (EqualsIgnoringCase(value, "VOQ_BTM")) return ImageLib::VOQ_BTM;
    if (EqualsIgnoringCase(value, "VOQ_AVG")) return ImageLib::VOQ_AVG;
    std::printf("format(-t) incorrect\n%susing default\n", kColorMappingHelp);
    // An unknown value falls back to VOQ_AVG.
    return ImageLib::VOQ_AVG;
}

CommandLine ScanCommandLine(int argc, char** argv) {
    CommandLine line;
    ImageLib::ImageOptions& options = line.options;
    options.etcQuality = ImageLib::SlowPerceptual;
    options.etcEncoder = ETC1Encoder::EncodeETC1Image;

    // True only for an option's first match, which also sets its bit; a repeated option falls to
    // the final else and is skipped as a plain word.
    auto takes = [&line](const char* word, const char* option, uint8_t bit) {
        if ((line.seen & bit) != 0 || !EqualsIgnoringCase(word, option)) return false;
        line.seen |= bit;
        return true;
    };

    // The scan starts at 0, so the program name is checked like any other word.
    for (int i = 0; i < argc; ++i) {
        const char* word = argv[i];
        const char* value = ValueAfter(argc, argv, i);
        if (takes(word, "-i", SeenInput)) {
            CheckInputFile(value, i + 1 < argc);
            line.inputPath = value;
        } else if (takes(word, "-o", SeenOutput)) {
            // "-o" as the last word ends with MissingFile.
            if (i + 1 >= argc) {
                std::printf("output file missing \n");
                EndRun(MissingFile);
            }
            line.outputPath = value;
        } else if (takes(word, "-f", SeenFormat)) {
            options.format = ParseFormatOption(value);
        } else if (takes(word, "-e", SeenEtcQuality)) {
            options.etcQuality = ParseEtcQualityOption(value);
        } else if (takes(word, "-m", SeenMipmap)) {
            options.mipMode = ParseMipmapOption(value, options.mipLevels);
        } else if (takes(word, "-c", SeenCompression)) {
            options.tgaCompression = ParseTgaCompressionOption(value);
        } else if (takes(word, "-t", SeenColorMapping)) {
            options.colorCorrection = ParseColorMappingOption(value);
        } else if (takes(word, "-n", SeenProgress)) {
            options.showProgress = 1;
            // "-n" takes no value, so the step that skips a value word is bypassed.
            continue;
        } else {
            // Unknown words are skipped one at a time.
            continue;
        }
        // When the option was the last word, i passes argc and the loop ends.
        ++i;  // the value word is taken
    }
    return line;
}

}  // namespace Converter
