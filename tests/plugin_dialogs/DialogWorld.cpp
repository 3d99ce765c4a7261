/*
 * Sets up and drives the plug-in's save-options dialog for the in-process dialog tests. SetUp
 * switches to the memory display, points XDG_RUNTIME_DIR and APPDATA at the fixture's folders and
 * unsets BW_ETCWORKS. It then shows a plain host window and registers the dialog templates that
 * Open needs. Open stores the document and options in the fixture's globals and creates the dialog
 * modeless over the host, passing the globals' address. The other helpers send a person's input to
 * controls or read their state back, and TearDown destroys the dialog before the host.
 */
#include "DialogWorld.h"

#include "plugin/DialogTemplates.h"
#include "plugin/PluginModule.h"
#include "plugin/SaveOptions.h"
#include "ui/DisplayChoice.h"
#include "ui/WindowSystem.h"

namespace DialogTests {

using namespace WindowSystem;

namespace {

constexpr const char* kHostClass = "DialogTestsHost";

}  // namespace

// Byte i is i*7 + i/(width*3), so the pattern shifts by one every width*3 bytes. With width 4,
// byte 12 is 84+1 = 85. Indexed images are created with 256 entries.
std::unique_ptr<ImageLib::CImage> PatternImage(int32_t layout, int32_t width, int32_t height) {
    auto image = std::make_unique<ImageLib::CImage>();
    EXPECT_TRUE(image->Create(layout, width, height, layout == ImageLib::Indexed ? 256 : 0, 0, 0, 0));
    const int32_t size = ImageLib::GetImageByteSize(layout, width, height);
    for (int32_t i = 0; i < size; ++i) image->pixels[i] = static_cast<uint8_t>(i * 7 + i / (width * 3));
    return image;
}

void DialogWorld::SetUp() {
    UseMemoryDisplay();
    environment.Set("XDG_RUNTIME_DIR", runtime.Path());
    environment.Set("APPDATA", appData.Path());
    // Unset, so the test's surroundings cannot change what the dialog does.
    environment.Set("BW_ETCWORKS", std::nullopt);
    WNDCLASSEX hostClass;
    hostClass.lpfnWndProc = DefWindowProc;
    hostClass.lpszClassName = kHostClass;
    RegisterClassEx(&hostClass);
    host = CreateWindowEx(0, kHostClass, "host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 700, nullptr, nullptr, nullptr,
                          nullptr);
    ASSERT_NE(host, nullptr);
    ShowWindow(host, SW_SHOW);
    // Must come before Open, whose CreateDialogParam looks up kSaveOptionsDialogId in the module.
    FormatPlugin::RegisterDialogTemplates(FormatPlugin::ModuleInstance());
}

void DialogWorld::TearDown() {
    // The dialog may already have closed itself, so it is destroyed only if it is still a window.
    // It goes before the host that owns it.
    if (IsWindow(window)) DestroyWindow(window);
    dialog.reset();
    DestroyWindow(host);
    UnregisterClass(kHostClass, nullptr);
}

void DialogWorld::Open(ImageLib::CImage* document, const ImageLib::ImageOptions& options) {
    globals.image = document;
    globals.options = options;
    dialog = std::make_unique<FormatPlugin::TGAFormatDialog>();
    // The globals' address is the creation parameter; the fixture owns them, so they outlive the
    // dialog.
    window = CreateDialogParam(FormatPlugin::ModuleInstance(), FormatPlugin::kSaveOptionsDialogId, host, DialogProc,
                               reinterpret_cast<LPARAM>(&globals));
    ASSERT_NE(window, nullptr);
    // As the modal dialog shows itself.
    ShowWindow(window, SW_SHOW);
}

void DialogWorld::Click(int id) {
    HWND control = GetDlgItem(window, id);
    ASSERT_NE(control, nullptr) << id;
    SendMessage(control, BM_CLICK, 0, 0);
}

void DialogWorld::Select(int id, int index) {
    HWND control = GetDlgItem(window, id);
    ASSERT_NE(control, nullptr) << id;
    // Opens the list, sets the choice, then sends the CBN_SELCHANGE that CB_SETCURSEL alone does
    // not send, and closes the list, as a click would.
    SendMessage(control, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
    SendMessage(control, CB_SHOWDROPDOWN, FALSE, 0);
}

bool DialogWorld::Checked(int id) const { return IsDlgButtonChecked(window, id) == BST_CHECKED; }

bool DialogWorld::Enabled(int id) const { return IsWindowEnabled(GetDlgItem(window, id)) != FALSE; }

int DialogWorld::Selection(int id) const { return static_cast<int>(SendDlgItemMessage(window, id, CB_GETCURSEL, 0, 0)); }

std::vector<std::string> DialogWorld::Entries(int id) const {
    std::vector<std::string> entries;
    const LRESULT count = SendDlgItemMessage(window, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // Each entry is read into a zeroed 64-byte buffer.
        char text[64] = {};
        SendDlgItemMessage(window, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text);
    }
    return entries;
}

std::string DialogWorld::Text(int id) const {
    char text[512] = {};
    GetDlgItemText(window, id, text, sizeof text);
    return text;
}

RECT DialogWorld::PlaceOf(HWND control) const {
    RECT rect;
    GetWindowRect(control, &rect);
    // The dialog's client origin in screen coordinates, subtracted from both corners of the
    // control.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
}

}  // namespace DialogTests
