// Writing the picture, or any file the program keeps, to a file: the one writer of both the drawing window and tarvelo-render, so that
// the same picture gives the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"

namespace tarvelo {

enum class TPictureFormat { Png, Bmp, Ppm };

// The format a file name's extension names (.png, .bmp or .ppm, in any case), if any.
std::optional<TPictureFormat> PictureFormatOf(std::string_view path);
// Whether the file name, after its last slash, has an extension at all.
bool HasExtension(std::string_view path);
// ".png", ".bmp" or ".ppm".
const char* ExtensionOf(TPictureFormat format);

// Writes the bitmap to the file in the format (24-bit PNG, Windows bitmap or binary portable pixmap).
// Through a temporary file that replaces the old one only once it is complete: a failure leaves an
// existing file untouched and no half-written file behind. Returns nothing on success, or the system's
// reason ("No such file or directory").
std::optional<std::string> WritePicture(const TBitmap& bitmap, const std::string& path,
                                        TPictureFormat format);

// Writes bytes to the file the same way: whole or not at all. Returns nothing on success, or the reason.
std::optional<std::string> WriteFileBytes(const std::string& path, std::string_view bytes);

}  // namespace tarvelo
