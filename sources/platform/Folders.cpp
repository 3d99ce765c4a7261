/*
 * Folder helpers over POSIX calls. mkdir creates single folders and each prefix of a path, lstat
 * checks ownership and mode for private folders, and readdir with fstatat produces sorted listings
 * filtered by the entry's own kind. GetTemporaryDirectory tries XDG_RUNTIME_DIR first.
 * TemporaryDirectoryIsShared is true exactly when that variable gives nothing, that is, when the
 * answer falls back to TMPDIR or /tmp.
 */
#include "platform/Folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/Paths.h"

namespace Platform {
namespace {

// Read, write and search rights for the owner only. The process umask can clear bits from this
// mode but never add any.
constexpr mode_t kUserOnly = 0700;

bool IsFolder(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// $XDG_RUNTIME_DIR when it is set and not empty, else null.
const char* RuntimeDirectory() {
    const char* value = GetEnvironmentValue("XDG_RUNTIME_DIR");
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// The entries of `folder` whose own kind (links not followed) passes `wanted`, sorted.
template <typename KindTest>
bool ListEntries(const char* folder, std::vector<std::string>& names, KindTest wanted) {
    names.clear();
    DIR* listing = folder != nullptr ? ::opendir(folder) : nullptr;
    if (listing == nullptr) return false;
    while (const dirent* entry = ::readdir(listing)) {
        struct stat info {};
        // fstatat, relative to the open listing and with AT_SYMLINK_NOFOLLOW, classifies a link as
        // a link. Entries whose stat fails are skipped.
        if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && wanted(info.st_mode)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return true;
}

}  // namespace

bool CreateFolderPath(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::string folder(path);
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        std::string parent = folder.substr(0, slash);
        if (::mkdir(parent.c_str(), kUserOnly) != 0 && errno != EEXIST) return false;
    }
    if (::mkdir(folder.c_str(), kUserOnly) != 0 && errno != EEXIST) return false;
    // mkdir also reports EEXIST when a file has the name, so this check confirms the name ends up
    // a folder.
    return IsFolder(folder.c_str());
}

std::string GetTemporaryDirectory() {
    if (const char* runtime = RuntimeDirectory()) return runtime;
    const char* value = GetEnvironmentValue("TMPDIR");
    return value != nullptr && value[0] != '\0' ? value : "/tmp";
}

bool TemporaryDirectoryIsShared() { return RuntimeDirectory() == nullptr; }

bool MakePrivateFolder(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    if (::mkdir(path, kUserOnly) != 0 && errno != EEXIST) return false;
    // A folder that already existed is accepted only when IsPrivateFolder holds, whoever created
    // it.
    return IsPrivateFolder(path);
}

bool IsPrivateFolder(const char* path) {
    struct stat info {};
    // Mode 0700 passes, while 0750 or 0701 fails because a group or other bit is set.
    return path != nullptr && ::lstat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool ListRegularFiles(const char* folder, std::vector<std::string>& names) {
    return ListEntries(folder, names, [](mode_t mode) { return S_ISREG(mode); });
}

bool ListFolders(const char* folder, std::vector<std::string>& names) {
    if (!ListEntries(folder, names, [](mode_t mode) { return S_ISDIR(mode); })) return false;
    // The "." and ".." entries are folders, so they pass the kind test and have to be removed
    // here.
    std::erase_if(names, [](const std::string& name) { return name == "." || name == ".."; });
    return true;
}

// rmdir fails on a folder that is not empty, so such a folder is left in place.
bool RemoveEmptyFolder(const char* path) { return path != nullptr && ::rmdir(path) == 0; }

}  // namespace Platform
