// Removing the private temporary folders: this process's own, and those that
// editors which have ended (killed ones among them) left behind.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/Processes.h"
#include "plugin/launch/ConverterLaunch.h"
#include "plugin/launch/ConverterTempFolder.h"

namespace PluginLaunch {
namespace {

void RemoveFolderAndFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (!Platform::ListRegularFiles(folder.c_str(), names)) return;
    for (const std::string& name : names) {
        if (name.front() != '.') Platform::RemoveFile(Platform::JoinPath(folder, name).c_str());
    }
    // Fails quietly while anything is left: a link, a hidden file, a folder.
    Platform::RemoveEmptyFolder(folder.c_str());
}

// The process id that a folder's name is, as ConverterTempFolder writes it; 0 for any other name.
int32_t ProcessIdNamed(const std::string& name) {
    int32_t id = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, id);
    return error == std::errc() && stop == end && name.front() != '0' && id > 0 ? id : 0;
}

std::vector<std::string>& FoldersToRemove() {
    // Still there when the module's unload hook runs, after its static objects are gone.
    static auto* folders = new std::vector<std::string>;
    return *folders;
}

// Removes the listed folders of this process and leaves the list as it is.
void RemoveListedFolders() {
    const std::string self = std::to_string(Platform::GetCurrentProcessId());
    for (const std::string& folder : FoldersToRemove()) {
        const std::string users = Platform::FolderOf(folder);
        // A child forked from the editor ends without taking the editor's folder; a folder somebody
        // else could have entered since is left as it is.
        if (Platform::JoinPath(users, self) == folder && Platform::IsPrivateFolder(users.c_str()) &&
            Platform::IsPrivateFolder(folder.c_str())) {
            RemoveOwnFolder(folder);
        }
    }
}

}  // namespace

void RemoveOwnFolder(const std::string& folder) {
    RemoveFolderAndFiles(folder);
    Platform::RemoveEmptyFolder(Platform::FolderOf(folder).c_str());
}

void SweepEndedProcessesFolders(const std::string& usersFolder) {
    std::vector<std::string> names;
    if (!Platform::ListFolders(usersFolder.c_str(), names)) return;
    for (const std::string& name : names) {
        const int32_t id = ProcessIdNamed(name);
        const std::string folder = Platform::JoinPath(usersFolder, name);
        // A live process keeps its folder, even one that got the id of an editor that ended.
        if (id != 0 && !Platform::ProcessExists(id) && Platform::IsPrivateFolder(folder.c_str())) {
            RemoveFolderAndFiles(folder);
        }
    }
}

void RemoveAtModuleUnload(const std::string& folder) {
    std::vector<std::string>& folders = FoldersToRemove();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

void RemoveTempFoldersOfThisProcess() {
    RemoveListedFolders();
    FoldersToRemove().clear();
}

// A folder left behind (a hidden file in it) is tried again when the module is unloaded.
void CleanupTempFolder() { RemoveListedFolders(); }

}  // namespace PluginLaunch
