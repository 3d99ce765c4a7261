// The preview's conversions in process: reused while the choices that name the
// converted file stay, shown pixel for pixel, and options kept after a cancel.
#include <cstdio>
#include <filesystem>
#include <string>

#include "DialogWorld.h"
#include "image/ImageOptions.h"
#include "plugin/DialogTemplates.h"
#include "plugin/TGAFormatPlugin.h"
#include "plugin/launch/ConverterLaunch.h"
#include "tools/editor-host/DialogScript.h"
#include "tools/editor-host/DialogScriptRunner.h"
#include "tools/editor-host/HostHandles.h"
#include "tools/editor-host/HostSession.h"
#include "ui/MemoryDisplay.h"
#include "ui/WindowSystem.h"

namespace DialogTests {
namespace {

using namespace ImageLib;
using namespace FormatPlugin;

// The preview file of the options in the converter's temporary folder.
std::string PreviewFile(const ImageOptions& options) {
    // The buffer is sized by the launch module's own constant, so MakeTempPath can fill it in
    // place.
    char path[PluginLaunch::kTempPathSize];
    // Only the format, ETC quality and colour correction go into the path, so the mip choices do
    // not pick a different preview file. A null result becomes an empty string, which makes the
    // exists check below fail.
    const char* made = PluginLaunch::MakeTempPath(path, PluginLaunch::kOutputVoq, options.format, options.etcQuality,
                                                  options.colorCorrection);
    return made != nullptr ? made : "";
}

// The file's write time is used as a marker: an unchanged time shows the converter did not rewrite
// that file.
std::filesystem::file_time_type WrittenAt(const std::string& path) { return std::filesystem::last_write_time(path); }

using PreviewConversions = DialogWorld;

TEST_F(PreviewConversions, UnchangedChoicesStartNoConverter) {
    auto document = PatternImage(RGB, 64, 64);
    Open(document.get());
    // An RGB document proposes RGB8, so this is the file the preview converted when the dialog
    // opened.
    const std::string rgb8 = PreviewFile(dialog->globals.options);
    ASSERT_TRUE(std::filesystem::exists(rgb8));
    const auto first = WrittenAt(rgb8);

    // Colour, alpha, the same radio again, more levels of the same file: redrawn from the file.
    Click(kShowRgbCheck);
    Click(kShowAlphaCheck);
    // Clicking the RGB8 radio, which is already checked, leaves the format unchanged, so the same
    // file still applies.
    Click(kFirstFormatRadio + RGB8);
    // Turning the preview off and on again rebuilds the bitmap; the unchanged write time below
    // shows it was read from the existing file.
    Click(kPreviewCheck);
    Click(kPreviewCheck);
    ASSERT_NE(dialog->preview.bitmap, nullptr);
    EXPECT_EQ(WrittenAt(rgb8), first);

    // More levels than the file holds: converted again.
    Click(kFirstMipModeRadio + GenerateMipMap);
    // Generating mip maps needs levels the first file lacks, so the converter runs again and
    // rewrites the same path.
    EXPECT_NE(WrittenAt(rgb8), first);
    // The levels sit side by side, 64 + 32 + 16 + 8 pixels wide, stopping at the 8 square.
    EXPECT_EQ(dialog->preview.bitmapWidth, 64 + 32 + 16 + 8);
}

TEST_F(PreviewConversions, ThePreviewShowsTheConvertedPixels) {
    auto document = PatternImage(RGB, 64, 64);
    Open(document.get());
    WindowSystem::MemoryDisplay::Picture picture;
    // The check reads the whole dialog as drawn on the memory display.
    ASSERT_TRUE(WindowSystem::MemoryDisplay::ReadPicture(window, picture));
    WindowSystem::RECT frame;
    WindowSystem::GetWindowRect(window, &frame);
    // A 64 x 64 picture centred in the preview's 256 x 320 at zoom 1.
    WindowSystem::POINT origin{(256 - 64) / 2, (320 - 64) / 2};
    // The origin is in the preview's client coordinates. It is converted to screen coordinates,
    // and subtracting the dialog's frame below turns it into coordinates within the picture that
    // was read.
    WindowSystem::ClientToScreen(dialog->preview.window, &origin);
    // Every 7th row and every 5th column is sampled.
    for (int y = 0; y < 64; y += 7) {
        for (int x = 0; x < 64; x += 5) {
            const uint8_t* rgb = document->pixels.get() + (y * 64 + x) * 3;
            // The document holds RGB bytes, packed here as 0xRRGGBB. The picture's top byte is
            // masked off in the comparison.
            const uint32_t expected = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
            ASSERT_EQ(picture.At(origin.x - frame.left + x, origin.y - frame.top + y) & 0xFFFFFF, expected)
                << x << ", " << y;
        }
    }
}

// Each call builds a fresh TGAFormatPlugin. Anything kept between calls therefore lives in the
// record or in the session's data word, not in the plugin object.
void CallPlugin(int16_t selector, PluginHost::FormatRecord* record, intptr_t* data, int16_t* result) {
    TGAFormatPlugin plugin;
    plugin.Main(selector, record, data, result);
}

TEST_F(PreviewConversions, CancelKeepsTheOptionsForTheNextSave) {
    EditorHost::Document document;
    ASSERT_TRUE(EditorHost::ShapeDocument(document, PluginHost::plugInModeRGBColor, 32, 32, 3));
    PluginHost::PlatformData parent;
    parent.hwnd = host;
    EditorHost::HostSession session(CallPlugin, &parent);
    const auto save = [&](const std::string& script) {
        std::string error;
        auto actions = EditorHost::ParseDialogScript(script, error);
        // The runner plays the actions on the window titled "BW_TGA Save Options". It is started
        // before Save so the actions are ready when the dialog opens, and Finish reports any
        // action that failed.
        EditorHost::DialogScriptRunner runner(*actions, "BW_TGA Save Options", host);
        EXPECT_TRUE(runner.Start());
        const std::string path = runtime.File("saved.tga");
        Platform::FileHandle file = Platform::CreateOrTruncateFile(path.c_str());
        const int16_t result = session.Save(document, file, true);
        Platform::CloseFile(file);
        EXPECT_TRUE(runner.Finish(error)) << error;
        return result;
    };
    const auto options = [&] {
        // The options kept between saves sit in the globals behind the session's data word. They
        // are locked, copied out and unlocked again.
        auto* globals = static_cast<PluginGlobals*>(EditorHost::HostHandleProcs().lockProc(session.DataWord(), false));
        const ImageOptions kept = globals->options;
        EditorHost::HostHandleProcs().unlockProc(session.DataWord());
        return kept;
    };
    // The script clicks 1112 (the ETC1 radio), selects method 2 (Slow), clicks 1021 (generate mip
    // maps), selects correction 1 (VOQ_TOP) and confirms with ok.
    EXPECT_EQ(save("click 1112; select 1003 2; click 1021; select 1004 1; ok"), 0);
    EXPECT_EQ(options().mipMode, GenerateMipMap);
    EXPECT_EQ(options().colorCorrection, VOQ_TOP);
    // The second script changes the method, the mip mode and the correction, then cancels. The
    // save returns userCanceledErr, and the globals still hold the first save's choices.
    EXPECT_EQ(save("click 1112; select 1003 0; click 1020; select 1004 3; cancel"), PluginHost::userCanceledErr);
    EXPECT_EQ(options().mipMode, GenerateMipMap);
    EXPECT_EQ(options().etcQuality, Slow);
    EXPECT_EQ(options().colorCorrection, VOQ_TOP);
    // The handles the session allocated are released so they do not carry into the next test.
    EditorHost::DisposeAllHandles();
}

}  // namespace
}  // namespace DialogTests
