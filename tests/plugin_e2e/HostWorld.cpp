/*
 * Helpers for end-to-end tests that run the editor-host program as a child process and compare the
 * images it produces. RunHost builds the child's environment through HostEnvironment: its runtime
 * and app-data folders point at the test's own folders, and the ETC and display variables are
 * cleared unless a display is given. ModuleBesideConverter copies a plugin module and
 * libBWWindows.so into the modules folder, next to an executable shell script named BW-VOQ-Orvik.
 * BaseKeepingModule writes that script so it copies the converter's -i input to base.tga and then
 * runs the real converter, and LeftBaseFile reports that copy afterwards.
 */
#include "HostWorld.h"

#include <filesystem>

#include "image/ImageFiles.h"

namespace HostTests {

TestSupport::ConverterResult HostWorld::RunHost(const std::vector<std::string>& arguments,
                                               const std::string& display) const {
    // An empty display gives nullopt, the same value as the default set in HostEnvironment.
    return TestSupport::RunProgram(
        BWVOQ_EDITOR_HOST, arguments, "", "",
        HostEnvironment({{"BWVOQ_DISPLAY", display.empty() ? std::nullopt : std::optional(display)}}));
}

TestSupport::EnvironmentChanges HostWorld::HostEnvironment(const TestSupport::EnvironmentChanges& changes) const {
    TestSupport::EnvironmentChanges environment = {{"XDG_RUNTIME_DIR", runtime.Path()},
                                                   {"APPDATA", appData.Path()},
                                                   {"BW_ETCWORKS", std::nullopt},
                                                   {"DISPLAY", std::nullopt},
                                                   {"BWVOQ_DISPLAY", std::nullopt}};
    // A change replaces the default of the same name, or adds a new entry.
    for (const auto& [name, value] : changes) environment[name] = value;
    return environment;
}

std::string HostWorld::ModuleBesideConverter(const std::string& module, const std::string& script) {
    const std::filesystem::path built(module);
    // The library is taken from the module's build folder and placed beside the copied module.
    for (const std::filesystem::path& file : {built, built.parent_path() / "libBWWindows.so"}) {
        std::filesystem::copy_file(file, modules.File(file.filename()),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const std::string converter = modules.File("BW-VOQ-Orvik");
    TestSupport::WriteText(converter, "#!/bin/sh\n" + script + "\n");
    // owner_all makes the script executable for its owner.
    std::filesystem::permissions(converter, std::filesystem::perms::owner_all);
    return modules.File(built.filename());
}

std::string HostWorld::BaseKeepingModule(const std::string& module) {
    // The path is single-quoted inside the script, while $word stays double-quoted so it is
    // expanded.
    const std::string keep = "cp \"$word\" '" + modules.File("base.tga") + "'";
    // The loop walks the arguments and copies any word that follows -i. exec then runs the real
    // converter with all the arguments unchanged; BWVOQ_CONVERTER is joined into the literal at
    // compile time.
    return ModuleBesideConverter(module, "for word; do [ \"$previous\" = -i ] && " + keep +
                                             "; previous=\"$word\"; done; exec '" BWVOQ_CONVERTER "' \"$@\"");
}

std::string HostWorld::LeftBaseFile() const {
    const std::string base = modules.File("base.tga");
    return TestSupport::FileExists(base) ? base : "";
}

std::unique_ptr<ImageLib::CImage> LoadImage(const std::string& path) {
    return std::unique_ptr<ImageLib::CImage>(ImageLib::CreateImageFromFile(path.c_str()));
}

std::vector<uint8_t> PixelsAs(const ImageLib::CImage& image, int32_t format) {
    // The buffer is sized by GetImageByteSize for the requested format, and GetPixels converts
    // into it.
    std::vector<uint8_t> pixels(static_cast<size_t>(ImageLib::GetImageByteSize(format, image.width, image.height)));
    EXPECT_TRUE(image.GetPixels(pixels.data(), static_cast<int32_t>(pixels.size()), format));
    return pixels;
}

void ExpectSameImage(const ImageLib::CImage& actual, const ImageLib::CImage& expected) {
    // A TGA file holds luminance with alpha as RGBA.
    const bool storedAsRgba = expected.format == ImageLib::LA && actual.format == ImageLib::RGBA;
    if (!storedAsRgba) {
        ASSERT_EQ(actual.format, expected.format);
    }
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    // Both pixel sets are converted to the actual image's format, so an LA expectation is compared
    // as RGBA.
    EXPECT_EQ(PixelsAs(actual, actual.format), PixelsAs(expected, actual.format));
    ASSERT_EQ(actual.paletteCount, expected.paletteCount);
    if (expected.paletteCount > 0) {
        // Each palette entry takes 3 bytes.
        const int32_t paletteSize = 3 * expected.paletteCount;
        EXPECT_EQ(std::vector<uint8_t>(actual.palette.get(), actual.palette.get() + paletteSize),
                  std::vector<uint8_t>(expected.palette.get(), expected.palette.get() + paletteSize));
    }
}

}  // namespace HostTests
