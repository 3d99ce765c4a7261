/*
 * Carries out the host's three commands, opening a file, saving a document and showing the About
 * box, each inside a HostSession whose dialogs belong to the main window when there is one. Module
 * error codes are printed and give exit status 1, while host-side problems go to standard error
 * with status 2. A dialog script is started before the module is called and judged with Finish
 * after the call returns. Without a script, Save with options and About refuse to run when nobody
 * can answer the dialog.
 */
#include "tools/editor-host/HostCommands.h"

#include <cstdio>
#include <string_view>

#include "image/ImageFiles.h"
#include "platform/Paths.h"
#include "platform/ReplacementFiles.h"
#include "tools/editor-host/HostSession.h"

namespace EditorHost {

using namespace PluginHost;

namespace {

// noErr maps to exit status 0; any other module result is printed and maps to 1, kept apart from
// the host failures' 2.
int ReportResult(int16_t result) {
    if (result == noErr) return 0;
    std::printf("result %d\n", result);
    return 1;
}

// The window as the module's dialogs' parent; null without a window.
class DialogParent {
public:
    explicit DialogParent(const MainWindow& window) { data_.hwnd = window.Handle(); }
    // The module is handed null rather than a record that holds a null window.
    PlatformData* Get() { return data_.hwnd != nullptr ? &data_ : nullptr; }

private:
    PlatformData data_;
};

// Whether a person can answer the module's dialogs: the host has a window, on
// a display that shows it (the memory display shows nobody).
bool PersonCanAnswer(const MainWindow& window) {
    const char* display = Platform::GetEnvironmentValue("BWVOQ_DISPLAY");
    // Having no window means nobody can answer; with a window, only the memory display rules a
    // person out, and an unset value counts as a real display.
    return window.Handle() != nullptr && (display == nullptr || std::string_view(display) != "memory");
}

constexpr const char* kNobodyToAnswer = "nobody can answer the dialog without a display: set DISPLAY, or give --dialog";

int HostFailure(const std::string& message) {
    std::fprintf(stderr, "editor-host: %s\n", message.c_str());
    return 2;
}

}  // namespace

int RunOpen(PluginEntry entry, MainWindow& window, const std::string& file, const std::string& dumpPath) {
    Platform::FileHandle dataFork = Platform::OpenFileForReading(file.c_str());
    if (!dataFork.IsOpen()) return HostFailure("cannot open " + file);
    Document document;
    int16_t result = noErr;
    {
        // The block destroys the session before the data fork is closed.
        DialogParent parent(window);
        HostSession session(entry, parent.Get());
        result = session.Open(dataFork, FileNameOf(file), document);
    }
    Platform::CloseFile(dataFork);
    // The window shows the document only after a successful open.
    if (result != noErr) return ReportResult(result);
    window.ShowDocument(document);

    std::printf("mode %d size %dx%d depth %d planes %zu lut %d\n", document.mode, document.width, document.height,
                document.depth, document.channels.size(), document.lutCount);
    if (dumpPath.empty()) return 0;
    // The optional dump writes the opened picture with the image library; an empty dumpPath skips
    // it.
    std::unique_ptr<ImageLib::CImage> image = DocumentImage(document);
    if (image == nullptr || !ImageLib::SaveImage(image.get(), dumpPath.c_str(), nullptr)) {
        return HostFailure("cannot write " + dumpPath);
    }
    return 0;
}

int RunSave(PluginEntry entry, MainWindow& window, const std::string& documentPath,
            const std::string& outputPath, const DocumentRequest& request, bool runOptions,
            DialogScriptRunner* script) {
    // Options with no script and nobody to answer would wait for a person who cannot come; the
    // message also offers --no-options.
    if (runOptions && script == nullptr && !PersonCanAnswer(window)) {
        return HostFailure(std::string(kNobodyToAnswer) + " or --no-options");
    }
    // The script starts only when options will run, because only then does the dialog it plays
    // appear.
    if (script != nullptr && runOptions && !script->Start()) return HostFailure("no window for the dialog script");
    Document document;
    std::string error;
    if (!LoadDocument(documentPath, request, document, error)) return HostFailure(error);
    window.ShowDocument(document);

    // OUT changes only when the save succeeds, and a killed host leaves nothing beside it.
    Platform::ReplacementFile dataFork(outputPath.c_str());
    if (!dataFork.File().IsOpen()) return HostFailure("cannot write beside " + outputPath);
    int16_t result = noErr;
    std::string scriptError;
    bool scriptDone = true;
    {
        DialogParent parent(window);
        HostSession session(entry, parent.Get());
        result = session.Save(document, dataFork.File(), runOptions);
        // Finish is asked only when options ran, since only then was the script started.
        if (script != nullptr && runOptions) scriptDone = script->Finish(scriptError);
    }
    // A failed script also leaves the output unreplaced, even when the module returned noErr.
    const bool replaced = result == noErr && scriptDone && dataFork.Commit();
    // A script failure is reported ahead of the module's result, and a failed commit only when the
    // module itself succeeded.
    if (!scriptDone) return HostFailure("dialog script: " + scriptError);
    if (result == noErr && !replaced) return HostFailure("cannot replace " + outputPath);
    return ReportResult(result);
}

int RunAbout(PluginEntry entry, MainWindow& window, DialogScriptRunner* script) {
    // Without any window the box cannot be shown, so nothing waits.
    if (script == nullptr && window.Handle() != nullptr && !PersonCanAnswer(window)) return HostFailure(kNobodyToAnswer);
    DialogParent parent(window);
    HostSession session(entry, parent.Get());
    // Here the script starts after the session is made, just before About shows the box.
    if (script != nullptr && !script->Start()) return HostFailure("no window for the dialog script");
    session.About();
    std::string scriptError;
    if (script != nullptr && !script->Finish(scriptError)) return HostFailure("dialog script: " + scriptError);
    return 0;
}

}  // namespace EditorHost
