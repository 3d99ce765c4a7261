/*
 * Finds the progress window module in the folder of the binary holding this code, once per
 * process, and publishes its call table in g_progressWindowCalls.
 */
#include "converter/ProgressWindowCalls.h"

#include <string>

#include "platform/ModuleLoading.h"
#include "platform/Modules.h"
#include "platform/Paths.h"

namespace Converter {

const ProgressWindowCalls* g_progressWindowCalls = nullptr;

bool LoadProgressWindow() {
    // A table set before the first load is kept and never replaced.
    if (g_progressWindowCalls != nullptr) return true;  // a window linked in serves as it is
    // The static initialiser runs once, even across threads, and a failed load is remembered too,
    // so later calls return false without retrying.
    static const ProgressWindowCalls* const loaded = []() -> const ProgressWindowCalls* {
        // The module lies beside the program that holds this code.
        const std::string program =
            Platform::GetModuleFilePath(Platform::GetModuleOf(reinterpret_cast<const void*>(&LoadProgressWindow)));
        if (program.empty()) return nullptr;
        std::string error;
        const std::string path = Platform::JoinPath(Platform::FolderOf(program), kProgressWindowModule);
        Platform::LoadedModule module = Platform::LoadModule(path.c_str(), error);
        using Export = const ProgressWindowCalls* (*)();
        auto calls = reinterpret_cast<Export>(Platform::FindModuleSymbol(module, kProgressWindowCallsSymbol));
        // A missing symbol yields null, as does the export returning none.
        return calls != nullptr ? calls() : nullptr;
    }();
    if (loaded != nullptr) g_progressWindowCalls = loaded;
    return loaded != nullptr;
}

}  // namespace Converter
