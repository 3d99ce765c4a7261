/*
 * Entry that the image library calls for each level. It records the method, loads the cache file
 * once when a cached method differs from the one last loaded, then compresses the level's blocks
 * from three or four channels per pixel.
 */
#include "etc1/ETC1Encoder.h"

#include <type_traits>

#include "etc1/ETC1BlockDriver.h"
#include "etc1/ETC1Cache.h"
#include "etc1/ETC1CacheFile.h"
#include "etc1/ETC1Methods.h"
#include "image/ImageOptions.h"

int32_t g_etc1LastMethod = 0;

namespace ETC1Encoder {

// The signature must match EtcEncoderFunc exactly, so that the function can be installed without a
// cast.
static_assert(std::is_same_v<decltype(&EncodeETC1Image), ImageLib::EtcEncoderFunc>);

int32_t EncodeETC1Image(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height,
                        ImageLib::TextureFormat format, ImageLib::EtcQuality quality) {
    g_etc1LastMethod = quality;
    const ETC1Method* method = FindETC1Method(quality);
    if (method != nullptr && method->cached && quality != g_etc1CacheMethod) {
        LoadETC1Cache(quality);
        g_etc1CacheMethod = quality;  // tried once per run, whether or not a file was read
    }
    // ETC1_A4 passes four channels, so the alpha takes part; any other format passes three.
    const int32_t channels = format == ImageLib::ETC1_A4 ? 4 : 3;
    CompressETC1Blocks(source, channels, destination, width, height, quality);
    return 0;
}

}  // namespace ETC1Encoder
