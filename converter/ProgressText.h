// The texts of the progress window: the conversion line for its caption, and
// what a status or progress message shows in its text and bar. Inline, as both
// the converter and its window module make them.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace Converter {

// A message as the window shows it: at most 1,023 characters.
inline constexpr size_t kMessageTextSize = 1024;
// The caption: at most 255 characters.
inline constexpr size_t kCaptionTextSize = 256;

using MessageText = char[kMessageTextSize];
using CaptionText = char[kCaptionTextSize];

// printf-style formatting, whole: the console's text of a message.
inline std::string FormatMessage(const char* format, va_list args) {
    va_list measuring;
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

// A message as the window shows it: `message` cut to what fits.
inline void CutToMessageText(MessageText& text, const std::string& message) {
    std::snprintf(text, sizeof text, "%s", message.c_str());
}

// "<input> -> <output> \n", the line that announces the conversion, cut to what fits.
inline void FormatConversionLine(CaptionText& text, const char* inputPath, const char* outputPath) {
    std::snprintf(text, sizeof text, "%s -> %s \n", inputPath, outputPath);
}

// Ends `text` at its first backspace: the console's overwrite marks are no text.
inline void CutAtBackspace(char* text) {
    char* backspace = std::strchr(text, '\b');
    if (backspace != nullptr) *backspace = '\0';
}

// The bar position that a progress line asks for: its percentage plus 0.5,
// truncated. Nothing when the line does not follow the encoder's pattern.
inline std::optional<int32_t> ProgressPosition(const char* text) {
    int done = 0;
    int total = 0;
    float percentage = 0.0f;
    if (std::sscanf(text, "Compressed %d of %d blocks, %f%% finished.", &done, &total, &percentage) != 3) {
        return std::nullopt;
    }
    // The bar clamps any position to its range; only a value no integer can
    // hold (or no number at all) is refused.
    if (!(percentage > -1.0e9f && percentage < 1.0e9f)) return std::nullopt;
    return static_cast<int32_t>(percentage + 0.5);
}

}  // namespace Converter
