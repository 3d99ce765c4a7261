/*
 * The save-options dialog. It edits a copy of the plug-in globals through format and mip-mode
 * radio buttons, three drop-down lists and preview controls, and shows the resulting data size and
 * a zoomable preview. OnInitDialog fills the controls from that copy. OnCommand updates the copy,
 * the size text and the preview after each change, and Apply hands the copy back when the dialog
 * closes with OK. The constructor makes this object and its preview the targets of both window
 * procedures.
 */
#include "plugin/TGAFormatDialog.h"

#include <string>
#include <vector>

#include "plugin/DialogTemplates.h"
#include "plugin/OptionChoices.h"
#include "plugin/PluginConfiguration.h"
#include "plugin/launch/ConverterLaunch.h"
#include "ui/Controls.h"
#include "ui/Drawing.h"
#include "ui/Messages.h"
#include "ui/Styles.h"
#include "ui/Windows.h"

namespace FormatPlugin {

using namespace ImageLib;
using namespace WindowSystem;

namespace {

// These equal the preview's creation size, so the margins taken in OnInitDialog are the space
// around the preview.
constexpr int32_t kPreviewWidth = 256;
constexpr int32_t kPreviewHeight = 320;
constexpr int32_t kMinTrackWidth = 220;

// The zoom row's controls after a resize: x, distance above the bottom edge, width, height.
struct BottomRowPlace {
    int id, x, fromBottom, width, height;
};
// A control's top becomes the client height minus fromBottom; a height of 400, for example, puts
// the zoom text at 373.
constexpr BottomRowPlace kBottomRow[] = {
    {kShowRgbCheck, 231, 34, 56, 24}, {kShowAlphaCheck, 294, 34, 56, 24}, {kZoomOutButton, 360, 31, 32, 20},
    {kZoomText, 401, 27, 40, 20},     {kZoomInButton, 449, 31, 32, 20},
};

void FillList(HWND dialog, int id, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        // Entries are added in order, so an entry's index matches its position in the vector or
        // array.
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
}

template <size_t N>
void FillList(HWND dialog, int id, const std::array<const char*, N>& entries) {
    for (const char* entry : entries) SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

void SelectEntry(HWND dialog, int id, int index) {
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace

TGAFormatDialog::TGAFormatDialog() {
    // Both pointers are set before the dialog box is created, so both window procedures reach this
    // object from the first message.
    g_currentPreview = &preview;
    g_currentDialog = this;
}

// The member preview and the base class are destroyed after this body, and their destructors clear
// g_currentPreview and g_currentDialog.
TGAFormatDialog::~TGAFormatDialog() { PluginLaunch::CleanupTempFolder(); }

bool TGAFormatDialog::IsChecked(int controlId) const {
    return IsDlgButtonChecked(hwnd, controlId) == BST_CHECKED;
}

int TGAFormatDialog::SelectedEntry(int controlId) const {
    return static_cast<int>(SendDlgItemMessage(hwnd, controlId, CB_GETCURSEL, 0, 0));
}

void TGAFormatDialog::ShowPreview() { preview.SetBitmap(BuildPreview()); }

void TGAFormatDialog::OnInitDialog(LPARAM param) {
    PluginLaunch::CleanupTempFolder();
    SetWindowText(hwnd, kConfiguration.saveDialogTitle);
    const PluginGlobals* source = reinterpret_cast<const PluginGlobals*>(param);
    if (source == nullptr) return;
    // The dialog works on a copy, so Cancel leaves the caller's globals unchanged.
    globals = *source;
    if (globals.image == nullptr) return;
    ImageOptions& options = globals.options;

    showRGB = showAlpha = true;
    CheckDlgButton(hwnd, kShowRgbCheck, BST_CHECKED);
    CheckDlgButton(hwnd, kShowAlphaCheck, BST_CHECKED);
    maxLevels = MaxListedMipLevels(globals.image->width, globals.image->height);

    options.format = ProposedTextureFormat(globals.image->format);
    // A format's radio button is the first one plus the TextureFormat value.
    CheckRadioButton(hwnd, kFirstFormatRadio, kLastFormatRadio, kFirstFormatRadio + options.format);
    FillList(hwnd, kEtcMethodList, kEtcMethodEntries);
    SelectEntry(hwnd, kEtcMethodList, options.etcQuality);
    FillList(hwnd, kColorCorrectionList, kColorCorrectionEntries);
    // The colour correction list must be filled first, because EnableControls selects its entry
    // and may reset the value to NONE.
    EnableControls();
    CheckRadioButton(hwnd, kFirstMipModeRadio, kLastMipModeRadio, kFirstMipModeRadio + options.mipMode);
    FillList(hwnd, kMipLevelsList, MipLevelEntries(maxLevels));
    // A mipLevels value that the list does not hold is shown as "ALL", but the option itself is
    // not changed here.
    SelectEntry(hwnd, kMipLevelsList, EntryOfMipLevels(maxLevels, options.mipLevels));
    UpdateSizeText();
    CheckDlgButton(hwnd, kPreviewCheck, BST_CHECKED);

    if (preview.Create(hwnd)) ShowPreview();

    RECT client;
    GetClientRect(hwnd, &client);
    // OnSize subtracts these margins: a client 500 wide gives a margin of 244, so a width of 600
    // makes the preview 356 wide.
    widthMargin = client.right - client.left - kPreviewWidth;
    heightMargin = client.bottom - client.top - kPreviewHeight;
    RECT frame;
    GetWindowRect(hwnd, &frame);
    minTrackWidth = kMinTrackWidth;
    // The starting outer height becomes the minimum, so the dialog can grow taller but never
    // shorter than it opened.
    minTrackHeight = frame.bottom - frame.top;
}

void TGAFormatDialog::EnableControls() {
    ImageOptions& options = globals.options;
    // The ETC method applies only to the formats from ETC1 to ETC1_AUTO in enum order.
    EnableWindow(GetDlgItem(hwnd, kEtcMethodList), options.format >= ETC1 && options.format <= ETC1_AUTO);
    const bool correctable = options.format > HILO8;
    EnableWindow(GetDlgItem(hwnd, kColorCorrectionList), correctable);
    // Formats up to HILO8 cannot take colour correction, so their value is forced to NONE and the
    // list shows it.
    if (!correctable) options.colorCorrection = NONE;
    SelectEntry(hwnd, kColorCorrectionList, options.colorCorrection);
}

void TGAFormatDialog::OnCommand(int controlId, int /*notificationCode*/) {
    // All commands are ignored while the converter is busy.
    if (hwnd == nullptr || PluginLaunch::g_converterBusy) return;
    ImageOptions& options = globals.options;
    // This snapshot is compared at the end to decide whether the preview needs to be built again.
    const ImageOptions before = options;
    bool rebuild = false;
    if (controlId == kZoomInButton) {
        preview.SetZoom(preview.zoom * 2);
        SetDlgItemText(hwnd, kZoomText, ZoomText(preview.zoom).c_str());
        return;
    }
    if (controlId == kZoomOutButton) {
        preview.SetZoom(preview.zoom / 2);
        UpdateZoomText(preview.zoom);
        return;
    }
    if (controlId == kPreviewCheck) {
        if (IsChecked(kPreviewCheck)) {
            ShowPreview();
        } else {
            preview.SetBitmap(nullptr);
        }
        return;
    }
    if (controlId >= kFirstFormatRadio && controlId <= kLastFormatRadio) {
        // The same handling serves a radio button's notification when it is not the checked one,
        // so that case changes nothing.
        if (!IsChecked(controlId)) return;
        options.format = static_cast<TextureFormat>(controlId - kFirstFormatRadio);
        EnableControls();
    } else if (controlId >= kFirstMipModeRadio && controlId <= kLastMipModeRadio) {
        if (!IsChecked(controlId)) return;
        options.mipMode = static_cast<MipMode>(controlId - kFirstMipModeRadio);
    } else if (controlId == kEtcMethodList) {
        const int entry = SelectedEntry(kEtcMethodList);
        // A negative entry means no selection, and the option is then left as it was.
        if (entry >= 0) options.etcQuality = static_cast<EtcQuality>(entry);
    } else if (controlId == kMipLevelsList) {
        const int entry = SelectedEntry(kMipLevelsList);
        if (entry >= 0) options.mipLevels = MipLevelsOfEntry(maxLevels, entry);
    } else if (controlId == kShowRgbCheck) {
        showRGB = IsChecked(kShowRgbCheck);
        // The view checkboxes are not options, so they request a rebuild explicitly.
        rebuild = true;
    } else if (controlId == kShowAlphaCheck) {
        showAlpha = IsChecked(kShowAlphaCheck);
        rebuild = true;
    } else if (controlId == kColorCorrectionList) {
        const int entry = SelectedEntry(kColorCorrectionList);
        if (entry >= 0) options.colorCorrection = static_cast<ColorCorrection>(entry);
        rebuild = options.colorCorrection != before.colorCorrection;
    } else {
        return;
    }
    UpdateSizeText();
    // The preview is rebuilt only while it is shown and something it depends on has changed.
    if (IsChecked(kPreviewCheck) && (rebuild || before != options)) ShowPreview();
}

void TGAFormatDialog::Apply(PluginGlobals* target) {
    if (target != nullptr) *target = globals;
}

void TGAFormatDialog::OnSize(int /*sizeType*/, int width, int height) {
    // The client size minus the margins saved in OnInitDialog gives the preview's size.
    preview.Resize(width - widthMargin, height - heightMargin);
    for (const BottomRowPlace& place : kBottomRow) {
        HWND control = GetDlgItem(hwnd, place.id);
        if (control != nullptr) MoveWindow(control, place.x, height - place.fromBottom, place.width, place.height, FALSE);
    }
    // The whole dialog is invalidated and repainted, because the controls were moved without
    // repainting.
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
}

void TGAFormatDialog::UpdateSizeText() {
    // Without a document the template's text stays.
    if (globals.image == nullptr) return;
    // The size is computed from the dialog's copy of the options, so it follows each change before
    // Apply.
    SetDlgItemText(hwnd, kSizeText, SizeText(TextureDataSizeOf(*globals.image, globals.options)).c_str());
}

void TGAFormatDialog::UpdateZoomText(int32_t zoom) { SetDlgItemText(hwnd, kZoomText, ZoomText(zoom).c_str()); }

}  // namespace FormatPlugin
