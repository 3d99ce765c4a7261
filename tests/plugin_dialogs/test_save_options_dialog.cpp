// The save-options dialog on the memory display, with the real converter behind its preview.
#include <string>
#include <vector>

#include "DialogWorld.h"
#include "plugin/DialogTemplates.h"
#include "ui/WindowSystem.h"

namespace DialogTests {
namespace {

using namespace ImageLib;
using namespace FormatPlugin;

// layout is the document kind handed to PatternImage; format is the texture format the dialog
// should propose for it.
struct ProposalCase {
    const char* name;
    int32_t layout;
    int32_t format;
};

class ProposedFormat : public DialogWorld, public testing::WithParamInterface<ProposalCase> {};

// The globals come in holding ETC1, yet the dialog replaces it with the format proposed for the
// document. The radio ids follow format order, so exactly one radio, kFirstFormatRadio plus that
// format, must be checked.
TEST_P(ProposedFormat, FollowsTheDocumentWhateverTheGlobalsHeld) {
    auto document = PatternImage(GetParam().layout, 16, 16);
    ImageOptions options;
    options.format = ETC1;
    Open(document.get(), options);
    EXPECT_EQ(dialog->globals.options.format, GetParam().format);
    for (int id = kFirstFormatRadio; id <= kLastFormatRadio; ++id) {
        EXPECT_EQ(Checked(id), id == kFirstFormatRadio + GetParam().format) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialog, ProposedFormat,
                         testing::Values(ProposalCase{"Grey", L, L8}, ProposalCase{"GreyWithAlpha", LA, LA8},
                                         ProposalCase{"Colour", RGB, RGB8}, ProposalCase{"ColourWithAlpha", RGBA, RGBA8},
                                         ProposalCase{"Indexed", Indexed, RGB8}),
                         [](const testing::TestParamInfo<ProposalCase>& info) { return std::string(info.param.name); });

using SaveOptionsDialog = DialogWorld;

// The list opens on entry 0 ("ALL"). Selecting entry i stores 11 - i levels, and "ALL" stores 0.
TEST_F(SaveOptionsDialog, LevelListOfA4096SquareDocument) {
    auto document = PatternImage(L, 4096, 4096);
    Open(document.get());
    EXPECT_EQ(Entries(kMipLevelsList),
              (std::vector<std::string>{"ALL", "10", "9", "8", "7", "6", "5", "4", "3", "2"}));
    EXPECT_EQ(Selection(kMipLevelsList), 0);
    Select(kMipLevelsList, 1);
    EXPECT_EQ(dialog->globals.options.mipLevels, 10);
    Select(kMipLevelsList, 9);
    EXPECT_EQ(dialog->globals.options.mipLevels, 2);
    Select(kMipLevelsList, 0);
    EXPECT_EQ(dialog->globals.options.mipLevels, 0);
}

// A side of 100 is not a power of two, so only "ALL" is offered.
TEST_F(SaveOptionsDialog, LevelListOfSidesThatAreNotPowersOfTwo) {
    auto document = PatternImage(RGB, 100, 64);
    Open(document.get());
    EXPECT_EQ(Entries(kMipLevelsList), std::vector<std::string>{"ALL"});
}

// A 64 square lists ALL, 4, 3, 2, and the stored count 3 lands on entry 5 - 3 = 2. The method list
// index equals the stored ETC quality, and the correction list starts with None, followed by the
// three VOQ kinds.
TEST_F(SaveOptionsDialog, ShowsTheStoredLevelCountAndMethod) {
    auto document = PatternImage(RGB, 64, 64);
    ImageOptions options;
    options.mipMode = GenerateMipMap;
    options.mipLevels = 3;
    options.etcQuality = Slow;
    Open(document.get(), options);
    EXPECT_EQ(Entries(kMipLevelsList), (std::vector<std::string>{"ALL", "4", "3", "2"}));
    EXPECT_EQ(Selection(kMipLevelsList), 2);
    EXPECT_TRUE(Checked(kFirstMipModeRadio + GenerateMipMap));
    EXPECT_EQ(Selection(kEtcMethodList), Slow);
    EXPECT_EQ(Entries(kColorCorrectionList), (std::vector<std::string>{"None", "VOQ Top", "VOQ Btm", "VOQ Avg"}));
}

// An RGB document starts on RGB8, which disables the method list and enables the correction list.
// HILO8 disables the correction list and resets the stored correction to NONE. Going back to
// RGB565 enables the list again but keeps NONE rather than restoring VOQ_BTM.
TEST_F(SaveOptionsDialog, FormatsEnableTheListsThatApply) {
    auto document = PatternImage(RGB, 32, 32);
    Open(document.get());
    EXPECT_FALSE(Enabled(kEtcMethodList));
    EXPECT_TRUE(Enabled(kColorCorrectionList));
    Select(kColorCorrectionList, VOQ_BTM);
    EXPECT_EQ(dialog->globals.options.colorCorrection, VOQ_BTM);

    Click(kFirstFormatRadio + HILO8);
    EXPECT_FALSE(Enabled(kColorCorrectionList));
    EXPECT_EQ(dialog->globals.options.colorCorrection, NONE);
    EXPECT_EQ(Selection(kColorCorrectionList), 0);

    Click(kFirstFormatRadio + RGB565);
    EXPECT_TRUE(Enabled(kColorCorrectionList));
    EXPECT_EQ(Selection(kColorCorrectionList), 0);
    EXPECT_FALSE(Enabled(kEtcMethodList));

    Click(kFirstFormatRadio + ETC1);
    EXPECT_TRUE(Enabled(kEtcMethodList));
    EXPECT_EQ(dialog->globals.options.format, ETC1);
}

// RGB8 at 64 x 64 is 12288 bytes, which is 12.0 KB. L8 is 4096 bytes. L8 with mip maps counts 4096
// + 1024 + 256 + 64 = 5440 bytes, and 5440 / 1024 = 5.31 shows as 5.3 KB.
TEST_F(SaveOptionsDialog, SizeTextFollowsTheChoices) {
    auto document = PatternImage(RGB, 64, 64);
    Open(document.get());
    EXPECT_EQ(Text(kSizeText), "12.0 KB (12288 byte)");
    Click(kFirstFormatRadio + L8);
    EXPECT_EQ(Text(kSizeText), "4.0 KB (4096 byte)");
    Click(kFirstMipModeRadio + GenerateMipMap);
    EXPECT_EQ(Text(kSizeText), "5.3 KB (5440 byte)");
}

// Each click doubles or halves the zoom. The last click in each loop goes past a limit and leaves
// the zoom at 16 or 1.
TEST_F(SaveOptionsDialog, ZoomStopsAtOneAndSixteen) {
    auto document = PatternImage(RGB, 16, 16);
    Open(document.get());
    EXPECT_EQ(Text(kZoomText), "100 %");
    for (int zoom : {2, 4, 8, 16, 16}) {
        Click(kZoomInButton);
        EXPECT_EQ(dialog->preview.zoom, zoom);
        EXPECT_EQ(Text(kZoomText), std::to_string(zoom * 100) + " %");
    }
    for (int zoom : {8, 4, 2, 1, 1}) {
        Click(kZoomOutButton);
        EXPECT_EQ(dialog->preview.zoom, zoom);
        EXPECT_EQ(Text(kZoomText), std::to_string(zoom * 100) + " %");
    }
}

// With the preview off, the bitmap is dropped and its width is zeroed. A mip choice made meanwhile
// builds nothing. Turning the preview on shows the levels side by side, 120 wide and as high as
// the top level.
TEST_F(SaveOptionsDialog, PreviewOffClearsItAndOnRebuildsIt) {
    auto document = PatternImage(RGBA, 64, 64);
    Open(document.get());
    ASSERT_NE(dialog->preview.bitmap, nullptr);
    EXPECT_EQ(dialog->preview.bitmapWidth, 64);
    Click(kPreviewCheck);
    EXPECT_EQ(dialog->preview.bitmap, nullptr);
    EXPECT_EQ(dialog->preview.bitmapWidth, 0);
    // Choices made meanwhile show once the preview is back.
    Click(kFirstMipModeRadio + GenerateMipMap);
    EXPECT_EQ(dialog->preview.bitmap, nullptr);
    Click(kPreviewCheck);
    ASSERT_NE(dialog->preview.bitmap, nullptr);
    EXPECT_EQ(dialog->preview.bitmapWidth, 64 + 32 + 16 + 8);
    EXPECT_EQ(dialog->preview.bitmapHeight, 64);
}

// The frame grows by 120 x 90, so the client area grows by the same amounts.
TEST_F(SaveOptionsDialog, ResizingKeepsTheZoomRowNearTheBottomAndGrowsThePreview) {
    auto document = PatternImage(RGB, 32, 32);
    Open(document.get());
    WindowSystem::RECT client;
    WindowSystem::GetClientRect(window, &client);
    WindowSystem::RECT frame;
    WindowSystem::GetWindowRect(window, &frame);
    const int width = client.right + 120;
    const int height = client.bottom + 90;
    WindowSystem::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + 120, frame.bottom - frame.top + 90,
                               WindowSystem::SWP_NOMOVE | WindowSystem::SWP_NOZORDER);
    struct Expected {
        int id, left, fromBottom;
    };
    // The expected left edges are fixed values, while the tops are measured up from the new client
    // bottom.
    for (const Expected& e : {Expected{kShowRgbCheck, 231, 34}, Expected{kShowAlphaCheck, 294, 34},
                              Expected{kZoomOutButton, 360, 31}, Expected{kZoomText, 401, 27},
                              Expected{kZoomInButton, 449, 31}}) {
        const WindowSystem::RECT place = PlaceOf(WindowSystem::GetDlgItem(window, e.id));
        EXPECT_EQ(place.left, e.left) << e.id;
        EXPECT_EQ(place.top, height - e.fromBottom) << e.id;
    }
    // The preview keeps its origin at 220, 14 and takes all of the growth on top of its 256 x 320.
    const WindowSystem::RECT preview = PlaceOf(dialog->preview.window);
    EXPECT_EQ(preview.left, 220);
    EXPECT_EQ(preview.top, 14);
    EXPECT_EQ(preview.right - preview.left, 256 + 120);
    EXPECT_EQ(preview.bottom - preview.top, 320 + 90);
    // The expected value equals the client width minus the preview width, which the resize leaves
    // unchanged.
    EXPECT_EQ(dialog->widthMargin, width - 120 - 256);
}

// The target starts zeroed, yet tgaCompression comes through as 1. Apply therefore also carries
// over fields that the dialog has no control for.
TEST_F(SaveOptionsDialog, OkAppliesTheChoicesAndLeavesTheRestAsItWas) {
    auto document = PatternImage(RGB, 32, 32);
    ImageOptions options;
    options.tgaCompression = 1;
    Open(document.get(), options);
    Click(kFirstFormatRadio + ETC1_A4);
    Select(kEtcMethodList, FastPerceptual);
    Click(kFirstMipModeRadio + GenerateMipMap);
    PluginGlobals target{};
    dialog->Apply(&target);
    EXPECT_EQ(target.options.format, ETC1_A4);
    EXPECT_EQ(target.options.etcQuality, FastPerceptual);
    EXPECT_EQ(target.options.mipMode, GenerateMipMap);
    EXPECT_EQ(target.options.tgaCompression, 1);
}

// The preview window: a 512 x 512 picture in a window of 256 x 320.
class PreviewWindow : public DialogWorld {
protected:
    // The base SetUp runs first to build the world. A 512 picture is larger than the 256 x 320
    // preview, so both scroll bars have a range.
    void SetUp() override {
        DialogWorld::SetUp();
        document = PatternImage(RGB, 512, 512);
        Open(document.get());
        ASSERT_EQ(dialog->preview.bitmapWidth, 512);
    }
    // Only the position is asked for, through SIF_POS.
    int Position(int bar) const {
        WindowSystem::SCROLLINFO info;
        info.fMask = WindowSystem::SIF_POS;
        WindowSystem::GetScrollInfo(dialog->preview.window, bar, &info);
        return info.nPos;
    }
    // The request goes in the low word and the position in the high word, as MAKEWPARAM packs
    // them.
    void Scroll(WindowSystem::UINT message, WindowSystem::WORD request, WindowSystem::WORD position = 0) {
        WindowSystem::SendMessage(dialog->preview.window, message, WindowSystem::MAKEWPARAM(request, position), 0);
    }
    std::unique_ptr<CImage> document;
};

// 32 (a power of two above 16), 0, 17 and -1 are each refused and leave the zoom at 1.
TEST_F(PreviewWindow, ZoomsOnlyFromOneToSixteen) {
    for (int refused : {32, 0, 17, -1}) {
        dialog->preview.SetZoom(refused);
        EXPECT_EQ(dialog->preview.zoom, 1) << refused;
    }
    dialog->preview.SetZoom(16);
    EXPECT_EQ(dialog->preview.zoom, 16);
}

// At zoom 2 the picture spans 1024 pixels. A page moves by the window's size: 320 down from 0
// vertically, and 10 + 256 = 266 horizontally. A line up moves 1 to 265, and a page up moves 265 -
// 256 = 9.
TEST_F(PreviewWindow, PageDownMovesByTheOuterSize) {
    dialog->preview.SetZoom(2);
    Scroll(WindowSystem::WM_VSCROLL, WindowSystem::SB_THUMBTRACK, 0);
    Scroll(WindowSystem::WM_VSCROLL, WindowSystem::SB_PAGEDOWN);
    EXPECT_EQ(Position(WindowSystem::SB_VERT), 320);
    Scroll(WindowSystem::WM_HSCROLL, WindowSystem::SB_THUMBTRACK, 10);
    Scroll(WindowSystem::WM_HSCROLL, WindowSystem::SB_PAGEDOWN);
    EXPECT_EQ(Position(WindowSystem::SB_HORZ), 266);
    Scroll(WindowSystem::WM_HSCROLL, WindowSystem::SB_LINEUP);
    EXPECT_EQ(Position(WindowSystem::SB_HORZ), 265);
    Scroll(WindowSystem::WM_HSCROLL, WindowSystem::SB_PAGEUP);
    EXPECT_EQ(Position(WindowSystem::SB_HORZ), 9);
}

// Only tracking moves the position; the final thumb position of 200 is ignored and the position
// stays at 100.
TEST_F(PreviewWindow, ThumbTrackingSetsThePosition) {
    Scroll(WindowSystem::WM_HSCROLL, WindowSystem::SB_THUMBTRACK, 100);
    EXPECT_EQ(Position(WindowSystem::SB_HORZ), 100);
    Scroll(WindowSystem::WM_HSCROLL, WindowSystem::SB_THUMBPOSITION, 200);
    EXPECT_EQ(Position(WindowSystem::SB_HORZ), 100);
}

// One pixel of tolerance allows for the rounding in the new scroll position.
TEST_F(PreviewWindow, ZoomingInKeepsTheCentre) {
    Scroll(WindowSystem::WM_HSCROLL, WindowSystem::SB_THUMBTRACK, 128);
    // Picture column 128 + 256 / 2 = 256 sits in the middle of the page.
    Click(kZoomInButton);
    const int position = Position(WindowSystem::SB_HORZ);
    EXPECT_NEAR((position + 128) / 2.0, 256.0, 1.0) << position;
}

}  // namespace
}  // namespace DialogTests
