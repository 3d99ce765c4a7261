// The host's main window shows the document from its top-left corner.
#include "PluginWorld.h"
#include "tools/editor-host/MainWindow.h"
#include "ui/DisplayChoice.h"
#include "ui/MemoryDisplay.h"
#include "ui/WindowSystem.h"

namespace PluginTests {
namespace {

using namespace PluginHost;

// A document mode to show; name becomes the test's suffix.
struct ShownCase {
    const char* name;
    int16_t mode;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

// Not a PluginWorld: only the host's window and the memory display are used.
class MainWindowPicture : public testing::TestWithParam<ShownCase> {};

// The colour (0x00RRGGBB) that the document's pixel should show.
uint32_t ShownColour(const EditorHost::Document& document, size_t at) {
    uint32_t colour = 0;
    for (int c = 0; c < 3; ++c) {
        // An RGB document reads channel c for each component, while grey and indexed documents
        // read channel 0 three times. For example, indexed value 5 becomes lut[0][5], lut[1][5],
        // lut[2][5].
        uint8_t value = document.channels[document.mode == plugInModeRGBColor ? c : 0][at];
        if (document.mode == plugInModeIndexedColor) value = document.lut[c][value];
        // Shifting before each OR leaves the first component in the highest of the three bytes.
        colour = colour << 8 | value;
    }
    return colour;
}

// Every one of the 7 by 5 pixels must appear at its place from the client area's top-left corner.
TEST_P(MainWindowPicture, ShowsEveryPixelOfTheDocument) {
    WindowSystem::UseMemoryDisplay();
    const EditorHost::Document document = PatternDocument(GetParam().mode, 7, 5, 0);
    EditorHost::MainWindow window("shown.tga");
    ASSERT_NE(window.Handle(), nullptr);
    window.ShowDocument(document);

    WindowSystem::MemoryDisplay::Picture picture;
    ASSERT_TRUE(WindowSystem::MemoryDisplay::ReadPicture(window.Handle(), picture));
    WindowSystem::RECT frame;
    WindowSystem::GetWindowRect(window.Handle(), &frame);
    WindowSystem::POINT origin;
    WindowSystem::ClientToScreen(window.Handle(), &origin);
    // The picture is indexed from the window's outer corner. The client origin's offset from the
    // frame therefore locates document pixel (0,0).
    const int left = origin.x - frame.left;
    const int top = origin.y - frame.top;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // The document's channels are stored row by row, 7 wide, so pixel (x,y) sits at y*7+x.
            EXPECT_EQ(picture.At(left + x, top + y), ShownColour(document, static_cast<size_t>(y) * 7 + x))
                << "pixel " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Host, MainWindowPicture,
                         testing::Values(ShownCase{"Rgb", plugInModeRGBColor}, ShownCase{"Grey", plugInModeGrayScale},
                                         ShownCase{"Indexed", plugInModeIndexedColor}),
                         [](const testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

}  // namespace
}  // namespace PluginTests
