// The private temporary folder and the names of the files in it.
#include "plugin/launch/ConverterTempFolder.h"

#include <array>
#include <mutex>
#include <string>

#include "image/TextureFormat.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/Processes.h"
#include "platform/User.h"
#include "plugin/launch/ConverterLaunch.h"
#include "plugin/launch/TextBuffers.h"

namespace PluginLaunch {
namespace {

// By output kind; kind 0 has none.
constexpr std::array<const char*, 4> kKindExtensions = {nullptr, ".tga", ".fenk", ".voq"};

const char* KindExtension(int32_t kind) {
    return kind >= 0 && kind < static_cast<int32_t>(kKindExtensions.size()) ? kKindExtensions[static_cast<size_t>(kind)]
                                                                              : nullptr;
}

// The folder that holds the folders of this user's editors; empty when none can be had.
std::string UsersFolder() {
    const std::string temporary = Platform::GetTemporaryDirectory();
    std::string common = Platform::JoinPath(temporary, kConverterName);
    if (Platform::MakePrivateFolder(common.c_str())) return common;
    // In a folder that everybody writes in, another user may hold the common name.
    if (!Platform::TemporaryDirectoryIsShared()) return "";
    std::string own = common + "-" + std::to_string(Platform::GetUserId());
    return Platform::MakePrivateFolder(own.c_str()) ? own : "";
}

}  // namespace

std::string ConverterTempFolder() {
    std::string users = UsersFolder();
    if (users.empty()) return "";
    // Once per process: editors that end later leave their folders to the editors after them.
    static std::once_flag swept;
    std::call_once(swept, [&users] { SweepEndedProcessesFolders(users); });
    std::string own = Platform::JoinPath(users, std::to_string(Platform::GetCurrentProcessId()));
    if (!Platform::MakePrivateFolder(own.c_str())) return "";
    RemoveAtModuleUnload(own);
    return own;
}

char* MakeTempPath(char* path, int32_t kind, ImageLib::TextureFormat format, ImageLib::EtcQuality etcQuality,
                   ImageLib::ColorCorrection colorCorrection) {
    const char* formatName = ImageLib::GetTextureFormatName(format);
    const char* correctionName = ImageLib::GetColorCorrectionName(colorCorrection);
    const char* qualityName = ImageLib::IsETC1Format(format) ? GetEtcQualityName(etcQuality) : "";
    const char* extension = KindExtension(kind);
    if (path == nullptr || formatName == nullptr || correctionName == nullptr || qualityName == nullptr ||
        extension == nullptr) {
        return nullptr;
    }
    std::string folder = ConverterTempFolder();
    if (folder.empty()) return nullptr;
    std::string name = std::string(formatName) + correctionName + qualityName + extension;
    return CopyToBuffer(Platform::JoinPath(folder, name), path, kTempPathSize) ? path : nullptr;
}

}  // namespace PluginLaunch
